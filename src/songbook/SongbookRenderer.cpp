/*
 * Turns a book template and its content into PDF pages or preview images, in two stages. makePlan
 * measures every song's sheet at its column width, hands the heights to SongbookFlow and fills a
 * SongbookPlan with front matter, song pages, contents and index pages. Painting then walks the
 * plan page by page and lays the sheets out again through a one-entry cache. The private object
 * holds the template, content, options, plan, page setup and typography. The page setup and
 * typography exist only after planning, so every painting path runs ensurePlan or makePlan first.
 */
#include "SongbookRenderer.h"

#include "AppTheme.h"
#include "ChordSheetLayout.h"
#include "ChordSheetPainter.h"
#include "ChordSheetStyle.h"
#include "SongbookFlow.h"
#include "SongbookPageSetup.h"
#include "WrappedText.h"
#include "songbook/SongbookIndexes.h"
#include "songbook/SongbookRules.h"
#include "text/BidiText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The PDF's own unit: the painter is scaled from it to points.
constexpr int kPdfResolution = 1200;

// The right-to-left book's fallback for a text without a strong letter.
constexpr Qt::LayoutDirection kBookDirection = Qt::RightToLeft;

// Grey for secondary text: headers and footers, song details, leaders, subtitles and divider
// rules.
const QColor kQuietColor(0x60, 0x60, 0x60);

