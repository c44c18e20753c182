#include "AppState.h"

#include "settings/Settings.h"

AppState::AppState() = default;

AppState::~AppState()
{
    clear();
}

AppState &AppState::instance()
{
    static AppState state;
    return state;
}

Settings &AppState::settings()
{
    if (!m_settings)
        m_settings = std::make_unique<Settings>();
    return *m_settings;
}

void AppState::clear()
{
    m_settings.reset();
}
