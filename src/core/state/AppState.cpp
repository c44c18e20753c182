#include "AppState.h"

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

void AppState::clear()
{
}
