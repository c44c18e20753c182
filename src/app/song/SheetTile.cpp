/*
 * Paints one band of its ChordSheetItem's sheet. The painter is shifted up by the band's top and
 * the band's rectangle is given in sheet coordinates, so the band's slice lands at the tile's
 * origin.
 */
#include "SheetTile.h"

#include "ChordSheetItem.h"
#include "ChordSheetPainter.h"

#include <QPainter>

SheetTile::SheetTile(ChordSheetItem *renderer, QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_renderer(renderer)
{
    setAntialiasing(true);
}

void SheetTile::paint(QPainter *painter)
{
    painter->translate(0, -m_sheetTop);
    ChordSheetPainter::paint(*painter, m_renderer->sheet(), m_renderer->textColor(),
                             m_renderer->chordColor(), QRectF(0, m_sheetTop, width(), height()));
}
