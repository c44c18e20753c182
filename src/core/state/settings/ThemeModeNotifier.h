#pragma once

#include <QObject>

class ProviderContainer;

// The theme mode, "themeMode" in the settings box: dark unless the user
// chose light. Any stored text other than "light" reads as dark.
class ThemeModeNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)

public:
    enum class ThemeMode { Light, Dark };
    Q_ENUM(ThemeMode)

    explicit ThemeModeNotifier(ProviderContainer &container);

    ThemeMode mode() const { return m_mode; }
    bool isDark() const { return m_mode == ThemeMode::Dark; }

    // Light from dark, dark from anything else; writes "light" or "dark".
    Q_INVOKABLE void toggle();

    // Reads the stored value again; a value of the wrong type leaves the
    // current one.
    void load();

Q_SIGNALS:
    void changed();

private:
    void set(ThemeMode mode);

    ThemeMode m_mode = ThemeMode::Dark;
};
