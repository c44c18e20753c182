#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class Box;

// The box "settings": plain values under the setting names below. A key is
// absent until its setting is first written.
class SettingsBox
{
public:
    static inline const QString kName = QStringLiteral("settings");
    static inline const QString kThemeMode = QStringLiteral("themeMode");
    static inline const QString kFontScale = QStringLiteral("fontScale");
    static inline const QString kFontFamily = QStringLiteral("fontFamily");
    static inline const QString kCustomFonts = QStringLiteral("customFonts");
    static inline const QString kAutoAdvance = QStringLiteral("autoAdvance");
    static inline const QString kAutoAdvanceDelay = QStringLiteral("autoAdvanceDelay");
    static inline const QString kGlobalScrollDelay = QStringLiteral("globalScrollDelay");
    static inline const QString kChordSpelling = QStringLiteral("chordSpelling");
    static inline const QString kFitToScreen = QStringLiteral("fitToScreen");
    static inline const QString kAutomaticBackup = QStringLiteral("automaticBackup");
    static inline const QString kInterfaceLanguage = QStringLiteral("interfaceLanguage");

    // The box if the store has it open, otherwise opened now; after all
    // boxes were closed (a restore) it opens again transparently. Throws
    // BoxError.
    static std::shared_ptr<Box> open();

    // The stored value, or none when the key is absent.
    static std::optional<QVariant> read(const QString &key);
    // Throw BoxError when the store refuses.
    static void write(const QString &key, const QVariant &value);
    static void remove(const QString &key);

    // A stored list as texts; none when any element is not a text.
    static std::optional<QStringList> toStringList(const QVariant &value);
    static bool isDouble(const QVariant &value);
};
