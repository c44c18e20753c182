/*
 * Keeps the template, content and options given at construction, plus a plan, behind a private
 * pointer; the page size is worked out from the template through SongbookPageSetup each time it is
 * asked for.
 */
#include "SongbookRenderer.h"

#include "SongbookPageSetup.h"

class SongbookRenderer::Private
{
public:
    BookTemplate bookTemplate;
    SongbookContent content;
    Options options;
    SongbookPlan plan;
};

// Private is filled in aggregate order, so its field order must match these arguments; the plan
// starts default-constructed.
SongbookRenderer::SongbookRenderer(BookTemplate bookTemplate, SongbookContent content,
                                   Options options)
    : d(std::make_unique<Private>(
        Private{std::move(bookTemplate), std::move(content), std::move(options), {}}))
{
}

SongbookRenderer::SongbookRenderer(BookTemplate bookTemplate, SongbookContent content)
    : SongbookRenderer(std::move(bookTemplate), std::move(content), Options())
{
}

SongbookRenderer::~SongbookRenderer() = default;

SongbookRenderer::Result SongbookRenderer::writePdf(const QString &, const Progress &)
{
    return {};
}

const SongbookPlan &SongbookRenderer::plan()
{
    return d->plan;
}

QString SongbookRenderer::problem()
{
    return {};
}

QSizeF SongbookRenderer::pageSize() const
{
    return SongbookPageSetup(d->bookTemplate).pageRect().size();
}

QImage SongbookRenderer::renderPage(int, qreal)
{
    return {};
}