// The size is rounded to whole pixels with a minimum of 1, so a size below half a point still
// gives a usable font.
QFont fontOf(const QString &family, qreal size, bool bold = false, bool italic = false)
{
    QFont font(family);
    // Pixel sizes, as the chord sheet uses: the page is measured in points
    // and a pixel font is not scaled again by the paint device's resolution.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

// The book's type, from the template's family and lyric size: everything
// that is not a song's own sheet.
struct Typography
{
    // Every font is a multiple of one base size, taken from the template's lyric size and held to
    // 4..72. An empty family falls back to the theme's. For example, size 12 gives an 18-pixel
    // song title and a 38-pixel cover title.
    explicit Typography(const BookTemplate &t)
        : family(t.fontFamily.isEmpty() ? AppTheme::fontFamily() : t.fontFamily)
        , size(std::clamp(t.fontSize, 4.0, 72.0))
        , songTitle(fontOf(family, size * 1.5, true))
        , songDetail(fontOf(family, size * 0.85))
        , continuation(fontOf(family, size * 0.8, false, true))
        , listTitle(fontOf(family, size * 1.8, true))
        , listEntry(fontOf(family, size))
        , listHeading(fontOf(family, size, true))
        , listFirstLine(fontOf(family, size, false, true))
        , listDetail(fontOf(family, size * 0.8))
        , small(fontOf(family, std::clamp(size * 0.8, 6.0, 14.0)))
        , coverTitle(fontOf(family, size * 3.2, true))
        , coverSubtitle(fontOf(family, size * 1.6))
        , dividerTitle(fontOf(family, size * 2.4, true))
        , dividerBandTitle(fontOf(family, size * 1.8, true))
        , intro(fontOf(family, size * 1.1))
    {
    }

    // A line's height is the font's rounded pixel size times a spacing factor. For example, size
    // 12.4 with factor 1.4 gives 12 * 1.4 = 16.8.
    qreal lineOf(const QFont &font, qreal factor = 1.4) const { return font.pixelSize() * factor; }
    // The title line, an optional detail line and half a size of space. placeSong reserves this
    // height above a song's first band, and paintSlice draws into exactly that height.
    qreal songHeading(bool withDetail) const
    {
        return lineOf(songTitle, 1.3) + (withDetail ? lineOf(songDetail) : 0) + size * 0.5;
    }
    qreal continuationHeight() const { return lineOf(continuation) + size * 0.3; }
    qreal listLine() const { return lineOf(listEntry, 1.6); }
    qreal listTitleHeight() const { return lineOf(listTitle, 1.3) + size; }
    qreal songGap() const { return size * 2; }
    // Space above, the title line, an optional subtitle line and space below. At size 12 without a
    // subtitle: 12 + 22 * 1.3 + 18 = 58.6 points.
    qreal dividerBand(bool withSubtitle) const
    {
        return size + lineOf(dividerBandTitle, 1.3) + (withSubtitle ? lineOf(listEntry) : 0)
             + size * 1.5;
    }

    QString family;
    qreal size;
    QFont songTitle, songDetail, continuation, listTitle, listEntry, listHeading, listFirstLine,
        listDetail, small, coverTitle, coverSubtitle, dividerTitle, dividerBandTitle, intro;
};

// One text on one line at a horizontal place, in its own direction: drawn
// from a point, never with alignment flags (they flip in a right-to-left
// paint). `place` -1 keeps it to the right edge, 0 centres it, 1 keeps it to
// the left edge. Too long, it is elided.
qreal drawLine(QPainter &painter, const QFont &font, const QColor &color, const QString &text,
               const QRectF &box, int place, qreal lineHeight = 0)
{
    // An empty text draws nothing and returns width 0, so callers can pass empty headers and
    // details.
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(font);
    // The direction falls back to right-to-left when the text has no strong letter. It sets the
    // painter's layout direction and chooses the elide mode.
    const Qt::LayoutDirection direction = BidiText::directionOf(text, kBookDirection);
    const QString shown =
        metrics.horizontalAdvance(text) > box.width() ? metrics.elidedText(
            text, direction == Qt::RightToLeft ? Qt::ElideLeft : Qt::ElideRight, box.width())
                                                      : text;
    const qreal width = metrics.horizontalAdvance(shown);
    const qreal x = place < 0 ? box.right() - width
                  : place > 0 ? box.left()
                              : box.center().x() - width / 2;
    const qreal height = lineHeight > 0 ? lineHeight : box.height();
    // The ascent-plus-descent block is centred in the line height (the box's height unless one is
    // given), then the position steps down by the ascent to the baseline. For example, height 20,
    // ascent 9 and descent 3 give top + 4 + 9.
    const qreal baseline =
        box.top() + (height - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    painter.setFont(font);
    painter.setPen(color);
    painter.setLayoutDirection(direction);
    painter.drawText(QPointF(x, baseline), shown);
    // Returns the drawn width, after any eliding, which list lines use to place what follows.
    return width;
}

// The image at `path` scaled to fit `box`, centred in it.
void drawImageIn(QPainter &painter, const QImage &image, const QRectF &box)
{
    if (image.isNull() || box.isEmpty())
        return;
    QSizeF size = image.size();
    // The image size is scaled up or down to the largest that fits the box with its proportions
    // kept. For example, 400x200 in a 100x100 box becomes 100x50, centred with 25 points above and
    // below.
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.drawImage(target, image);
}

QImage readImage(const QString &path)
{
    // A missing path or a directory gives a null image, which callers treat as unreadable.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // Orientation metadata is applied, so photos come out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// Where a song's sheet may be cut: between rows only, and never directly
// after a section title (it would head an empty page bottom).
// What the flow needs of a sheet: its rows' tops, where a cut may fall (not
// right after a section title) and which rows are blank.
SongbookFlow::Rows rowsOf(const ChordSheetLayout &sheet)
{
    // Each top includes the space above its row, so a span of rows covers its spacing. bottom ends
    // as the last row's bottom plus its space below, or 0 for a sheet with no rows.
    SongbookFlow::Rows measured;
    const auto &rows = sheet.rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto &row = rows[i];
        measured.tops.append(row.rect.top() - row.spaceAbove);
        // A cut may fall before the first row, and before any row whose predecessor is not a
        // Header.
        measured.cutBefore.append(i == 0 || rows[i - 1].kind != ChordSheetLayout::RowKind::Header);
        measured.blank.append(row.kind == ChordSheetLayout::RowKind::Blank);
        measured.bottom = row.rect.bottom() + row.spaceBelow;
    }
    return measured;
}

} // namespace

// Holds all the state of one renderer. Planning fills plan, setup and type; painting reads them;
// cached keeps the last laid-out sheet.
class SongbookRenderer::Private
{
public:
    BookTemplate bookTemplate;
    SongbookContent content;
    Options options;

    // A message in the language the caller asked for.
    QString say(const QString &hebrew, const QString &english) const
    {
        // The Hebrew texts pass through translate at the call sites; the English ones are fixed
        // literals.
        return options.englishMessages ? english : hebrew;
    }

    // Set at the start of makePlan, so a failed or cancelled plan also counts as planned until
    // writePdf resets it.
    bool planned = false;
    SongbookPlan plan;
    QString problem;
    // Empty until the first plan is made; every reader of setup or type runs after makePlan has
    // emplaced them.
    std::optional<SongbookPageSetup> setup;
    std::optional<Typography> type;
    QImage logo;
    QImage coverImage;

    // The sheet drawn last: consecutive pages of one long song lay it out
    // once. One sheet only, so memory does not grow with the book.
    struct CachedSheet
    {
        // The cache key is the item together with the column width; a different width, such as one
        // column versus two, lays the sheet out again.
        int item = -1;
        qreal width = 0;
        std::shared_ptr<ChordSheetLayout> sheet;
    } cached;

    Private(BookTemplate t, SongbookContent c, Options o)
        : bookTemplate(std::move(t))
        , content(std::move(c))
        , options(std::move(o))
    {
        // An invalid chord colour in the options falls back to the light theme's chord colour.
        if (!options.chordColor.isValid())
            options.chordColor = AppTheme::light().colors.chordColor();
    }

    // --- what a song prints -------------------------------------------------

    QString versionOf(const SongbookContent::Item &item) const
    {
        // SongbookRules decides which version prints and how far it is transposed, from the entry
        // and the template.
        return SongbookRules::versionToPrint(*item.song, item.entry(), bookTemplate);
    }
    int stepsOf(const SongbookContent::Item &item) const
    {
        return SongbookRules::transposeSteps(item.entry(), bookTemplate);
    }
    QString detailOf(const SongbookContent::Item &item) const
    {
        QStringList parts;
        if (!item.song->artist.isEmpty())
            parts.append(item.song->artist);
        // The key is shown transposed by the same steps as the sheet, in the chosen spelling; with
        // zero steps it is shown as stored. Artist and key are joined with a middle dot. When both
        // are missing the detail is empty, which also makes the heading shorter.
        const QString key = item.song->keyOfVersion(versionOf(item));
        if (!key.isEmpty()) {
            const int steps = stepsOf(item);
            parts.append(
                QCoreApplication::translate("SongbookRenderer", "סולם: ")
                + (steps == 0 ? key
                              : ChordSpelling::transposeChord(key, steps, options.spelling, key)));
        }
        return parts.join(u" · "_s);
    }
    bool twoColumnsFor(const SongbookContent::Item &item) const
    {
        const QString text = item.song->versions.value(versionOf(item));
        // The line count of the printed version (newlines + 1, so an empty text counts as one
        // line) feeds the two-column rule.
        return SongbookRules::twoColumns(item.entry(), bookTemplate, int(text.count(u'\n')) + 1);
    }
    qreal columnWidth(bool twoColumns) const
    {
        const qreal width = setup->contentRect().width();
        if (!twoColumns)
            return width;
        // The gap is held to 0..a third of the width. For example, width 480 and gap 20 give
        // columns of 230.
        const qreal gap = std::clamp(bookTemplate.columnGap, 0.0, width / 3);
        return (width - gap) / 2;
    }
    qreal columnLeft(int column, bool twoColumns) const
    {
        const QRectF area = setup->contentRect();
        // The single column and the first column both end at the content's right edge; only the
        // second column starts at the left edge.
        if (!twoColumns || column <= 0)
            return area.right() - columnWidth(twoColumns);
        return area.left();
    }

    std::shared_ptr<ChordSheetLayout> sheetOf(int itemIndex, qreal width)
    {
        // The width is compared exactly. measuredSong and paintSlice both take it from
        // columnWidth, so the cache hits.
        if (cached.item == itemIndex && cached.width == width && cached.sheet)
            return cached.sheet;
        const auto &item = content.items[itemIndex];
        const QString version = versionOf(item);
        ChordSheetLayout::Options o;
        o.text = item.song->versions.value(version);
        o.transposeSteps = stepsOf(item);
        o.spelling = options.spelling;
        o.key = item.song->keyOfVersion(version);
        // Sizes are held to 4..72 as in Typography, so the sheet and the book's own text scale
        // together.
        o.fontSize = std::clamp(bookTemplate.fontSize, 4.0, 72.0);
        o.chordFontSize = std::clamp(bookTemplate.chordFontSize, 4.0, 72.0);
        o.fontFamily = type->family;
        // The sheet's inset falls into the page margin: its column is the
        // page's column.
        o.width = width + 2 * ChordSheetStyle::kInset;
        cached = {itemIndex, width,
                  std::make_shared<ChordSheetLayout>(ChordSheetLayout::layout(o))};
        return cached.sheet;
    }

    // --- the plan -----------------------------------------------------------

    // Pages of a list of lines: how many fit, a heading never last.
    QList<QPair<int, int>> chunks(const QList<SongbookPlan::Line> &lines, int firstCapacity,
                                  int capacity) const
    {
        QList<QPair<int, int>> out;
        int from = 0;
        int room = std::max(1, firstCapacity);
        // Returns (first line, count) pairs, one per page. An empty list still gives one page with
        // no lines, and a zero count ends the loop.
        while (from < lines.size() || out.isEmpty()) {
            int count = std::min<int>(room, int(lines.size()) - from);
            if (from + count < lines.size() && count > 1
                && lines[from + count - 1].kind == SongbookPlan::Line::Kind::Heading)
                --count;
            out.append({from, count});
            from += count;
            // Only the first page loses room to the title. Capacities below 1 become 1, so every
            // page takes at least one line while lines remain.
            room = std::max(1, capacity);
            if (count == 0)
                break;
        }
        return out;
    }

    // Pages for a list (contents or an index): the title on the first, and
    // two columns of lines where the page is wide enough for an index.
    void addListPages(SongbookPlan::Page::Kind kind, int list,
                      const QList<SongbookPlan::Line> &lines, bool twoColumns)
    {
        const qreal height = setup->contentRect().height();
        // Lines per column are whole lines. For example, 700 points of height and a 19.2-point
        // line give 36.
        const int perColumn = int(height / type->listLine());
        const int firstPerColumn = int((height - type->listTitleHeight()) / type->listLine());
        const int columns = twoColumns ? 2 : 1;
        const auto parts = chunks(lines, firstPerColumn * columns, perColumn * columns);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            SongbookPlan::Page page;
            page.kind = kind;
            page.list = list;
            page.firstLine = parts[i].first;
            page.lineCount = parts[i].second;
            page.opensList = i == 0;
            plan.pages.append(page);
        }
    }
    // Planning and painting both call this, so an index's lines per page match how the page is
    // drawn.
    bool indexTwoColumns() const { return setup->contentRect().width() >= 340; }

    // The placeholder lines carry only their kind, which together with the count is all chunks
    // reads, so the page count is known before any song is placed.
    int contentsPageCount() const
    {
        // The contents lines are known before their page numbers: one per
        // divider and printed song.
        QList<SongbookPlan::Line> lines;
        for (const auto &item : content.items) {
            if (item.divider())
                lines.append({SongbookPlan::Line::Kind::Heading, {}, {}, 0});
            else if (item.song)
                lines.append(SongbookPlan::Line{});
        }
        const qreal height = setup->contentRect().height();
        return int(chunks(lines, int((height - type->listTitleHeight()) / type->listLine()),
                          int(height / type->listLine()))
                       .size());
    }

    // Lines of the introduction, wrapped to the content width.
    QList<WrappedText::Line> introLines() const
    {
        QList<WrappedText::Line> lines;
        const QFontMetricsF metrics(type->intro);
        // Each newline starts a paragraph that is wrapped on its own. An empty paragraph still
        // gives one empty line, which keeps blank lines between paragraphs.
        for (const QString &paragraph : bookTemplate.introText.split(u'\n')) {
            const auto wrapped =
                WrappedText::layout(paragraph, type->intro, metrics, setup->contentRect().width(),
                                    BidiText::directionOf(paragraph, kBookDirection));
            lines.append(wrapped.lines());
        }
        return lines;
    }
    int introLinesPerPage() const
    {
        // Intro lines are 1.5 times the intro font's pixel size, with at least one line per page.
        return std::max(1, int(setup->contentRect().height() / type->lineOf(type->intro, 1.5)));
    }

    // What the flow needs to place a song or a divider: its measures.
    SongbookFlow::Song measuredSong(int index)
    {
        const auto &item = content.items[index];
        SongbookFlow::Song song;
        song.twoColumns = twoColumnsFor(item);
        // The sheet is laid out at the column width it will be drawn in, which also fills the
        // cache.
        song.rows = rowsOf(*sheetOf(index, columnWidth(song.twoColumns)));
        song.heading = type->songHeading(!detailOf(item).isEmpty());
        // A start-on-new-page request needs an entry; items without one never force a page.
        song.startOnNewPage = item.entry() && item.entry()->startOnNewPage;
        return song;
    }
    SongbookFlow::Divider measuredDivider(int index) const
    {
        const auto *divider = content.items[index].divider();
        // The divider's startOnNewPage becomes the flow's ownPage. The band is taller when there
        // is a non-empty subtitle.
        return {divider->startOnNewPage,
                type->dividerBand(divider->subtitle && !divider->subtitle->isEmpty())};
    }

    static SongbookPlan::Page pageOf(SongbookPlan::Page::Kind kind)
    {
        SongbookPlan::Page page;
        page.kind = kind;
        return page;
    }

    void addBlankPages()
    {
        if (!bookTemplate.blankPagesAfterSections)
            return;
        // Between 0 and 20 pages, whatever count the template asks for.
        const int count = int(std::clamp<qint64>(bookTemplate.blankPagesCount, 0, 20));
        for (int i = 0; i < count; ++i) {
            SongbookPlan::Page page;
            page.kind = SongbookPlan::Page::Kind::Blank;
            plan.pages.append(page);
        }
    }

    bool makePlan(const Progress &progress, int &done, int total)
    {
        // Marks the plan as made and clears the plan (warnings included) and the problem, so each
        // run starts from nothing.
        planned = true;
        plan = {};
        problem.clear();

        const QString logoPath = bookTemplate.logoImagePath.value_or(QString());
        if (!logoPath.isEmpty()) {
            logo = readImage(logoPath);
            if (logo.isNull()) {
                plan.warnings.append(say(QCoreApplication::translate(
                                             "SongbookRenderer", "הלוגו לא נמצא או אינו תמונה: %1"),
                                         u"the logo is missing or not an image: %1"_s)
                                         .arg(logoPath));
                // An unreadable logo is dropped from the template before the page setup is made,
                // so it reserves no band and no page draws it.
                bookTemplate.logoImagePath = std::nullopt;
            }
        }
        const QString coverPath = bookTemplate.coverImagePath.value_or(QString());
        if (bookTemplate.hasCoverPage && !coverPath.isEmpty()) {
            coverImage = readImage(coverPath);
            // An unreadable cover only gets a warning; paintCover then falls back to the logo.
            if (coverImage.isNull())
                plan.warnings.append(
                    say(QCoreApplication::translate("SongbookRenderer",
                                                    "תמונת השער לא נמצאה או אינה תמונה: %1"),
                        u"the cover image is missing or not an image: %1"_s)
                        .arg(coverPath));
        }
        setup.emplace(bookTemplate);
        type.emplace(bookTemplate);
        // Margin and empty-book problems end planning with no pages; the caller reads problem.
        if (!setup->problem().isEmpty()) {
            problem = say(setup->problem(),
                          u"the margins are too wide: the page has no room left for songs"_s);
            return false;
        }
        if (content.songCount() == 0) {
            problem = say(QCoreApplication::translate("SongbookRenderer", "אין בספר שירים להדפסה"),
                          u"the book has no songs to print"_s);
            return false;
        }

        // One start page per item, 0 until the flow places it. Items the flow never places,
        // missing songs included, stay 0.
        plan.startPages = QList<int>(content.items.size(), 0);
        for (const auto &item : content.items) {
            if (const auto *entry = item.entry()) {
                // An entry without a library song is never placed; a song without versions is
                // placed with its title only.
                if (!item.song)
                    plan.warnings.append(
                        say(QCoreApplication::translate("SongbookRenderer",
                                                        "שיר שאינו בספרייה הושמט (%1)"),
                            u"a song the library lacks was left out (%1)"_s)
                            .arg(entry->songId));
                else if (item.song->versions.isEmpty())
                    plan.warnings.append(
                        say(QCoreApplication::translate("SongbookRenderer",
                                                        "לשיר \"%1\" אין גרסאות: הודפסה רק כותרתו"),
                            u"the song \"%1\" has no versions: only its title was printed"_s)
                            .arg(item.song->title));
            }
        }

        if (bookTemplate.hasCoverPage)
            plan.pages.append(pageOf(SongbookPlan::Page::Kind::Cover));
        // Intro pages are cut from the wrapped lines. For example, 50 lines at 40 per page give
        // pages of 40 and 10.
        if (bookTemplate.hasIntroPage && !bookTemplate.introText.trimmed().isEmpty()) {
            const int count = int(introLines().size());
            const int perPage = introLinesPerPage();
            for (int from = 0; from < count; from += perPage) {
                SongbookPlan::Page page;
                page.kind = SongbookPlan::Page::Kind::Intro;
                page.firstLine = from;
                page.lineCount = std::min(perPage, count - from);
                page.opensList = from == 0;
                plan.pages.append(page);
            }
        }
        // Contents go before the songs unless tocPositionIndex is 1, in which case they go after
        // them.
        const bool contentsFirst = bookTemplate.hasTOC && bookTemplate.tocPositionIndex != 1;
        qsizetype contentsAt = -1;
        if (contentsFirst) {
            // Held in place: the lines get their page numbers once the songs
            // are placed.
            contentsAt = plan.pages.size();
            // The placeholders must exist before the flow runs, so that the songs' page numbers
            // count them.
            for (int i = contentsPageCount(); i > 0; --i)
                plan.pages.append(pageOf(SongbookPlan::Page::Kind::Contents));
        }

        SongbookFlow flow(plan, {setup->contentRect().height(), type->songGap(), type->listLine(),
                                 type->continuationHeight()});
        // Tracks whether songs were placed since the last break. A divider that follows songs
        // closes the page and adds the blank pages, and so does the end of the book after songs.
        bool songsSinceBreak = false;
        for (qsizetype i = 0; i < content.items.size(); ++i) {
            const auto &item = content.items[i];
            if (item.divider()) {
                if (songsSinceBreak) {
                    flow.close();
                    addBlankPages();
                    songsSinceBreak = false;
                }
                flow.placeDivider(int(i), measuredDivider(int(i)));
            } else if (item.song) {
                flow.placeSong(int(i), measuredSong(int(i)));
                songsSinceBreak = true;
            }
            // Planning reports one step per item. A false return from progress cancels and leaves
            // a partial plan.
            if (progress && !progress(++done, total))
                return false;
        }
        flow.close();
        if (songsSinceBreak)
            addBlankPages();
        // The sheets measured while planning are dropped; painting lays them out again.
        cached = {};

        plan.contents = SongbookIndexes::contents(content, plan.startPages);
        if (contentsFirst) {
            // Replace the held pages by the real ones (same count).
            const qsizetype held = contentsPageCount();
            QList<SongbookPlan::Page> tail = plan.pages.mid(contentsAt + held);
            plan.pages.resize(contentsAt);
            addListPages(SongbookPlan::Page::Kind::Contents, 0, plan.contents, false);
            plan.pages.append(tail);
        } else if (bookTemplate.hasTOC) {
            addListPages(SongbookPlan::Page::Kind::Contents, 0, plan.contents, false);
        }

        const IndexOptions &index = bookTemplate.indexOptions;
        // An index with no lines gets no pages and no entry in indexes.
        const auto addIndex = [&](const QString &title, QList<SongbookPlan::Line> lines) {
            if (lines.isEmpty())
                return;
            plan.indexes.append({title, std::move(lines)});
            addListPages(SongbookPlan::Page::Kind::Index, int(plan.indexes.size()) - 1,
                         plan.indexes.last().lines, indexTwoColumns());
        };
        if (index.alphabeticalIndex)
            addIndex(index.alphabeticalTitle,
                     SongbookIndexes::alphabetical(content, plan.startPages, bookTemplate));
        if (index.artistsIndex)
            addIndex(index.artistsTitle, SongbookIndexes::byArtist(content, plan.startPages));
        if (index.tagsIndex)
            addIndex(index.tagsTitle, SongbookIndexes::byTag(content, plan.startPages, bookTemplate,
                                                             options.tagNames));
        return true;
    }

    void ensurePlan()
    {
        if (planned)
            return;
        int done = 0;
        // Plans without progress, so there is no cancelling and the total is unused.
        makePlan({}, done, 0);
    }

    // --- drawing ------------------------------------------------------------

    void paintFrame(QPainter &painter, int pageIndex)
    {
        // The header and footer are bands of the print area, above and below the content
        // rectangle.
        const QRectF print = setup->printRect();
        const QRectF top(print.left(), print.top(), print.width(), setup->headerBand());
        const QRectF bottom(print.left(), print.bottom() - setup->footerBand(), print.width(),
                            setup->footerBand());
        const QString pageText = QString::number(pageIndex + 1);
        // {page} is this page's number and {pages} is the plan's page count; both count every
        // page, the cover included.
        const auto fill = [&](QString text) {
            return text.replace(u"{page}"_s, pageText)
                .replace(u"{pages}"_s, QString::number(plan.pages.size()));
        };
        const auto bandOf = [&](qint64 position) {
            return SongbookPageSetup::isTop(position) ? top : bottom;
        };
        const qint64 numberAt = bookTemplate.pageNumberPositionIndex;
        const qint64 logoAt = bookTemplate.logoPositionIndex;
        const bool number = bookTemplate.showPageNumbers;
        // The logo is drawn only if it was read and the template still names it; makePlan clears
        // the path of an unreadable logo.
        const bool hasLogo = !logo.isNull() && bookTemplate.logoImagePath;

        // Header and footer texts take the centre, or the start (right)
        // side when the page number or the logo is in the centre.
        const auto textPlace = [&](bool atTop) {
            const bool numberHere = number && SongbookPageSetup::isTop(numberAt) == atTop
                                 && SongbookPageSetup::horizontalPlace(numberAt) == 0;
            const bool logoHere = hasLogo && SongbookPageSetup::isTop(logoAt) == atTop
                               && SongbookPageSetup::horizontalPlace(logoAt) == 0;
            // -1 moves the text to the right edge when the centre is taken.
            return numberHere || logoHere ? -1 : 0;
        };
        drawLine(painter, type->small, kQuietColor, fill(bookTemplate.headerText), top,
                 textPlace(true));
        drawLine(painter, type->small, kQuietColor, fill(bookTemplate.footerText), bottom,
                 textPlace(false));
        if (number)
            drawLine(painter, type->small, options.textColor, pageText, bandOf(numberAt),
                     SongbookPageSetup::horizontalPlace(numberAt));
        if (hasLogo) {
            const QRectF band = bandOf(logoAt);
            // The logo gets a square held to the band's height; drawImageIn fits the image inside
            // it with its proportions kept.
            const qreal size = std::clamp(bookTemplate.logoSize, 0.0, band.height());
            const int place = SongbookPageSetup::horizontalPlace(logoAt);
            const qreal x = place < 0 ? band.right() - size
                          : place > 0 ? band.left()
                                      : band.center().x() - size / 2;
            drawImageIn(painter, logo, QRectF(x, band.center().y() - size / 2, size, size));
        }
    }

    void paintCover(QPainter &painter)
    {
        const QRectF area = setup->printRect();
        // Without an image the title starts 28% down the print area. With one, it starts two sizes
        // below the image box, which spans 6% to 44% of the height.
        qreal y = area.top() + area.height() * 0.28;
        const QImage &image = !coverImage.isNull() ? coverImage : logo;
        if (!image.isNull()) {
            const QRectF box(area.left(), area.top() + area.height() * 0.06, area.width(),
                             area.height() * 0.38);
            drawImageIn(painter, image, box);
            y = box.bottom() + type->size * 2;
        }
        const qreal titleLine = type->lineOf(type->coverTitle, 1.3);
        drawLine(painter, type->coverTitle, options.textColor, bookTemplate.coverTitle,
                 QRectF(area.left(), y, area.width(), titleLine), 0);
        y += titleLine + type->size;
        drawLine(painter, type->coverSubtitle, kQuietColor, bookTemplate.coverSubtitle,
                 QRectF(area.left(), y, area.width(), type->lineOf(type->coverSubtitle)), 0);
    }

    void paintIntro(QPainter &painter, const SongbookPlan::Page &page)
    {
        const QRectF area = setup->contentRect();
        // The intro lines are wrapped again on each intro page, from the same text and width as in
        // planning, so the page's line range matches.
        const auto lines = introLines();
        const qreal line = type->lineOf(type->intro, 1.5);
        qreal y = area.top();
        for (int i = page.firstLine; i < page.firstLine + page.lineCount && i < lines.size(); ++i) {
            const QString text = lines[i].text;
            const int place =
                BidiText::directionOf(text, kBookDirection) == Qt::RightToLeft ? -1 : 1;
            drawLine(painter, type->intro, options.textColor, text.trimmed(),
                     QRectF(area.left(), y, area.width(), line), place);
            y += line;
        }
    }

    void paintListLine(QPainter &painter, const SongbookPlan::Line &line, const QRectF &box)
    {
        using Kind = SongbookPlan::Line::Kind;
        const QFont &font = line.kind == Kind::Heading   ? type->listHeading
                          : line.kind == Kind::FirstLine ? type->listFirstLine
                                                         : type->listEntry;
        const QFontMetricsF metrics(font);
        // The page number to the left (the book reads from the right), a
        // dotted leader between it and the text.
        qreal numberWidth = 0;
        if (line.page > 0) {
            const QString number = QString::number(line.page);
            // The number is drawn first, at the left edge; its width shifts the text box so the
            // two never overlap.
            numberWidth = drawLine(painter, font, options.textColor, number, box, 1);
        }
        const qreal gapWidth = metrics.horizontalAdvance(u"  "_s);
        const QRectF textBox = box.adjusted(numberWidth + gapWidth * 2, 0, 0, 0);
        const qreal textWidth = drawLine(painter, font, options.textColor, line.text, textBox, -1);
        qreal used = textWidth;
        if (!line.detail.isEmpty() && line.kind == Kind::Entry) {
            const QRectF detailBox = textBox.adjusted(0, 0, -(textWidth + gapWidth), 0);
            const QFontMetricsF detailMetrics(type->listDetail);
            // The detail is shown only when its room is wider than four ellipses, so a sliver of
            // room does not show a detail squeezed to an ellipsis.
            if (detailBox.width() > detailMetrics.horizontalAdvance(u"…"_s) * 4)
                used += gapWidth
                      + drawLine(painter, type->listDetail, kQuietColor, line.detail, detailBox, -1,
                                 box.height());
        }
        if (line.page > 0) {
            // The leader runs the whole way from the number to the text. Its
            // dots stand on one grid from the box's right edge, so the dots
            // of every line of a column stand in straight columns too.
            const qreal from = box.left() + numberWidth + gapWidth;
            const qreal to = box.right() - used - gapWidth;
            const QFont &dotFont = type->listDetail;
            const QFontMetricsF dotMetrics(dotFont);
            // A full stop's advance already holds the space around its dot.
            const qreal pitch = dotMetrics.horizontalAdvance(u'.');
            // end is the dot-grid point at or left of `to`, counted in whole pitches from
            // box.right(). count is the number of whole dots that fit between `from` and end. For
            // example, right 300, to 250 and pitch 3: 50/3 rounds up to 17, so end = 300 - 51 =
            // 249.
            const qreal end =
                pitch > 0 ? box.right() - std::ceil((box.right() - to) / pitch) * pitch : 0;
            const int count = pitch > 0 ? int(std::floor((end - from) / pitch)) : 0;
            // A leader shorter than three dots is left out. The dots are drawn left to right and
            // end exactly on the grid point.
            if (count >= 3) {
                const qreal baseline =
                    box.top() + (box.height() - (dotMetrics.ascent() + dotMetrics.descent())) / 2
                    + dotMetrics.ascent();
                painter.setFont(dotFont);
                painter.setPen(kQuietColor);
                painter.setLayoutDirection(Qt::LeftToRight);
                painter.drawText(QPointF(end - count * pitch, baseline), QString(count, u'.'));
            }
        }
    }

    void paintList(QPainter &painter, const SongbookPlan::Page &page, const QString &title,
                   const QList<SongbookPlan::Line> &lines, bool twoColumns)
    {
        const QRectF area = setup->contentRect();
        qreal top = area.top();
        if (page.opensList) {
            drawLine(painter, type->listTitle, options.textColor, title,
                     QRectF(area.left(), top, area.width(), type->lineOf(type->listTitle, 1.3)),
                     -1);
            top += type->listTitleHeight();
        }
        const qreal lineHeight = type->listLine();
        // Lines per column come from the room below the title, with at least 1. Planning's chunks
        // used the same height, so the counts agree.
        const int perColumn = std::max(1, int((area.bottom() - top) / lineHeight));
        const qreal gap = type->size * 2;
        const qreal width = twoColumns ? (area.width() - gap) / 2 : area.width();
        for (int i = 0; i < page.lineCount; ++i) {
            // With two columns, the first perColumn lines fill the right column and the rest go to
            // the left one.
            const int column = twoColumns ? i / perColumn : 0;
            const int row = twoColumns ? i % perColumn : i;
            const qreal x = column == 0 ? area.right() - width : area.left();
            // value() gives an empty line for an index past the end of the list.
            const auto &line = lines.value(page.firstLine + i);
            paintListLine(painter, line, QRectF(x, top + row * lineHeight, width, lineHeight));
        }
    }

    void paintDividerPage(QPainter &painter, int item)
    {
        const auto *divider = content.items[item].divider();
        const QRectF area = setup->contentRect();
        qreal y = area.top() + area.height() * 0.35;
        // The divider's image is read from disk each time its page is painted, and an unreadable
        // one is skipped. The title stays at 35% of the height either way.
        if (divider->imagePath && !divider->imagePath->isEmpty()) {
            const QImage image = readImage(*divider->imagePath);
            if (!image.isNull()) {
                const QRectF box(area.left(), area.top() + area.height() * 0.05, area.width(),
                                 area.height() * 0.28);
                drawImageIn(painter, image, box);
            }
        }
        const qreal line = type->lineOf(type->dividerTitle, 1.3);
        drawLine(painter, type->dividerTitle, options.textColor, divider->title,
                 QRectF(area.left(), y, area.width(), line), 0);
        y += line + type->size;
        // The subtitle uses the cover subtitle's font; an absent subtitle draws nothing.
        drawLine(painter, type->coverSubtitle, kQuietColor, divider->subtitle.value_or(QString()),
                 QRectF(area.left(), y, area.width(), type->lineOf(type->coverSubtitle)), 0);
    }

    void paintDividerBand(QPainter &painter, const SongbookPlan::DividerBand &band)
    {
        const auto *divider = content.items[band.item].divider();
        const QRectF area = setup->contentRect();
        // pageY is measured within the content area; half a size of space comes before the title.
        qreal y = area.top() + band.pageY + type->size * 0.5;
        const qreal line = type->lineOf(type->dividerBandTitle, 1.3);
        drawLine(painter, type->dividerBandTitle, options.textColor, divider->title,
                 QRectF(area.left(), y, area.width(), line), -1);
        y += line;
        if (divider->subtitle && !divider->subtitle->isEmpty()) {
            drawLine(painter, type->listEntry, kQuietColor, *divider->subtitle,
                     QRectF(area.left(), y, area.width(), type->lineOf(type->listEntry)), -1);
            y += type->lineOf(type->listEntry);
        }
        // A thin rule closes the band across the full content width.
        painter.setPen(QPen(kQuietColor, 0.8));
        painter.drawLine(QPointF(area.left(), y + type->size * 0.4),
                         QPointF(area.right(), y + type->size * 0.4));
    }

    void paintSlice(QPainter &painter, const SongbookPlan::Slice &slice)
    {
        const auto &item = content.items[slice.item];
        const bool two = slice.column >= 0;
        const qreal width = columnWidth(two);
        const QRectF area = setup->contentRect();
        // pageY already includes the heading, so the heading's box starts that far above the
        // band's top.
        const qreal headTop = area.top() + slice.pageY - slice.headingHeight;
        // A heading spans the page, above both columns.
        const QRectF headBox(area.left(), headTop, area.width(), slice.headingHeight);
        if (slice.opensSong) {
            const qreal titleLine = type->lineOf(type->songTitle, 1.3);
            drawLine(painter, type->songTitle, options.textColor, item.song->title,
                     QRectF(headBox.left(), headTop, headBox.width(), titleLine), -1);
            drawLine(painter, type->songDetail, kQuietColor, detailOf(item),
                     QRectF(headBox.left(), headTop + titleLine, headBox.width(),
                            type->lineOf(type->songDetail)),
                     -1);
        } else if (slice.headingHeight > 0) {
            // A slice on a later page repeats the title with a continuation mark. The second
            // column's slice has heading height 0 and draws no heading.
            drawLine(
                painter, type->continuation, kQuietColor,
                item.song->title + QCoreApplication::translate("SongbookRenderer", " (המשך)"),
                QRectF(headBox.left(), headTop, headBox.width(), type->lineOf(type->continuation)),
                -1);
        }
        // A song without versions prints only its heading.
        if (item.song->versions.isEmpty())
            return;
        const auto sheet = sheetOf(slice.item, width);
        painter.save();
        // The sheet is only as wide as its widest line; it keeps to the
        // column's right edge, where the book starts its lines.
        const qreal columnRight = columnLeft(slice.column, two) + width;
        // The translation puts the sheet's y of sheetTop at the band's page y. It puts the sheet's
        // right edge, less its inset, on the column's right edge, so the inset lies outside the
        // column.
        painter.translate(columnRight + ChordSheetStyle::kInset - sheet->size().width(),
                          area.top() + slice.pageY - slice.sheetTop);
        ChordSheetPainter::paintBand(painter, *sheet, options.textColor, options.chordColor,
                                     slice.sheetTop, slice.sheetBottom);
        painter.restore();
    }

    void paintPage(QPainter &painter, int pageIndex)
    {
        const SongbookPlan::Page &page = plan.pages[pageIndex];
        using Kind = SongbookPlan::Page::Kind;
        // Every page except the cover gets the header, footer, number and logo, blank pages
        // included.
        if (page.kind != Kind::Cover)
            paintFrame(painter, pageIndex);
        switch (page.kind) {
        case Kind::Cover:
            paintCover(painter);
            break;
        case Kind::Intro:
            paintIntro(painter, page);
            break;
        case Kind::Contents:
            paintList(painter, page, bookTemplate.tocTitle, plan.contents, false);
            break;
        case Kind::Index: {
            const auto &index = plan.indexes[page.list];
            paintList(painter, page, index.title, index.lines, indexTwoColumns());
            break;
        }
        case Kind::Divider:
            paintDividerPage(painter, page.item);
            break;
        case Kind::Blank:
            drawLine(painter, type->small, kQuietColor, bookTemplate.blankPageLabel,
                     QRectF(setup->contentRect().left(), setup->contentRect().top(),
                            setup->contentRect().width(), type->lineOf(type->small)),
                     -1);
            break;
        case Kind::Songs:
            // A Songs page draws its divider bands before the song slices.
            for (const auto &band : plan.dividerBands) {
                if (band.page == pageIndex)
                    paintDividerBand(painter, band);
            }
            for (const auto &slice : page.slices)
                paintSlice(painter, slice);
            break;
        }
    }
};

