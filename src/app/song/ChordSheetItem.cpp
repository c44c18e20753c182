/*
 * Draws a chord sheet through a stack of SheetTile children, one per kTileHeight band. A change to
 * any layout option, or to an explicit width, runs relayout: a ChordSheetLayout pass, then the
 * implicit size, tile placement and a repaint. Colour changes only repaint. Before QML completes
 * the component, relayout does nothing, and componentComplete runs the one deferred layout.
 */
#include "ChordSheetItem.h"

#include "SheetTile.h"

#include <QtMath>

#include <algorithm>

ChordSheetItem::ChordSheetItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Runs only if relayout's completeness check already passes here; otherwise componentComplete
    // does the first layout.
    relayout();
}

ChordSheetItem::~ChordSheetItem() = default;

// Each layout setter returns on an unchanged value before any layout or signal, and lays out
// before emitting, so notify handlers already read the new sheet.
void ChordSheetItem::setText(const QString &text)
{
    if (text == m_options.text)
        return;
    m_options.text = text;
    relayout();
    Q_EMIT textChanged();
}

void ChordSheetItem::setTransposeSteps(int steps)
{
    if (steps == m_options.transposeSteps)
        return;
    m_options.transposeSteps = steps;
    relayout();
    Q_EMIT transposeStepsChanged();
}

void ChordSheetItem::setChordSpelling(ChordSpelling::Choice choice)
{
    if (choice == m_options.spelling)
        return;
    m_options.spelling = choice;
    relayout();
    Q_EMIT chordSpellingChanged();
}

void ChordSheetItem::setSongKey(const QString &key)
{
    if (key == m_options.key)
        return;
    m_options.key = key;
    relayout();
    Q_EMIT songKeyChanged();
}

void ChordSheetItem::setLyricsOnly(bool lyricsOnly)
{
    if (lyricsOnly == m_options.lyricsOnly)
        return;
    m_options.lyricsOnly = lyricsOnly;
    relayout();
    Q_EMIT lyricsOnlyChanged();
}

void ChordSheetItem::setFontSize(qreal size)
{
    if (qFuzzyCompare(size, m_options.fontSize))
        return;
    m_options.fontSize = size;
    relayout();
    Q_EMIT fontSizeChanged();
}

void ChordSheetItem::setChordFontSize(qreal size)
{
    if (qFuzzyCompare(size, m_options.chordFontSize))
        return;
    m_options.chordFontSize = size;
    relayout();
    Q_EMIT chordFontSizeChanged();
}

void ChordSheetItem::setFontFamily(const QString &family)
{
    if (family == m_options.fontFamily)
        return;
    m_options.fontFamily = family;
    relayout();
    Q_EMIT fontFamilyChanged();
}

void ChordSheetItem::setTextScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_options.textScale))
        return;
    m_options.textScale = scale;
    relayout();
    Q_EMIT textScaleChanged();
}

void ChordSheetItem::setChordColor(const QColor &color)
{
    if (color == m_chordColor)
        return;
    // Colours take no part in the layout, so the tiles keep their places and only paint again.
    m_chordColor = color;
    repaintTiles();
    Q_EMIT chordColorChanged();
}

void ChordSheetItem::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    repaintTiles();
    Q_EMIT textColorChanged();
}

void ChordSheetItem::componentComplete()
{
    // The base call comes first: it marks the component complete, and without that relayout would
    // still return early.
    QQuickItem::componentComplete();
    relayout();
}

void ChordSheetItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A height-only change, such as the one setImplicitSize brings to an item without its own
    // height, returns here without a layout.
    if (qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        return;
    // Without a width of its own the item takes the sheet's natural width,
    // and the layout does not depend on it; only the sheet's place does.
    if (widthValid())
        relayout();
    else
        placeTiles();
}

void ChordSheetItem::relayout()
{
    // While QML is still setting the initial properties, one layout at the
    // end is enough.
    if (!isComponentComplete())
        return;
    ChordSheetLayout::Options options = m_options;
    // An item given no width takes the sheet's natural width: the layout
    // without limit.
    if (widthValid())
        options.width = width();
    m_sheet = ChordSheetLayout::layout(options, &m_lineCache);
    setImplicitSize(m_sheet.naturalWidth(), m_sheet.size().height());
    // Tiles are placed before the repaint, so each one draws its new band.
    placeTiles();
    repaintTiles();
    Q_EMIT sheetChanged();
}

void ChordSheetItem::placeTiles()
{
    const QSizeF sheetSize = m_sheet.size();
    // One tile per started band, and at least one: a sheet 2500 tall needs ceil(2500 / 1024) = 3
    // tiles, and a sheet of height 0 still gets one tile of height 0.
    const auto needed =
        static_cast<qsizetype>(std::max(1.0, std::ceil(sheetSize.height() / kTileHeight)));
    while (m_tiles.size() > needed)
        delete m_tiles.takeLast();
    while (m_tiles.size() < needed)
        m_tiles.append(new SheetTile(this, this));
    // The sheet keeps to the start (right) edge of a wider item.
    const qreal left = std::max(0.0, width() - sheetSize.width());
    // An item 800 wide holding a sheet 600 wide puts every tile at x = 200; a sheet wider than the
    // item starts at 0.
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        SheetTile *tile = m_tiles.at(i);
        const qreal top = static_cast<qreal>(i) * kTileHeight;
        tile->setSheetTop(top);
        tile->setPosition(QPointF(left, top));
        // The last band is cut to what is left: for the 2500 sheet its tile is 2500 − 2048 = 452
        // tall.
        tile->setSize(QSizeF(sheetSize.width(), std::min(kTileHeight, sheetSize.height() - top)));
    }
}

void ChordSheetItem::repaintTiles()
{
    for (SheetTile *tile : std::as_const(m_tiles))
        tile->update();
}
