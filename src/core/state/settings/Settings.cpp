/*
 * Keeps every user setting in a field and routes each value, whether read from the settings box or
 * passed to a setter, through take(). The decode/encode overloads translate between a field's type
 * and the box's QVariant form, where an invalid QVariant means none and deletes the key. boundsOf
 * and bounded hold the three numeric settings to their ranges. load() reads the keys in a fixed
 * order, at construction and on reload(). Each setter encodes its argument so it takes the same
 * path as a stored value before it is written.
 */
#include "Settings.h"

#include "BuiltInFonts.h"
#include "CoreLogging.h"
#include "SettingsBox.h"
#include "data/box_store/BoxError.h"

#include <algorithm>
#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// What the box holds for each kind of setting, both ways. decode() is false
// when the box holds another type; encode() gives an invalid QVariant for
// none, which deletes the key.
bool decode(const QVariant &stored, bool &out)
{
    // Only a stored bool is accepted; an int or the text "true" fails, and take() then keeps the
    // current value.
    if (stored.metaType() != QMetaType::fromType<bool>())
        return false;
    out = stored.toBool();
    return true;
}

bool decode(const QVariant &stored, double &out)
{
    if (!SettingsBox::isDouble(stored))
        return false;
    out = stored.toDouble();
    return true;
}

// An invalid QVariant is the encoding of "off", so it succeeds and clears the value; any valid
// value that is not a double fails.
bool decode(const QVariant &stored, std::optional<double> &out)
{
    if (!stored.isValid()) {
        out.reset();
        return true;
    }
    double seconds = 0.0;
    if (!decode(stored, seconds))
        return false;
    out = seconds;
    return true;
}

bool decode(const QVariant &stored, QString &out)
{
    // No value means no family chosen: both a deleted key and resetFontFamily() end up here as the
    // empty string.
    if (!stored.isValid()) {
        out.clear();
        return true;
    }
    if (stored.metaType() != QMetaType::fromType<QString>())
        return false;
    out = stored.toString();
    return true;
}

bool decode(const QVariant &stored, QStringList &out)
{
    const std::optional<QStringList> list = SettingsBox::toStringList(stored);
    if (!list)
        return false;
    out = *list;
    return true;
}

// Only "light" is light: a mode the program does not know (say, one that
// follows the system) must still give a readable screen.
bool decode(const QVariant &stored, Settings::ThemeMode &out)
{
    if (stored.metaType() != QMetaType::fromType<QString>())
        return false;
    out = stored.toString() == u"light"_s ? Settings::ThemeMode::Light : Settings::ThemeMode::Dark;
    return true;
}

bool decode(const QVariant &stored, ChordSpelling::Choice &out)
{
    if (stored.metaType() != QMetaType::fromType<QString>())
        return false;
    // A name that fromName() does not know fails, so take() warns and the current spelling stays.
    const std::optional<ChordSpelling::Choice> choice = ChordSpelling::fromName(stored.toString());
    if (!choice)
        return false;
    out = *choice;
    return true;
}

// A code the program does not know (a language a later version added)
// reads as the system's choice, which always gives a readable interface.
bool decode(const QVariant &stored, Settings::InterfaceLanguage &out)
{
    if (!stored.isValid()) {
        out = Settings::InterfaceLanguage::System;
        return true;
    }
    if (stored.metaType() != QMetaType::fromType<QString>())
        return false;
    const QString code = stored.toString();
    // For example "fr" reads as System, as does a missing key.
    out = code == u"he"_s ? Settings::InterfaceLanguage::Hebrew
        : code == u"en"_s ? Settings::InterfaceLanguage::English
                          : Settings::InterfaceLanguage::System;
    return true;
}

QVariant encode(bool value)
{
    return value;
}

QVariant encode(double value)
{
    return value;
}

QVariant encode(const std::optional<double> &seconds)
{
    // Off encodes as invalid, which take() turns into deleting the key.
    return seconds ? QVariant(*seconds) : QVariant();
}

QVariant encode(const QString &family)
{
    return family.isEmpty() ? QVariant() : QVariant(family);
}

QVariant encode(const QStringList &fonts)
{
    return fonts;
}

QVariant encode(Settings::ThemeMode mode)
{
    return mode == Settings::ThemeMode::Light ? u"light"_s : u"dark"_s;
}

QVariant encode(ChordSpelling::Choice choice)
{
    return ChordSpelling::name(choice);
}

QVariant encode(Settings::InterfaceLanguage language)
{
    switch (language) {
    case Settings::InterfaceLanguage::Hebrew:
        return u"he"_s;
    case Settings::InterfaceLanguage::English:
        return u"en"_s;
    case Settings::InterfaceLanguage::System:
        break;
    }
    return QVariant();
}

// The numeric settings' bounds. A NaN, which std::clamp lets through, gives
// the fallback.
struct Bounds
{
    double min;
    double max;
    double fallback;
};

