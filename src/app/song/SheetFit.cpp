#include "SheetFit.h"

#include "ChordLineCache.h"
#include "ChordSheetStyle.h"

#include <QStringView>

#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

ChordSheetLayout::Options sized(ChordSheetLayout::Options options, qreal fontSize, qreal chordRatio,
                                qreal width)
{
    options.fontSize = fontSize;
    options.chordFontSize = chordRatio * fontSize;
    options.width = width;
    return options;
}

// The sections' heights at one size and column width, each laid out on its
// own and only when first asked for. Rows stack without regard to their
// neighbours, so a column of sections is exactly as tall as their heights
// added (the sheet's inset above and below taken once). A trial that fails
// early never lays out the rest of the song, which keeps the large sizes
// of a long song, the trials that fail, cheap.
class SectionHeights
{
public:
    SectionHeights(const QStringList &sections, const ChordSheetLayout::Options &options)
        : m_sections(sections)
        , m_options(options)
        , m_heights(sections.size(), -1)
    {
    }

    qreal at(qsizetype index)
    {
        qreal &height = m_heights[index];
        if (height < 0) {
            ChordSheetLayout::Options one = m_options;
            one.text = m_sections.at(index);
            height = ChordSheetLayout::layout(one, &m_cache).size().height()
                   - 2 * ChordSheetStyle::kInset;
        }
        return height;
    }

private:
    const QStringList &m_sections;
    const ChordSheetLayout::Options &m_options;
    QList<qreal> m_heights;
    // Songs repeat their choruses; a repeat in the next section is not
    // shaped again.
    ChordLineCache m_cache;
};

struct Deal
{
    QStringList columns;
    // The tallest column's content, the insets left out.
    qreal tallest = 0;
};

// The sections dealt into `count` columns of `height` at one size, in
// order, each column filled while the next section still fits under it
// (which needs the fewest columns there are); none when a section or the
// rest do not fit.
std::optional<Deal> columnsAt(const QStringList &sections, const ChordSheetLayout::Options &options,
                              int count, qreal height)
{
    // A hair of room for the order the heights are added in.
    const qreal room = height - 2 * ChordSheetStyle::kInset - 1e-6;
    SectionHeights heights(sections, options);
    Deal deal;
    QStringList current;
    qreal used = 0;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const qreal next = heights.at(i);
        if (next > room)
            return std::nullopt; // the section alone is too tall
        if (current.isEmpty() || used + next <= room) {
            current.append(sections.at(i));
            used += next;
            continue;
        }
        deal.columns.append(current.join(u'\n'));
        deal.tallest = std::max(deal.tallest, used);
        if (deal.columns.size() == count)
            return std::nullopt;
        current = {sections.at(i)};
        used = next;
    }
    if (!current.isEmpty()) {
        deal.columns.append(current.join(u'\n'));
        deal.tallest = std::max(deal.tallest, used);
    }
    return deal;
}

} // namespace

QStringList SheetFit::sections(const QString &text)
{
    QStringList result;
    QString current;
    bool first = true;
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(u"##"_s) && !first) {
            result.append(current);
            current.clear();
        } else if (!first) {
            current += u'\n';
        }
        current += line;
        first = false;
    }
    result.append(current);
    return result;
}

SheetFit::Result SheetFit::fit(const ChordSheetLayout::Options &base, qreal chordRatio, QSizeF area)
{
    const QStringList parts = sections(base.text);
    const auto dealtAt = [&](int size, int count) -> std::optional<Deal> {
        const qreal width = (area.width() - (count - 1) * kColumnGap) / count;
        if (width <= 0)
            return std::nullopt;
        return columnsAt(parts, sized(base, size, chordRatio, width), count, area.height());
    };
    const int smallest = static_cast<int>(kMinFontSize);
    const int largest = static_cast<int>(kMaxFontSize);

    // Whether it fits is monotonic in the size: a smaller size never needs
    // more room. Whole pixels are fine enough to read. More columns are
    // worth it only for a larger size, so each count is first tried one
    // pixel above the best so far, and searched only when that fits. A
    // song that goes into no number of columns at the smallest size goes in
    // nowhere, which one trial tells.
    //
    // Every trial lays the song out afresh, so the search starts where the
    // answer most likely is: heights grow about in proportion to the size,
    // so the size at which the tallest column of the first trial would fill
    // the height. Most songs end there or one pixel beside it; what is left
    // is searched by halves.
    Result best;
    const qreal room = area.height() - 2 * ChordSheetStyle::kInset;
    const bool fitsAtAll = dealtAt(smallest, kMaxColumns).has_value();
    for (int count = 1; fitsAtAll && count <= kMaxColumns; ++count) {
        const int low = std::max(smallest, static_cast<int>(best.fontSize) + 1);
        if (low > largest)
            break;
        const auto first = dealtAt(low, count);
        if (!first)
            continue;
        best.fontSize = low;
        best.columns = first->columns;
        // Known to fit, and known not to (past the largest counts as not).
        int fits = low;
        int fails = largest + 1;
        const auto tryAt = [&](int size) {
            const auto deal = dealtAt(size, count);
            if (deal) {
                best.fontSize = size;
                best.columns = deal->columns;
                fits = size;
            } else {
                fails = size;
            }
            return deal.has_value();
        };
        const int guess =
            first->tallest > 0
                ? std::clamp(static_cast<int>(low * room / first->tallest), low, largest)
                : largest;
        if (guess > fits) {
            if (tryAt(guess)) {
                if (guess + 1 < fails)
                    tryAt(guess + 1);
            } else if (guess - 1 > fits) {
                tryAt(guess - 1);
            }
        }
        while (fails - fits > 1)
            tryAt((fits + fails) / 2);
    }
    if (!best.columns.isEmpty())
        return best;

    // Nothing fits: the largest size at which no line needs to wrap, in one
    // column that scrolls. A line's width grows in proportion to the size,
    // near enough to start from the size that proportion gives and step
    // from there to the exact one.
    best.scrolls = true;
    best.columns = {base.text};
    const qreal inset = 2 * ChordSheetStyle::kInset;
    const auto widthAt = [&](int size) {
        return ChordSheetLayout::layout(
                   sized(base, size, chordRatio, std::numeric_limits<qreal>::infinity()))
            .naturalWidth();
    };
    int size = largest;
    const qreal widest = widthAt(size);
    if (widest > area.width()) {
        const qreal share = (area.width() - inset) / std::max(1.0, widest - inset);
        size = std::clamp(static_cast<int>(largest * share), smallest, largest);
        while (size > smallest && widthAt(size) > area.width())
            --size;
        while (size < largest && widthAt(size + 1) <= area.width())
            ++size;
    }
    best.fontSize = size;
    return best;
}
