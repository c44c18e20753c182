#pragma once

#include "FullScreenBackend.h"

#include <QPointer>
#include <QWindow>

// Full screen through Qt's own window states, for every system but Windows:
// full screen on enter, maximised on leave (as the Windows path ends).
class QtFullScreen final : public FullScreenBackend
{
public:
    explicit QtFullScreen(QWindow *window);

    void enter() override;
    void leave() override;
    bool isFullScreen() const override { return m_fullScreen; }

private:
    QPointer<QWindow> m_window;
    bool m_fullScreen = false;
};
