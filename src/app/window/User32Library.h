#pragma once

#include "User32Api.h"

#include <QLibrary>

// The real "user32.dll". Each function is looked up by name the first time it
// is needed and then kept. On a system without the library (anything but
// Windows) the first call throws; nothing else depends on these functions.
class User32Library final : public User32Api
{
public:
    User32Library();

    qint32 getWindowLongW(quintptr hwnd, qint32 index) override;
    qint32 setWindowLongW(quintptr hwnd, qint32 index, qint32 newValue) override;
    qint32 getSystemMetrics(qint32 index) override;
    qint32 setWindowPos(quintptr hwnd, quintptr insertAfter, qint32 x, qint32 y, qint32 cx,
                        qint32 cy, quint32 flags) override;
    qint32 showWindow(quintptr hwnd, qint32 showCommand) override;

private:
    QFunctionPointer resolve(QFunctionPointer &slot, const char *name);

    QLibrary m_library;
    QFunctionPointer m_getWindowLongW = nullptr;
    QFunctionPointer m_setWindowLongW = nullptr;
    QFunctionPointer m_getSystemMetrics = nullptr;
    QFunctionPointer m_setWindowPos = nullptr;
    QFunctionPointer m_showWindow = nullptr;
};
