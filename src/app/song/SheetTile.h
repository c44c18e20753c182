#pragma once

#include <QQuickPaintedItem>

class ChordSheetItem;

// One horizontal band of a song view's sheet, drawn into its own texture.
// A long song at a performance font size is taller than a GPU texture may
// be; bands keep every texture small and let a colour change repaint
// them one by one.
class SheetTile : public QQuickPaintedItem
{
    Q_OBJECT

public:
    SheetTile(ChordSheetItem *renderer, QQuickItem *parent);

    // The band's top in sheet coordinates.
    void setSheetTop(qreal top) { m_sheetTop = top; }
    qreal sheetTop() const { return m_sheetTop; }

    void paint(QPainter *painter) override;

private:
    ChordSheetItem *m_renderer;
    qreal m_sheetTop = 0;
};