// Only these three keys are bounded; every other key gives none and take() skips clamping. Both
// delays share the range 0 to 30.
std::optional<Bounds> boundsOf(const QString &key)
{
    if (key == SettingsBox::kFontScale)
        return Bounds{Settings::kMinFontScale, Settings::kMaxFontScale,
                      Settings::kDefaultFontScale};
    if (key == SettingsBox::kAutoAdvanceDelay)
        return Bounds{Settings::kMinDelay, Settings::kMaxDelay, Settings::kDefaultAutoAdvanceDelay};
    if (key == SettingsBox::kGlobalScrollDelay)
        return Bounds{Settings::kMinDelay, Settings::kMaxDelay, Settings::kMinDelay};
    return std::nullopt;
}

double bounded(double value, const Bounds &bounds)
{
    // For example a font scale of 2.0 gives 1.4, 0.5 gives 0.8 and NaN gives 1.0; an auto-advance
    // delay of 45 gives 30.
    return std::isnan(value) ? bounds.fallback : std::clamp(value, bounds.min, bounds.max);
}

// A delay that is not a number is no delay.
std::optional<double> bounded(std::optional<double> value, const Bounds &bounds)
{
    // A NaN turns the global delay off instead of taking a fallback; otherwise 40 gives 30 and -2
    // gives 0.
    if (!value || std::isnan(*value))
        return std::nullopt;
    return bounded(*value, bounds);
}

// Pass-through for non-numeric fields: take() calls bounded() only when boundsOf() finds bounds,
// but the call must still compile for every T.
template <typename T>
T bounded(const T &value, const Bounds &)
{
    return value;
}

} // namespace

Settings::Settings(QObject *parent)
    : QObject(parent)
{
    // Without defaults, a key absent from the box leaves the member's initial value.
    load(false);
}

void Settings::reload()
{
    // Absent keys now feed their defaults through take() as box values, so a setting the restored
    // box lacks returns to its default and signals, without a write.
    load(true);
}

template <typename T>
void Settings::take(const QString &key, const QVariant &value, T &field,
                    void (Settings::*changed)(), Origin origin)
{
    // Decoding into a copy means a failed decode leaves the field and its watchers untouched.
    T next = field;
    if (!decode(value, next)) {
        qCWarning(lcStore) << "setting" << key << "holds a" << value.metaType().name()
                           << "value, which it cannot read; keeping" << encode(field);
        return;
    }
    // Clamping applies to box values as well as setter values, so a stored font scale of 5.0 is in
    // effect as 1.4.
    if (const std::optional<Bounds> bounds = boundsOf(key))
        next = bounded(next, *bounds);
    // Signals only on a real change, but a setter still writes below: setFontScale(2.0) while
    // already at 1.4 emits nothing and writes 1.4 again.
    if (next != field) {
        field = next;
        Q_EMIT(this->*changed)();
    }
    // Box values are never written back, so an out-of-range or wrongly typed stored value stays in
    // the box until its setter runs.
    if (origin == Origin::Box)
        return;
    // The field's value is stored, not `value`, so what is written is the clamped result.
    const QVariant stored = encode(field);
    try {
        if (stored.isValid())
            SettingsBox::write(key, stored);
        else
            SettingsBox::remove(key);
    } catch (const BoxError &e) {
        qCWarning(lcStore) << "setting" << key << "not stored:" << e.message();
        Q_EMIT writeFailed(e.message());
    }
}

void Settings::load(bool fromDefaults)
{
    // A std::exception escaping a read stops loading at that key: settings read earlier keep their
    // new values and later ones keep what they had.
    try {
        const auto read = [this, fromDefaults](const QString &key, auto &field,
                                               const auto &fallback, void (Settings::*changed)()) {
            if (const std::optional<QVariant> stored = SettingsBox::read(key))
                take(key, *stored, field, changed, Origin::Box);
            else if (fromDefaults)
                take(key, encode(fallback), field, changed, Origin::Box);
        };
        read(SettingsBox::kThemeMode, m_themeMode, ThemeMode::Dark, &Settings::themeModeChanged);
        read(SettingsBox::kFontScale, m_fontScale, kDefaultFontScale, &Settings::fontScaleChanged);
        // Before the family, which must be one of them or built in.
        read(SettingsBox::kCustomFonts, m_customFonts, QStringList(),
             &Settings::customFontsChanged);
        read(SettingsBox::kFontFamily, m_fontFamily, QString(), &Settings::fontFamilyChanged);
        // Runs after both the custom fonts and the family are read; an unavailable family is reset
        // through the setter path, which deletes the family key.
        keepFontFamilyAvailable();
        read(SettingsBox::kAutoAdvance, m_autoAdvance, false, &Settings::autoAdvanceChanged);
        read(SettingsBox::kAutoAdvanceDelay, m_autoAdvanceDelay, kDefaultAutoAdvanceDelay,
             &Settings::autoAdvanceDelayChanged);
        read(SettingsBox::kGlobalScrollDelay, m_globalScrollDelay, std::optional<double>(),
             &Settings::globalScrollDelayChanged);
        read(SettingsBox::kChordSpelling, m_chordSpelling, ChordSpelling::Choice::Sharps,
             &Settings::chordSpellingChanged);
        read(SettingsBox::kFitToScreen, m_fitToScreen, false, &Settings::fitToScreenChanged);
        read(SettingsBox::kAutomaticBackup, m_automaticBackup, true,
             &Settings::automaticBackupChanged);
        read(SettingsBox::kInterfaceLanguage, m_interfaceLanguage, InterfaceLanguage::System,
             &Settings::interfaceLanguageChanged);
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "settings not loaded:" << e.what();
    }
}

