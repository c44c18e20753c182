#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Whether a font family is installed (QML singleton `InstalledFonts`). The
// song font's list offers families by name, installed or not; a name the
// system lacks is drawn in the interface font rather than in whatever the
// system substitutes, which can be a font of symbols.
class InstalledFonts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit InstalledFonts(QObject *parent = nullptr);

    Q_INVOKABLE static bool has(const QString &family);
};
