#pragma once

#include <QtGlobal>

// The five window functions of "user32.dll" that full screen is made of, as
// an interface of our own: the real library on Windows, a recording fake in
// the tests. A window handle is a pointer-sized integer; 0 is "no window".
class User32Api
{
public:
    // Values exactly as Windows defines them.
    static constexpr qint32 kGwlStyle = -16;
    static constexpr quint32 kWsPopup = 0x80000000u;
    static constexpr quint32 kWsOverlappedWindow = 0x00CF0000u;
    static constexpr qint32 kSmCxScreen = 0;
    static constexpr qint32 kSmCyScreen = 1;
    static constexpr quintptr kHwndTop = 0;
    static constexpr quint32 kSwpNoActivate = 0x0010u;
    static constexpr quint32 kSwpFrameChanged = 0x0020u;
    static constexpr quint32 kSwpShowWindow = 0x0040u;
    static constexpr qint32 kSwMaximize = 3;

    virtual ~User32Api();

    virtual qint32 getWindowLongW(quintptr hwnd, qint32 index) = 0;
    virtual qint32 setWindowLongW(quintptr hwnd, qint32 index, qint32 newValue) = 0;
    virtual qint32 getSystemMetrics(qint32 index) = 0;
    virtual qint32 setWindowPos(quintptr hwnd, quintptr insertAfter, qint32 x, qint32 y, qint32 cx,
                                qint32 cy, quint32 flags) = 0;
    virtual qint32 showWindow(quintptr hwnd, qint32 showCommand) = 0;
};
