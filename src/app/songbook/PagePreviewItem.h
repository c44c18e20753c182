#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// One page of a songbook as an image, scaled to fit the item and centred,
// on a sheet of paper with a thin edge. The image comes from the
// SongbookSession, which draws it off the interface thread; this item only
// shows it. The paper stays white in both themes: it is what prints.
class PagePreviewItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    /// The rectangle the page takes inside the item, for what is laid over it.
    Q_PROPERTY(QRectF pageRect READ pageRect NOTIFY pageRectChanged)

public:
    explicit PagePreviewItem(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QRectF pageRect() const { return m_pageRect; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void imageChanged();
    void pageRectChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updatePageRect();

    QImage m_image;
    QRectF m_pageRect;
    QImage m_scaled;
    qint64 m_scaledFrom = 0;
};
