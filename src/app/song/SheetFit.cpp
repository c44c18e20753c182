#include "SheetFit.h"

#include <QStringView>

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

// Each trial lays out the column so far once more with one section added;
// the cache keeps that to shaping the new section's lines.
qreal heightOf(const ChordSheetLayout::Options &options, const QString &text, ChordLineCache &cache)
{
    ChordSheetLayout::Options with = options;
    with.text = text;
    return ChordSheetLayout::layout(with, &cache).size().height();
}

// The sections dealt into `count` columns of `area` at one size, in order,
// each column filled while the next section still fits under it; none when
// a section or the rest do not fit.
std::optional<QStringList> columnsAt(const QStringList &sections,
                                     const ChordSheetLayout::Options &options, int count,
                                     qreal height)
{
    ChordLineCache cache;
    QStringList columns;
    QStringList current;
    for (const QString &section : sections) {
        QStringList tried = current;
        tried.append(section);
        if (heightOf(options, tried.join(u'\n'), cache) <= height) {
            current = tried;
            continue;
        }
        if (current.isEmpty())
            return std::nullopt; // the section alone is too tall
        columns.append(current.join(u'\n'));
        if (columns.size() == count)
            return std::nullopt;
        current = {section};
        if (heightOf(options, section, cache) > height)
            return std::nullopt;
    }
    if (!current.isEmpty())
        columns.append(current.join(u'\n'));
    return columns;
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
    Result best;
    for (int count = 1; count <= kMaxColumns; ++count) {
        const qreal width = (area.width() - (count - 1) * kColumnGap) / count;
        if (width <= 0)
            break;
        // Whether it fits is monotonic in the size: a smaller size never
        // needs more room. Whole pixels are fine enough to read. More
        // columns are worth it only for a larger size.
        int low = static_cast<int>(std::max(kMinFontSize, best.fontSize + 1));
        int high = static_cast<int>(kMaxFontSize);
        while (low <= high) {
            const int size = (low + high) / 2;
            const auto columns =
                columnsAt(parts, sized(base, size, chordRatio, width), count, area.height());
            if (columns) {
                best.fontSize = size;
                best.columns = *columns;
                low = size + 1;
            } else {
                high = size - 1;
            }
        }
    }
    if (!best.columns.isEmpty())
        return best;

    // Nothing fits: the largest size at which no line needs to wrap, in one
    // column that scrolls.
    best.scrolls = true;
    best.columns = {base.text};
    int low = static_cast<int>(kMinFontSize);
    int high = static_cast<int>(kMaxFontSize);
    while (low < high) {
        const int size = (low + high + 1) / 2;
        const ChordSheetLayout sheet = ChordSheetLayout::layout(
            sized(base, size, chordRatio, std::numeric_limits<qreal>::infinity()));
        if (sheet.naturalWidth() <= area.width())
            low = size;
        else
            high = size - 1;
    }
    best.fontSize = low;
    return best;
}
