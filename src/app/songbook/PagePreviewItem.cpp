/*
 * Keeps the fitted page rectangle current whenever the image or the item's size changes, and
 * paints the page there over a shadow. setImage and geometryChange both go through updatePageRect;
 * paint only reads that rectangle and keeps a smoothly downscaled copy of the image cached between
 * paints.
 */
#include "PagePreviewItem.h"

#include <QPainter>
#include <QQuickWindow>

PagePreviewItem::PagePreviewItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PagePreviewItem::setImage(const QImage &image)
{
    m_image = image;
    updatePageRect();
    update();
    Q_EMIT imageChanged();
}

void PagePreviewItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    updatePageRect();
}

void PagePreviewItem::updatePageRect()
{
    QRectF rect;
    if (!m_image.isNull() && width() > 0 && height() > 0) {
        // deviceIndependentSize divides by the image's device pixel ratio, so an image 300 pixels
        // wide at ratio 1.5 counts as 200 wide.
        const QSizeF page = m_image.deviceIndependentSize();
        // The smaller ratio makes both sides fit: a 200×300 page in a 400×400 item scales by 4/3
        // to about 267×400 and is centred about 67 from the left.
        const qreal scale = std::min(width() / page.width(), height() / page.height());
        const QSizeF shown = page * scale;
        rect =
            QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    }
    if (rect != m_pageRect) {
        m_pageRect = rect;
        Q_EMIT pageRectChanged();
    }
}

void PagePreviewItem::paint(QPainter *painter)
{
    if (m_pageRect.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A soft edge under the paper, darker than any theme's background.
    painter->fillRect(m_pageRect.translated(2, 3), QColor(0, 0, 0, 60));
    painter->fillRect(m_pageRect, Qt::white);
    // Scaled down once per size with a proper filter: a page drawn for a
    // large pane and shown small would otherwise lose its thin lines.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (m_pageRect.size() * ratio).toSize();
    // cacheKey changes when a new image is set, so the copy is rebuilt for a new page or a new
    // size, not on every repaint.
    if (m_scaled.size() != pixels || m_scaledFrom != m_image.cacheKey()) {
        m_scaled = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledFrom = m_image.cacheKey();
    }
    painter->drawImage(m_pageRect, m_scaled);
    painter->setPen(QPen(QColor(0, 0, 0, 70), 1));
    painter->drawRect(m_pageRect.adjusted(0.5, 0.5, -0.5, -0.5));
}