void Settings::keepFontFamilyAvailable()
{
    // An empty family means each reader's own default and always counts as available; the name
    // must match exactly.
    if (!m_fontFamily.isEmpty() && !BuiltInFonts::names().contains(m_fontFamily)
        && !m_customFonts.contains(m_fontFamily))
        resetFontFamily();
}

void Settings::setThemeMode(ThemeMode mode)
{
    take(SettingsBox::kThemeMode, encode(mode), m_themeMode, &Settings::themeModeChanged,
         Origin::Setter);
}

void Settings::toggleThemeMode()
{
    setThemeMode(isDarkThemeChosen() ? ThemeMode::Light : ThemeMode::Dark);
}

void Settings::setFontScale(double scale)
{
    take(SettingsBox::kFontScale, encode(scale), m_fontScale, &Settings::fontScaleChanged,
         Origin::Setter);
}

void Settings::resetFontScale()
{
    setFontScale(kDefaultFontScale);
}

void Settings::setFontFamily(const QString &family)
{
    take(SettingsBox::kFontFamily, encode(family), m_fontFamily, &Settings::fontFamilyChanged,
         Origin::Setter);
}

void Settings::resetFontFamily()
{
    setFontFamily(QString());
}

void Settings::setCustomFonts(const QStringList &fonts)
{
    QStringList distinct = fonts;
    // removeDuplicates() keeps the first of each name: ["A", "B", "A"] becomes ["A", "B"].
    distinct.removeDuplicates();
    take(SettingsBox::kCustomFonts, encode(distinct), m_customFonts, &Settings::customFontsChanged,
         Origin::Setter);
    // Checked after the list is written, so a family that was only in the old list falls back to
    // none in a second write.
    keepFontFamilyAvailable();
}

QStringList Settings::builtInFonts() const
{
    return BuiltInFonts::names();
}

void Settings::addCustomFont(const QString &name)
{
    if (!name.isEmpty() && !m_customFonts.contains(name))
        setCustomFonts(m_customFonts + QStringList{name});
}

void Settings::removeCustomFont(const QString &name)
{
    QStringList kept = m_customFonts;
    kept.removeAll(name);
    setCustomFonts(kept);
}

void Settings::setAutoAdvance(bool enabled)
{
    take(SettingsBox::kAutoAdvance, encode(enabled), m_autoAdvance, &Settings::autoAdvanceChanged,
         Origin::Setter);
}

void Settings::toggleAutoAdvance()
{
    setAutoAdvance(!m_autoAdvance);
}

void Settings::setAutoAdvanceDelay(double seconds)
{
    // Clamped to 0 to 30 in take(); the key is written even when the clamped value equals the
    // current one.
    take(SettingsBox::kAutoAdvanceDelay, encode(seconds), m_autoAdvanceDelay,
         &Settings::autoAdvanceDelayChanged, Origin::Setter);
}

void Settings::setGlobalScrollDelay(double seconds)
{
    // Any number turns the delay on, clamped to 0 to 30; a NaN turns it off and deletes the key.
    take(SettingsBox::kGlobalScrollDelay, encode(seconds), m_globalScrollDelay,
         &Settings::globalScrollDelayChanged, Origin::Setter);
}

void Settings::resetGlobalScrollDelay()
{
    // Passes the invalid value directly: decode() reads it as none, and encoding none deletes the
    // key.
    take(SettingsBox::kGlobalScrollDelay, QVariant(), m_globalScrollDelay,
         &Settings::globalScrollDelayChanged, Origin::Setter);
}

void Settings::setChordSpelling(ChordSpelling::Choice choice)
{
    take(SettingsBox::kChordSpelling, encode(choice), m_chordSpelling,
         &Settings::chordSpellingChanged, Origin::Setter);
}

void Settings::setFitToScreen(bool fit)
{
    take(SettingsBox::kFitToScreen, encode(fit), m_fitToScreen, &Settings::fitToScreenChanged,
         Origin::Setter);
}

void Settings::setAutomaticBackup(bool enabled)
{
    take(SettingsBox::kAutomaticBackup, encode(enabled), m_automaticBackup,
         &Settings::automaticBackupChanged, Origin::Setter);
}

void Settings::setInterfaceLanguage(InterfaceLanguage language)
{
    take(SettingsBox::kInterfaceLanguage, encode(language), m_interfaceLanguage,
         &Settings::interfaceLanguageChanged, Origin::Setter);
}
