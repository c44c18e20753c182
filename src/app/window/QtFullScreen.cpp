/*
 * Switches the window between full screen and maximised, recording the state itself.
 */
#include "QtFullScreen.h"

QtFullScreen::QtFullScreen(QWindow *window)
    : m_window(window)
{
}

void QtFullScreen::enter()
{
    if (!m_window)
        return;
    m_window->showFullScreen();
    m_fullScreen = true;
}

void QtFullScreen::leave()
{
    if (!m_window)
        return;
    m_window->showMaximized();
    m_fullScreen = false;
}
