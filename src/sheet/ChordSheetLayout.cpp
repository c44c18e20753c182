/*
 * Turns a song's text into a chord sheet: a list of rows, each with its rectangle, plus the runs
 * of text to draw. layout() works in two passes. The first pass classifies each line and measures
 * it, laying out chord lines through the optional cache. The second pass, once the column width is
 * known, places each row at the column edge of its own direction and stacks the rows top to
 * bottom.
 */
#include "ChordSheetLayout.h"

#include "ChordSheetStyle.h"
#include "WrappedText.h"
#include "domain/ChordParser.h"
#include "domain/ChordPattern.h"
#include "domain/LyricsOnly.h"
#include "domain/TabLines.h"
#include "text/BidiText.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// An empty string counts as blank, because all_of holds on an empty range.
bool isBlank(const QString &line)
{
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.isSpace(); });
}

// The direction a line without letters of its own takes: that of the
// sheet's first lyric with a letter, so the chord-only lines of an English
// song read from the left like its lyrics. Right to left when no lyric has
// a letter.
Qt::LayoutDirection sheetDirectionOf(const QStringList &lines)
{
    for (const QString &line : lines) {
        // Only lyric lines decide the direction, so titles and tab strings are skipped.
        if (isBlank(line) || ChordParser::isHeader(line) || TabLines::isTabString(line))
            continue;
        for (const ChordBlock &block : ChordParser::parseLine(line)) {
            const Qt::LayoutDirection direction =
                BidiText::directionOf(block.text(), Qt::LayoutDirectionAuto);
            if (direction != Qt::LayoutDirectionAuto)
                return direction;
        }
    }
    return Qt::RightToLeft;
}

} // namespace

QString ChordSheetLayout::headerTitle(const QString &line)
{
    // Compiled once and shared by every call; it strips the "##" together with any white space
    // after it.
    static const QRegularExpression prefix(u"^##\\s*"_s);
    QString title = line;
    const QRegularExpressionMatch match = prefix.match(title);
    if (match.hasMatch())
        title.remove(0, match.capturedLength());
    return title;
}

QString ChordSheetLayout::isolateChords(const QString &title)
{
    QString storage;
    const QList<ChordPattern::Match> matches =
        ChordPattern::findAll(ChordPattern::matchable(title, storage));
    if (matches.isEmpty())
        return title;
    QString result;
    // Each match adds two characters, the isolate and its pop, around the chord.
    result.reserve(title.size() + 2 * matches.size());
    qsizetype at = 0;
    for (const ChordPattern::Match &match : matches) {
        // Copies the text between chords unchanged, then wraps the matched span in a left-to-right
        // isolate.
        result += QStringView(title).sliced(at, match.start - at);
        result += QChar(BidiText::kLeftToRightIsolate);
        result += QStringView(title).sliced(match.start, match.end - match.start);
        result += QChar(BidiText::kPopDirectionalIsolate);
        at = match.end;
    }
    result += QStringView(title).sliced(at);
    return result;
}

