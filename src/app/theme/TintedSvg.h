#pragma once

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QUrl>

// An SVG drawn in one colour (QML `TintedSvg`): every pixel the drawing
// covers takes `color`, its own alpha kept, so one-colour icons follow the
// theme. The drawing fills the item; its implicit size is left to the user
// of the item.
//
// The drawing is rendered at the item's size in device pixels and kept
// until the source or the size changes; a colour change only tints it
// again, which is what the theme's animated switch does on every frame.
class TintedSvg : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The SVG file: a file or "qrc:" URL.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    /// The colour of everything the drawing covers.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit TintedSvg(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

    // The SVG at `file` rendered into `pixels`, untinted; a null image when
    // it cannot be read.
    static QImage render(const QString &file, const QSize &pixels);
    // `drawing` with every covered pixel in `color`, coverage kept.
    static QImage tint(const QImage &drawing, const QColor &color);

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    QUrl m_source;
    QColor m_color = Qt::black;
    QImage m_drawing; // untinted, at the size it was last painted
    bool m_drawingStale = true;
};
