#pragma once

#include "domain/ChordSpelling.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <optional>

// The user's settings, each one key of the box "settings" and one property
// here: screens bind to the properties, the settings screen writes them. The
// box is read once, when the object is made; a key that is absent (nothing
// written yet) leaves the default. A change sets the value first, so every
// watcher updates at once, and then writes its key straight away, on every
// call: nothing is batched and there is no save step. A failed write leaves
// the change in effect for this run and says so (writeFailed), for the user.
//
// What a damaged or foreign box does: a stored value of the wrong type leaves
// the default in effect and stays in the box until that setting is written;
// a number out of bounds is held to them in effect but stays stored as it is
// until then too.
//
//   AppState::instance().settings().setFontScale(1.2);
class Settings : public QObject
{
    Q_OBJECT
    /// Light or dark ("themeMode"): dark unless the user chose light.
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
    /// True while the chosen theme mode is dark (what Theme.isDark shows).
    Q_PROPERTY(bool darkThemeChosen READ isDarkThemeChosen NOTIFY themeModeChanged)
    /// The text scale of the whole interface ("fontScale"), 0.8 to 1.4.
    /// Resetting stores 1.0.
    Q_PROPERTY(double fontScale READ fontScale WRITE setFontScale RESET resetFontScale NOTIFY
                   fontScaleChanged)
    /// The family of song text ("fontFamily"), or "" for each reader's own
    /// default; "" (or a reset) deletes the key. A name is stored as given.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily RESET resetFontFamily NOTIFY
                   fontFamilyChanged)
    /// The font families the user added ("customFonts"), in the order added,
    /// never twice.
    Q_PROPERTY(
        QStringList customFonts READ customFonts WRITE setCustomFonts NOTIFY customFontsChanged)
    /// The families offered for song text without the user adding any.
    Q_PROPERTY(QStringList builtInFonts READ builtInFonts CONSTANT)
    /// Whether the stage view moves on to the next song by itself ("autoAdvance").
    Q_PROPERTY(bool autoAdvance READ autoAdvance WRITE setAutoAdvance NOTIFY autoAdvanceChanged)
    /// Seconds the stage view waits at the end of a song before the next
    /// ("autoAdvanceDelay"), 0 to 30.
    Q_PROPERTY(double autoAdvanceDelay READ autoAdvanceDelay WRITE setAutoAdvanceDelay NOTIFY
                   autoAdvanceDelayChanged)
    /// Whether a global start delay is set (see globalScrollDelay).
    Q_PROPERTY(bool hasGlobalScrollDelay READ hasGlobalScrollDelay NOTIFY globalScrollDelayChanged)
    /// Seconds before auto-scroll starts, in place of the stage view's own
    /// delay ("globalScrollDelay"), 0 to 30; 0 while off. Writing a number
    /// turns it on; a reset turns it off and deletes the key.
    Q_PROPERTY(double globalScrollDelay READ globalScrollDelay WRITE setGlobalScrollDelay RESET
                   resetGlobalScrollDelay NOTIFY globalScrollDelayChanged)

    /// How transposed chords are written ("chordSpelling": "sharps", the
    /// default, "flats" or "key"); a stored name the program does not know
    /// leaves sharps in effect.
    Q_PROPERTY(ChordSpelling::Choice chordSpelling READ chordSpelling WRITE setChordSpelling NOTIFY
                   chordSpellingChanged)

    /// Whether the stage views draw each song as large as fits the screen
    /// ("fitToScreen"), off by default.
    Q_PROPERTY(bool fitToScreen READ fitToScreen WRITE setFitToScreen NOTIFY fitToScreenChanged)
    /// Whether a backup of the library is made by itself at start, at most
    /// once a day ("automaticBackup"), on by default.
    Q_PROPERTY(bool automaticBackup READ automaticBackup WRITE setAutomaticBackup NOTIFY
                   automaticBackupChanged)
    /// The language of the interface ("interfaceLanguage": "he" or "en"):
    /// System (no key) follows the system's locale. A stored code the
    /// program does not know leaves System in effect.
    Q_PROPERTY(InterfaceLanguage interfaceLanguage READ interfaceLanguage WRITE setInterfaceLanguage
                   NOTIFY interfaceLanguageChanged)