ChordSheetLayout ChordSheetLayout::layout(const Options &options, ChordLineCache *cache)
{
    ChordSheetStyle style(options.fontSize, options.chordFontSize, options.fontFamily,
                          options.textScale);
    const qreal inset = ChordSheetStyle::kInset;
    // With the default infinite width, available stays infinite, so nothing wraps; a width below
    // twice the inset clamps to 0.
    const qreal available = std::max(0.0, options.width - 2 * inset);
    // Transposition comes before lyrics-only, so chords are shifted first and dropped afterwards.
    QString text = options.transposeSteps == 0
                     ? options.text
                     : ChordSpelling::transposeText(options.text, options.transposeSteps,
                                                    options.spelling, options.key);
    if (options.lyricsOnly) {
        text = LyricsOnly::from(text);
        // The chord row's height becomes 0, so lines keep no room above them for chords.
        style.dropChordLine();
    }

    // Rows are measured first and placed once the column's width is known:
    // each row aligns to the column's edge on its own start side.
    struct Pending
    {
        Row row;
        QSizeF size;
        Qt::LayoutDirection direction = Qt::RightToLeft;
        std::optional<WrappedText> title;
        std::optional<ChordLineLayout> line;
        QString asWritten;
    };
    QList<Pending> pending;
    qreal columnWidth = 0;
    qreal naturalWidth = 0;
    const QStringList lines = text.split(u'\n');
    // Worked out from the text as finally shown, so lyrics-only and transposed text decide it.
    const Qt::LayoutDirection neutral = sheetDirectionOf(lines);
    if (cache) {
        // The neutral direction and lyricsOnly are part of the measures, so a change to either
        // empties the cache.
        cache->begin({options.fontSize, options.chordFontSize, options.fontFamily,
                      options.textScale, available, options.lyricsOnly, neutral});
    }
    pending.reserve(lines.size());
    // Indexed alongside lines, so it must hold a flag for each line.
    const QList<bool> preformatted = TabLines::preformatted(lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        Pending item;
        if (isBlank(line)) {
            item.row.kind = RowKind::Blank;
            item.size = QSizeF(0, style.blankGap());
        } else if (ChordParser::isHeader(line)) {
            item.row.kind = RowKind::Header;
            item.row.spaceAbove = ChordSheetStyle::kHeaderSpaceAbove;
            item.row.spaceBelow = ChordSheetStyle::kHeaderSpaceBelow;
            const QString title = isolateChords(headerTitle(line));
            // A title with no strong letter falls back to right to left.
            item.direction = BidiText::directionOf(title, Qt::RightToLeft);
            item.title = WrappedText::layout(title, style.headerFont(), style.headerMetrics(),
                                             available, item.direction);
            // The height is one title line height for each wrapped line, including empty ones.
            item.size = QSizeF(std::min(item.title->width(), available),
                               style.headerLineHeight() * item.title->lines().size());
            naturalWidth = std::max(naturalWidth, item.title->naturalWidth());
        } else if (preformatted[i]) {
            item.row.kind = RowKind::Preformatted;
            item.direction = Qt::LeftToRight;
            // A carriage return or spaces at the end add nothing to see.
            qsizetype end = line.size();
            // The line is not blank, so at least one character stops this loop before end reaches
            // 0.
            while (end > 0 && line[end - 1].isSpace())
                --end;
            item.asWritten = line.left(end);
            const qreal width = style.preformattedMetrics().horizontalAdvance(item.asWritten);
            // The row is clamped to the column, but naturalWidth keeps the full advance, because
            // tablature never wraps.
            item.size = QSizeF(std::min(width, available), style.preformattedLineHeight());
            naturalWidth = std::max(naturalWidth, width);
        } else {
            item.row.kind = RowKind::ChordLine;
            item.row.spaceBelow = ChordSheetStyle::kLineSpaceBelow;
            // The cache keeps its own entry; the result of the conditional expression is copied
            // into the optional.
            item.line = cache ? cache->line(line, style)
                              : ChordLineLayout::layout(ChordParser::parseLine(line), style,
                                                        available, neutral);
            item.size = item.line->size();
            item.direction = item.line->direction();
            naturalWidth = std::max(naturalWidth, item.line->naturalWidth());
        }
        columnWidth = std::max(columnWidth, item.size.width());
        pending.append(std::move(item));
    }
    // A chord block wider than the available width can make a row wider than it; the column never
    // is.
    columnWidth = std::min(columnWidth, available);

    ChordSheetLayout result;
    const qreal left = inset;
    const qreal right = inset + columnWidth;
    qreal y = inset;
    result.m_rows.reserve(pending.size());
    for (Pending &item : pending) {
        Row &row = item.row;
        const bool leftToRight = item.direction == Qt::LeftToRight;
        y += row.spaceAbove;
        // For example, with inset 16, a column 300 wide and a right-to-left row 120 wide, x = 316
        // − 120 = 196. A blank row is right to left with width 0, so it sits at the column's right
        // edge.
        row.rect = QRectF(leftToRight ? left : right - item.size.width(), y, item.size.width(),
                          item.size.height());
        if (item.title) {
            const qreal height = style.headerLineHeight();
            // Every wrapped title line has the same height, so one baseline offset serves them
            // all.
            const qreal baseline = ChordSheetStyle::baselineIn(style.headerMetrics(), height);
            qreal top = y;
            for (const WrappedText::Line &titleLine : item.title->lines()) {
                // An empty wrapped line draws nothing but still advances top by a line.
                if (!titleLine.text.isEmpty()) {
                    result.m_runs.append({SheetRun::Kind::Header, titleLine.text,
                                          QRectF(leftToRight ? left : right - titleLine.width, top,
                                                 titleLine.width, height),
                                          top + baseline, style.headerFont(), true,
                                          item.direction});
                }
                top += height;
            }
        } else if (row.kind == RowKind::Preformatted) {
            const qreal height = style.preformattedLineHeight();
            // Always drawn at the left edge with its full advance, so a tab line wider than the
            // column runs past it.
            result.m_runs.append(
                {SheetRun::Kind::Preformatted, item.asWritten,
                 QRectF(left, y, style.preformattedMetrics().horizontalAdvance(item.asWritten),
                        height),
                 y + ChordSheetStyle::baselineIn(style.preformattedMetrics(), height),
                 style.preformattedFont(), false, Qt::LeftToRight});
        } else if (item.line) {
            const QPointF topLeft = row.rect.topLeft();
            for (const ChordLineLayout::PlacedBlock &placed : item.line->blocks()) {
                // Block boxes move from the line's own box into sheet coordinates, in the same
                // order as the line's blocks.
                row.blocks.append(placed.rect.translated(topLeft));
                row.blockRows.append(placed.row);
            }
            item.line->appendRuns(row.rect.topLeft(), style, result.m_runs);
        }
        // spaceAbove was already added before the rect, so each row's rect excludes both spacings.
        y += item.size.height() + row.spaceBelow;
        result.m_rows.append(std::move(row));
    }

    // The last row's spaceBelow stays inside the height, and the bottom inset is added after it.
    result.m_size = QSizeF(columnWidth + 2 * inset, y + inset);
    // The widest row measured with no wrapping, plus both insets: the width at which no line would
    // wrap.
    result.m_naturalWidth = naturalWidth + 2 * inset;
    return result;
}
