#include "AppState.h"

#include "library/SongLibrary.h"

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

SongLibrary &AppState::library()
{
    if (!m_library)
        m_library = std::make_unique<SongLibrary>();
    return *m_library;
}

void AppState::clear()
{
    m_library.reset();
}