public:
    enum class ThemeMode { Light, Dark };
    Q_ENUM(ThemeMode)
    enum class InterfaceLanguage { System, Hebrew, English };
    Q_ENUM(InterfaceLanguage)

    static constexpr double kMinFontScale = 0.8;
    static constexpr double kMaxFontScale = 1.4;
    static constexpr double kDefaultFontScale = 1.0;
    static constexpr double kMinDelay = 0.0;
    static constexpr double kMaxDelay = 30.0;
    static constexpr double kDefaultAutoAdvanceDelay = 3.0;

    // Reads every setting from the box (opening it if need be). A box that
    // cannot be opened leaves every default, with a warning.
    explicit Settings(QObject *parent = nullptr);

    // Reads every setting from the box again (after a restore replaced it):
    // a key that is now absent returns its setting to the default. Watchers
    // hear of the settings that changed; nothing is written.
    void reload();

    ThemeMode themeMode() const { return m_themeMode; }
    void setThemeMode(ThemeMode mode);
    bool isDarkThemeChosen() const { return m_themeMode == ThemeMode::Dark; }
    // Light from dark, dark from light; writes "light" or "dark".
    Q_INVOKABLE void toggleThemeMode();

    double fontScale() const { return m_fontScale; }
    void setFontScale(double scale);
    void resetFontScale();

    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    void resetFontFamily();

    QStringList customFonts() const { return m_customFonts; }
    QStringList builtInFonts() const;
    // Later repeats of a name are dropped; a chosen family that is no longer
    // available (built in or custom) falls back to none.
    void setCustomFonts(const QStringList &fonts);
    // An empty name, or one already in the list (exact match), changes and
    // writes nothing; a built-in name is still accepted.
    Q_INVOKABLE void addCustomFont(const QString &name);
    // Writes the whole list, also when nothing was removed; when the removed
    // font was the chosen family, the family falls back to none.
    Q_INVOKABLE void removeCustomFont(const QString &name);

    bool autoAdvance() const { return m_autoAdvance; }
    void setAutoAdvance(bool enabled);
    Q_INVOKABLE void toggleAutoAdvance();

    double autoAdvanceDelay() const { return m_autoAdvanceDelay; }
    void setAutoAdvanceDelay(double seconds);

    bool hasGlobalScrollDelay() const { return m_globalScrollDelay.has_value(); }
    double globalScrollDelay() const { return m_globalScrollDelay.value_or(0.0); }
    void setGlobalScrollDelay(double seconds);
    void resetGlobalScrollDelay();

    ChordSpelling::Choice chordSpelling() const { return m_chordSpelling; }
    void setChordSpelling(ChordSpelling::Choice choice);

    bool fitToScreen() const { return m_fitToScreen; }
    void setFitToScreen(bool fit);
    Q_INVOKABLE void toggleFitToScreen() { setFitToScreen(!m_fitToScreen); }

    bool automaticBackup() const { return m_automaticBackup; }
    void setAutomaticBackup(bool enabled);

    InterfaceLanguage interfaceLanguage() const { return m_interfaceLanguage; }
    // System deletes the key.
    void setInterfaceLanguage(InterfaceLanguage language);

Q_SIGNALS:
    void themeModeChanged();
    void fontScaleChanged();
    void fontFamilyChanged();
    void customFontsChanged();
    void autoAdvanceChanged();
    void autoAdvanceDelayChanged();
    void globalScrollDelayChanged();
    void chordSpellingChanged();
    void fitToScreenChanged();
    void automaticBackupChanged();
    void interfaceLanguageChanged();
    // A change is in effect but the store refused it: it lasts for this run
    // only. `reason` is the store's description.
    void writeFailed(const QString &reason);

private:
    enum class Origin { Box, Setter };

    // The one way a value enters a setting, from the box at start or from a
    // setter: `value` is in the box's encoding (invalid for none), so what is
    // in effect is always what the next start will read. A value of another
    // type leaves the setting as it is; a number is held to its bounds;
    // watchers hear of a real change only. A setter's value is then written,
    // or its key deleted for none; a start never writes.
    template <typename T>
    void take(const QString &key, const QVariant &value, T &field, void (Settings::*changed)(),
              Origin origin);

    // `fromDefaults`: an absent key gives its default rather than leaving
    // the value in effect.
    void load(bool fromDefaults);
    // The chosen family falls back to none when it is neither built in nor
    // among the custom fonts.
    void keepFontFamilyAvailable();

    ThemeMode m_themeMode = ThemeMode::Dark;
    double m_fontScale = kDefaultFontScale;
    QString m_fontFamily;
    QStringList m_customFonts;
    bool m_autoAdvance = false;
    double m_autoAdvanceDelay = kDefaultAutoAdvanceDelay;
    ChordSpelling::Choice m_chordSpelling = ChordSpelling::Choice::Sharps;
    bool m_fitToScreen = false;
    bool m_automaticBackup = true;
    InterfaceLanguage m_interfaceLanguage = InterfaceLanguage::System;
    std::optional<double> m_globalScrollDelay;
};
