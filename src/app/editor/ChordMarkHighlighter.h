#pragma once

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;

// Draws the chord marks of a raw chord-marked text bold in the theme's chord
// pair, brackets included, as the user types. Marks are found line by line
// (a mark never spans a line break), so a keystroke rehighlights only its
// own line.
//
// The formats are the document's additional formats: they colour the text
// as shown and never enter the text, the undo history or the clipboard.
class ChordMarkHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Light-blue accent on itself at 20 % in the dark theme; blue 800 on
    // blue 500 at 15 % in the light one.
    static constexpr QRgb kDarkText = 0xFF40C4FF;
    static constexpr QRgb kDarkBackground = 0x3340C4FF;
    static constexpr QRgb kLightText = 0xFF1565C0;
    static constexpr QRgb kLightBackground = 0x262196F3;

    // Highlights the text the document holds at once (a bare
    // QSyntaxHighlighter waits for the next turn of the event loop).
    ChordMarkHighlighter(QTextDocument *document, bool dark);

    bool isDark() const { return m_dark; }
    // Recolours every mark at once.
    void setDark(bool dark);

    // What a chord mark is drawn with in the given theme.
    static QTextCharFormat markFormat(bool dark);

protected:
    void highlightBlock(const QString &text) override;

private:
    bool m_dark;
    QTextCharFormat m_format;
};
