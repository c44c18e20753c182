#pragma once

#include <QObject>
#include <QStringList>

class FontFamilyNotifier;
class ProviderContainer;

// The font families the user added, "customFonts", in the order added and
// never twice.
class CustomFontsNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList fonts READ fonts NOTIFY changed)

public:
    explicit CustomFontsNotifier(ProviderContainer &container);

    QStringList fonts() const { return m_fonts; }
    // A name already in the list (exact match) changes and writes nothing.
    Q_INVOKABLE void addFont(const QString &name);
    // Writes the whole list, also when nothing was removed.
    Q_INVOKABLE void removeFont(const QString &name);
    // Removes a font the song text may be using: the chosen family falls
    // back to none when it was that font.
    void removeFontAndRevalidate(const QString &name, FontFamilyNotifier &family);
    void load();

Q_SIGNALS:
    void changed();

private:
    void set(const QStringList &fonts);

    QStringList m_fonts;
};
