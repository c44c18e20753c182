/*
 * Exposes the settings notifiers held in the application's ProviderContainer to QML as one shared
 * object. It also keeps the ThemeController in step with the theme-mode and font-scale notifiers.
 * The constructor applies the stored values to the theme at once and then connects to each change.
 * instance() builds the object lazily, and create() hands that same object to QML.
 */
#include "AppSettings.h"

#include "SettingsForeign.h"
#include "state/ProviderContainer.h"
#include "theme/ThemeController.h"

#include <QCoreApplication>

AppSettings::AppSettings(ProviderContainer &container, ThemeController &theme, QObject *parent)
    : QObject(parent)
    , m_container(container)
{
    // The stored mode and scale are what the first frame shows: no animated
    // switch from the default at start-up.
    ThemeModeNotifier *mode = themeMode();
    FontScaleNotifier *scale = fontScale();
    theme.setDark(mode->isDark());
    theme.finishTransition();
    theme.setTextScale(scale->scale());
    // The theme is the context object, so these connections end when the theme is destroyed. Each
    // lambda re-reads its notifier on every change.
    connect(mode, &ThemeModeNotifier::changed, &theme, [mode, &theme] { theme.setDark(mode->isDark()); });
    connect(scale, &FontScaleNotifier::changed, &theme,
            [scale, &theme] { theme.setTextScale(scale->scale()); });
}

AppSettings *AppSettings::instance()
{
    // A function-local static is built only on the first call. Later calls, including create(),
    // return the same object, whose parent is the application object.
    static AppSettings *settings = new AppSettings(
        ProviderContainer::instance(), *ThemeController::instance(), QCoreApplication::instance());
    return settings;
}

AppSettings *AppSettings::create(QQmlEngine *, QJSEngine *)
{
    AppSettings *settings = instance();
    // CppOwnership keeps the JavaScript engine's garbage collector from deleting this shared
    // object.
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

ThemeModeNotifier *AppSettings::themeMode() const
{
    return &m_container.read<ThemeModeNotifier>();
}

FontScaleNotifier *AppSettings::fontScale() const
{
    return &m_container.read<FontScaleNotifier>();
}

FontFamilyNotifier *AppSettings::fontFamily() const
{
    return &m_container.read<FontFamilyNotifier>();
}

CustomFontsNotifier *AppSettings::customFonts() const
{
    return &m_container.read<CustomFontsNotifier>();
}

AutoAdvanceNotifier *AppSettings::autoAdvance() const
{
    return &m_container.read<AutoAdvanceNotifier>();
}

AutoAdvanceDelayNotifier *AppSettings::autoAdvanceDelay() const
{
    return &m_container.read<AutoAdvanceDelayNotifier>();
}

GlobalScrollDelayNotifier *AppSettings::globalScrollDelay() const
{
    return &m_container.read<GlobalScrollDelayNotifier>();
}
