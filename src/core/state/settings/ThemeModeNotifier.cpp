/*
 * Holds a theme mode read from the same "themeMode" key as Settings. load() maps the stored text
 * to Light only for "light", set() emits changed only on a real change, and toggle() flips the
 * mode before writing the new text.
 */
#include "ThemeModeNotifier.h"

#include "CoreLogging.h"
#include "SettingsBox.h"

#include <exception>

using namespace Qt::StringLiterals;

ThemeModeNotifier::ThemeModeNotifier(ProviderContainer &)
{
    load();
}

void ThemeModeNotifier::load()
{
    try {
        const std::optional<QVariant> stored = SettingsBox::read(SettingsBox::kThemeMode);
        // No stored value gives dark, even when the current mode is light.
        if (!stored) {
            set(ThemeMode::Dark);
            return;
        }
        // Any non-text value is ignored, keeping the mode as it was.
        if (stored->metaType() != QMetaType::fromType<QString>()) {
            qCWarning(lcStore) << "themeMode is not a text; keeping" << m_mode;
            return;
        }
        set(stored->toString() == u"light"_s ? ThemeMode::Light : ThemeMode::Dark);
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "themeMode not loaded:" << e.what();
    }
}

void ThemeModeNotifier::set(ThemeMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT changed();
}

void ThemeModeNotifier::toggle()
{
    set(m_mode == ThemeMode::Dark ? ThemeMode::Light : ThemeMode::Dark);
    // The text is derived from the mode after set(), so it always matches what is in effect.
    SettingsBox::write(SettingsBox::kThemeMode, isDark() ? u"dark"_s : u"light"_s);
}
