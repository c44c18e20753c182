#include "Win32FullScreen.h"

#include "User32Api.h"

Win32FullScreen::Win32FullScreen(User32Api &api, HandleProvider handle)
    : m_api(api)
    , m_handle(std::move(handle))
{
}

void Win32FullScreen::enter()
{
    const quintptr hwnd = m_handle();
    if (hwnd == 0)
        return;
    m_savedStyle = static_cast<quint32>(m_api.getWindowLongW(hwnd, User32Api::kGwlStyle));
    // Exactly WS_POPUP: caption, borders and every other bit go.
    m_api.setWindowLongW(hwnd, User32Api::kGwlStyle, static_cast<qint32>(User32Api::kWsPopup));
    const qint32 width = m_api.getSystemMetrics(User32Api::kSmCxScreen);
    const qint32 height = m_api.getSystemMetrics(User32Api::kSmCyScreen);
    m_api.setWindowPos(hwnd, User32Api::kHwndTop, 0, 0, width, height,
                       User32Api::kSwpFrameChanged | User32Api::kSwpShowWindow);
    m_fullScreen = true;
}

void Win32FullScreen::leave()
{
    const quintptr hwnd = m_handle();
    if (hwnd == 0)
        return;
    const quint32 style = m_savedStyle != 0 ? m_savedStyle : User32Api::kWsOverlappedWindow;
    m_api.setWindowLongW(hwnd, User32Api::kGwlStyle, static_cast<qint32>(style));
    // Neither SWP_NOMOVE nor SWP_NOSIZE: the restored rectangle becomes
    // 0,0,0,0 for a moment; the maximise below is what the user sees.
    m_api.setWindowPos(hwnd, User32Api::kHwndTop, 0, 0, 0, 0,
                       User32Api::kSwpNoActivate | User32Api::kSwpFrameChanged
                           | User32Api::kSwpShowWindow);
    m_api.showWindow(hwnd, User32Api::kSwMaximize);
    m_fullScreen = false;
}
