#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// The names of the template's choices, in the order of the indexes a
// template stores (QML singleton `SongbookChoices`): page sizes,
// orientations, the places of the page number and the logo, where the
// contents go, and the font families a book can be set in. The indexes'
// meanings are the renderer's; the names are taken from it.
class SongbookChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QStringList pageSizes READ pageSizes CONSTANT)
    Q_PROPERTY(QStringList orientations READ orientations CONSTANT)
    Q_PROPERTY(QStringList positions READ positions CONSTANT)
    Q_PROPERTY(QStringList tocPositions READ tocPositions CONSTANT)
    /// The bundled family first, then the built-in ones, then the user's.
    Q_PROPERTY(QStringList fontFamilies READ fontFamilies CONSTANT)

public:
    explicit SongbookChoices(QObject *parent = nullptr);

    static QStringList pageSizes();
    static QStringList orientations();
    static QStringList positions();
    static QStringList tocPositions();
    static QStringList fontFamilies();
};
