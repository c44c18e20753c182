#pragma once

#include <memory>

class Settings;

// The state the whole program shares, one object per kind, each created the
// first time it is asked for and kept until the end (or until clear(), which
// tests use to start afresh). Screens never hold their own copies: the
// library screen, the editor and a stage view watch the same objects, so a
// save anywhere reaches every screen through the objects' signals.
//
//   AppState::instance().library().saveSong(song);
class AppState
{
public:
    AppState();
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // The state of the running program.
    static AppState &instance();

    // The user's settings, read from the box "settings" on first use.
    Settings &settings();

    // Drops every state object; the next read creates it again from the store.
    void clear();

private:
    std::unique_ptr<Settings> m_settings;
};
