/*
 * Breaks one text into lines for a given width. A text whose measured advance fits the width,
 * within the tolerance, is returned as one line without shaping. Otherwise Qt's text layout picks
 * the breaks, and each line is measured again with the same font metrics, so its width agrees with
 * the single-line case.
 */
#include "WrappedText.h"

#include <QTextLayout>

#include <algorithm>

namespace {

// Removes whitespace only from the end and keeps leading spaces; a text of spaces alone becomes
// empty.
QString withoutTrailingSpace(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

} // namespace

WrappedText WrappedText::layout(const QString &text, const QFont &font,
                                const QFontMetricsF &metrics, qreal maxWidth,
                                Qt::LayoutDirection direction)
{
    WrappedText result;
    result.m_naturalWidth = metrics.horizontalAdvance(text);
    if (result.m_naturalWidth <= maxWidth + kFitTolerance) {
        result.m_lines.append({text, result.m_naturalWidth});
        result.m_width = result.m_naturalWidth;
        return result;
    }

    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    // Lines are created until the layout reports the text used up. Each line gets the full width,
    // floored at zero so that a negative width never reaches the layout.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(std::max(0.0, maxWidth));
    layout.endLayout();

    const int count = layout.lineCount();
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        // Spaces at a break hang past the line's end and are not drawn; the
        // last line keeps its own, which separate it from the next block.
        if (i + 1 < count)
            part = withoutTrailingSpace(part);
        const qreal width = metrics.horizontalAdvance(part);
        result.m_lines.append({part, width});
        result.m_width = std::max(result.m_width, width);
    }
    // Keeps lines() non-empty when the layout produced no line at all.
    if (result.m_lines.isEmpty())
        result.m_lines.append({text, result.m_naturalWidth});
    return result;
}
