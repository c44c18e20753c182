#pragma once

#include "ChordSheetLayout.h"
#include "TunevaultColors.h"

#include <QColor>
#include <QList>
#include <QQuickItem>

class SheetTile;

// A chord-marked song drawn as a chord sheet: chords in bold over the
// syllables they fall on, section titles, blank-line gaps, long lines
// flowing on in further rows (see ChordSheetLayout for every rule). It keeps
// no state of its own: any change of text, size, font or width lays the
// sheet out again. It does not scroll; callers put it in their own
// scrolling area.
//
// Sizing: implicitWidth is the sheet's width with no line wrapped, and
// implicitHeight the sheet's height at the item's current width. A caller
// that centres the sheet sets `width: Math.min(parent.width, implicitWidth)`;
// when the item is wider than its sheet, the sheet sits at its right (start)
// edge.
//
// Colours are properties rather than read from the theme so the same item
// draws for print previews; screens bind them to Theme. Without a binding,
// chords are amber, as for a theme without chord colour.
class ChordSheetItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /// Semitones applied for display only; 0 shows the text as stored.
    Q_PROPERTY(
        int transposeSteps READ transposeSteps WRITE setTransposeSteps NOTIFY transposeStepsChanged)
    /// How transposed chords are written (bind to Settings.chordSpelling).
    Q_PROPERTY(ChordSpelling::Choice chordSpelling READ chordSpelling WRITE setChordSpelling NOTIFY
                   chordSpellingChanged)
    /// The key the text is written in, for spelling by key.
    Q_PROPERTY(QString songKey READ songKey WRITE setSongKey NOTIFY songKeyChanged)
    /// Lyrics without chords, for singers.
    Q_PROPERTY(bool lyricsOnly READ lyricsOnly WRITE setLyricsOnly NOTIFY lyricsOnlyChanged)
    /// The lyric size in logical pixels, before the text scale.
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(
        qreal chordFontSize READ chordFontSize WRITE setChordFontSize NOTIFY chordFontSizeChanged)
    /// Empty means the interface font.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    /// The application's text scale (bind to Theme.textScale).
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(QColor chordColor READ chordColor WRITE setChordColor NOTIFY chordColorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    /// The drawn sheet's width (column plus inset), at most the item's width.
    Q_PROPERTY(qreal sheetWidth READ sheetWidth NOTIFY sheetChanged)

public:
    explicit ChordSheetItem(QQuickItem *parent = nullptr);
    ~ChordSheetItem() override;

    QString text() const { return m_options.text; }
    void setText(const QString &text);
    int transposeSteps() const { return m_options.transposeSteps; }
    void setTransposeSteps(int steps);
    ChordSpelling::Choice chordSpelling() const { return m_options.spelling; }
    void setChordSpelling(ChordSpelling::Choice choice);
    QString songKey() const { return m_options.key; }
    void setSongKey(const QString &key);
    bool lyricsOnly() const { return m_options.lyricsOnly; }
    void setLyricsOnly(bool lyricsOnly);
    qreal fontSize() const { return m_options.fontSize; }
    void setFontSize(qreal size);
    qreal chordFontSize() const { return m_options.chordFontSize; }
    void setChordFontSize(qreal size);
    QString fontFamily() const { return m_options.fontFamily; }
    void setFontFamily(const QString &family);
    qreal textScale() const { return m_options.textScale; }
    void setTextScale(qreal scale);
    QColor chordColor() const { return m_chordColor; }
    void setChordColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    qreal sheetWidth() const { return m_sheet.size().width(); }
    const ChordSheetLayout &sheet() const { return m_sheet; }

    // Band height of the tiles the sheet is drawn in.
    static constexpr qreal kTileHeight = 1024;

Q_SIGNALS:
    void textChanged();
    void transposeStepsChanged();
    void chordSpellingChanged();
    void songKeyChanged();
    void lyricsOnlyChanged();
    void fontSizeChanged();
    void chordFontSizeChanged();
    void fontFamilyChanged();
    void textScaleChanged();
    void chordColorChanged();
    void textColorChanged();
    void sheetChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();
    void placeTiles();
    void repaintTiles();

    ChordSheetLayout::Options m_options;
    ChordSheetLayout m_sheet;
    // The lines of the last layout: an edit lays out only the lines it
    // changed.
    ChordLineCache m_lineCache;
    QColor m_chordColor = QColor::fromRgba(TunevaultColors::kFallbackChordColor);
    QColor m_textColor = Qt::black;
    QList<SheetTile *> m_tiles;
};
