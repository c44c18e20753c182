/*
 * Hands QML the Settings object held by AppState, and marks it C++-owned so the engine never
 * deletes it.
 */
#include "SettingsSingleton.h"

#include "state/AppState.h"

Settings *SettingsSingleton::create(QQmlEngine *, QJSEngine *)
{
    Settings *settings = &AppState::instance().settings();
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}
