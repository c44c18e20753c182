#pragma once

#include "FullScreenBackend.h"

#include <QtGlobal>

#include <functional>

class User32Api;

// Full screen made with the window-style functions of user32: the style is
// replaced by a bare pop-up and the window stretched over the primary screen;
// leaving restores the saved style and maximises. Acting on the handle the
// provider returns keeps it on our own top-level window, never on whatever
// window happens to be in the foreground.
class Win32FullScreen final : public FullScreenBackend
{
public:
    using HandleProvider = std::function<quintptr()>;

    Win32FullScreen(User32Api &api, HandleProvider handle);

    // Both do nothing, and leave the flag alone, when the handle is 0.
    void enter() override;
    void leave() override;
    bool isFullScreen() const override { return m_fullScreen; }

    // The style read when full screen was last entered; 0 until then.
    quint32 savedStyle() const { return m_savedStyle; }

private:
    User32Api &m_api;
    HandleProvider m_handle;
    bool m_fullScreen = false;
    quint32 m_savedStyle = 0;
};