SongbookRenderer::SongbookRenderer(BookTemplate bookTemplate, SongbookContent content,
                                   Options options)
    : d(std::make_unique<Private>(std::move(bookTemplate), std::move(content), std::move(options)))
{
}

SongbookRenderer::SongbookRenderer(BookTemplate bookTemplate, SongbookContent content)
    : SongbookRenderer(std::move(bookTemplate), std::move(content), Options())
{
}

SongbookRenderer::~SongbookRenderer() = default;

SongbookRenderer::Result SongbookRenderer::writePdf(const QString &path, const Progress &progress)
{
    Result result;
    const int items = int(d->content.items.size());
    int done = 0;
    // Before planning, the total is taken as twice the items. Once the page count is known it
    // becomes items plus pages, with planning's steps already counted as done.
    int total = items * 2;
    if (!d->planned || progress) {
        // A run with a progress report plans again, so cancelling it is
        // possible from the first step.
        d->planned = false;
        // A false return is either a problem (margins, or no songs) or a cancel, told apart by
        // whether problem is set. A cancel clears planned, so the next call plans again.
        if (!d->makePlan(progress, done, total)) {
            if (!d->problem.isEmpty()) {
                result.error = d->problem;
                return result;
            }
            d->planned = false;
            result.status = Result::Status::Cancelled;
            return result;
        }
    } else {
        // An earlier plan is reused when there is no progress; its items count as done.
        done = items;
    }
    // A reused plan may carry a problem from its own run.
    if (!d->problem.isEmpty()) {
        result.error = d->problem;
        return result;
    }
    result.warnings = d->plan.warnings;
    total = items + int(d->plan.pages.size());

    // The book replaces a file at `path` only once it is whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error =
            d->say(QCoreApplication::translate("SongbookRenderer", "לא ניתן לכתוב את הקובץ %1: %2"),
                   u"cannot write %1: %2"_s)
                .arg(path, file.errorString());
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(d->setup->pageLayout());
        writer.setTitle(d->bookTemplate.hasCoverPage && !d->bookTemplate.coverTitle.isEmpty()
                            ? d->bookTemplate.coverTitle
                            : d->bookTemplate.name);
        writer.setCreator(u"Tunevault"_s);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            result.error = d->say(QCoreApplication::translate("SongbookRenderer",
                                                              "לא ניתן ליצור את קובץ ה-PDF %1"),
                                  u"cannot make the PDF file %1"_s)
                               .arg(path);
            return result;
        }
        // Painting is in points: 1200 / 72 device units per point, so one point is about 16.7
        // units.
        const qreal scale = qreal(kPdfResolution) / 72;
        for (int i = 0; i < d->plan.pages.size(); ++i) {
            // The writer starts on the first page; each later page needs newPage().
            if (i > 0)
                writer.newPage();
            // Saving and restoring around each page keeps the scale from compounding from page to
            // page.
            painter.save();
            painter.scale(scale, scale);
            d->paintPage(painter, i);
            painter.restore();
            if (progress && !progress(++done, total)) {
                painter.end();
                // Cancelling discards the partly written file; an existing file at path stays as
                // it was.
                file.cancelWriting();
                result.status = Result::Status::Cancelled;
                return result;
            }
        }
        painter.end();
        // The sheet of the last page drawn is dropped once the book is written.
        d->cached = {};
    }
    if (!file.commit()) {
        result.error =
            d->say(QCoreApplication::translate("SongbookRenderer", "לא ניתן לכתוב את הקובץ %1: %2"),
                   u"cannot write %1: %2"_s)
                .arg(path, file.errorString());
        return result;
    }
    result.status = Result::Status::Written;
    result.pageCount = int(d->plan.pages.size());
    return result;
}

const SongbookPlan &SongbookRenderer::plan()
{
    d->ensurePlan();
    return d->plan;
}

QString SongbookRenderer::problem()
{
    d->ensurePlan();
    return d->problem;
}

// Built from the template on each call, so it works before any plan exists.
QSizeF SongbookRenderer::pageSize() const
{
    return SongbookPageSetup(d->bookTemplate).pageRect().size();
}

QImage SongbookRenderer::renderPage(int pageIndex, qreal pixelsPerPoint)
{
    d->ensurePlan();
    // An out-of-range page or a non-positive scale gives a null image. So does a failed plan,
    // which has no pages.
    if (pageIndex < 0 || pageIndex >= d->plan.pages.size() || pixelsPerPoint <= 0)
        return {};
    const QSizeF points = d->setup->pageRect().size();
    // The image is the page's size in points times the scale. For example, A4 at 2 pixels per
    // point gives about 1191 x 1684.
    QImage image((points * pixelsPerPoint).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Filled white, since nothing the pages draw covers the background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    d->paintPage(painter, pageIndex);
    painter.end();
    return image;
}
