/*
 * Draws an SVG file as a single colour inside the QML scene. A new source marks the cached drawing
 * stale and asks for a repaint. paint() then renders the file through render() at the item's
 * device-pixel size and caches the result. On every paint, tint() recolours a copy of that cache,
 * so a colour change never reads the file again.
 */
#include "TintedSvg.h"

#include <QPainter>
#include <QQmlFile>
#include <QQuickWindow>
#include <QSvgRenderer>

TintedSvg::TintedSvg(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // A new size is drawn anew (paint() sees the size change), not stretched.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void TintedSvg::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_drawingStale = true;
    Q_EMIT sourceChanged();
    update();
}

void TintedSvg::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void TintedSvg::paint(QPainter *painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Logical size times the screen's pixel ratio, e.g. a 24×24 item at ratio 2 becomes 48×48
    // image pixels, so the drawing stays sharp on dense screens.
    const QSize pixels = (size() * ratio).toSize();
    // A change of ratio, e.g. a move to another screen, also changes `pixels` and forces a new
    // render.
    if (m_drawingStale || m_drawing.size() != pixels) {
        m_drawing = render(QQmlFile::urlToLocalFileOrQrc(m_source), pixels);
        m_drawingStale = false;
        // An empty source or an empty size gives a null image on purpose, so only a file that
        // fails to load is warned about.
        if (m_drawing.isNull() && !m_source.isEmpty() && !pixels.isEmpty())
            qWarning("TintedSvg: cannot draw %s", qPrintable(m_source.toString()));
    }
    if (m_drawing.isNull())
        return;
    painter->drawImage(QRectF(QPointF(0, 0), size()), tint(m_drawing, m_color));
}

QImage TintedSvg::render(const QString &file, const QSize &pixels)
{
    if (file.isEmpty() || pixels.isEmpty())
        return {};
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so areas the SVG leaves untouched keep alpha 0 and stay
    // uncovered after tinting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage TintedSvg::tint(const QImage &drawing, const QColor &color)
{
    QImage tinted = drawing;
    QPainter painter(&tinted);
    // SourceIn keeps the colour only where the drawing has alpha, scaled by that alpha. The
    // colour's own alpha multiplies in as well.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    return tinted;
}
