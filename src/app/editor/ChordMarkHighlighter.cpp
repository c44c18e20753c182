#include "ChordMarkHighlighter.h"

#include "editor/ChordMarkScanner.h"

#include <QFont>

ChordMarkHighlighter::ChordMarkHighlighter(QTextDocument *document, bool dark)
    : QSyntaxHighlighter(document)
    , m_dark(dark)
    , m_format(markFormat(dark))
{
    rehighlight();
}

void ChordMarkHighlighter::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    m_format = markFormat(dark);
    rehighlight();
}

QTextCharFormat ChordMarkHighlighter::markFormat(bool dark)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(QColor::fromRgba(dark ? kDarkText : kLightText));
    format.setBackground(QColor::fromRgba(dark ? kDarkBackground : kLightBackground));
    return format;
}

void ChordMarkHighlighter::highlightBlock(const QString &text)
{
    // A block is one line of the text (the document splits at line feeds),
    // so its offsets plus the block's position are the text's offsets.
    const QList<ChordMark> marks = ChordMarkScanner::findAll(text);
    for (const ChordMark &mark : marks)
        setFormat(int(mark.start), int(mark.length()), m_format);
}
