/*
 * Calls five user32 functions by looking each one up in the library on first use. Each wrapper
 * asks resolve() for its cached pointer and casts it to the matching Windows signature. It turns
 * the integer handles of User32Api back into pointers before the call. A name that cannot be found
 * throws std::runtime_error, which callers such as WindowControl catch and log.
 */
#include "User32Library.h"

#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

// WINAPI is __stdcall on 32-bit Windows and the only convention elsewhere.
#if defined(Q_OS_WIN) && defined(Q_PROCESSOR_X86_32)
#define TUNEVAULT_WINAPI __stdcall
#else
#define TUNEVAULT_WINAPI
#endif

namespace {
// The handle types of the Windows signatures: HWND is a pointer, LONG and
// int are 32 bits, UINT is unsigned 32 bits, BOOL is int.
using Hwnd = void *;
using GetWindowLongWFn = qint32(TUNEVAULT_WINAPI *)(Hwnd, qint32);
using SetWindowLongWFn = qint32(TUNEVAULT_WINAPI *)(Hwnd, qint32, qint32);
using GetSystemMetricsFn = qint32(TUNEVAULT_WINAPI *)(qint32);
using SetWindowPosFn = qint32(TUNEVAULT_WINAPI *)(Hwnd, Hwnd, qint32, qint32, qint32, qint32,
                                                  quint32);
using ShowWindowFn = qint32(TUNEVAULT_WINAPI *)(Hwnd, qint32);

Hwnd toHwnd(quintptr h)
{
    // Handles cross the User32Api interface as integers so that fakes need no Windows types.
    // kHwndTop, which is 0, becomes a null pointer here.
    return reinterpret_cast<Hwnd>(h);
}
} // namespace

User32Library::User32Library()
    : m_library(u"user32"_s)
{
}

QFunctionPointer User32Library::resolve(QFunctionPointer &slot, const char *name)
{
    // The slot is filled only on success. After a failed lookup it stays null, so the next call
    // tries the lookup again.
    if (!slot) {
        slot = m_library.resolve(name);
        if (!slot)
            throw std::runtime_error(std::string("user32.dll: cannot find ") + name);
    }
    return slot;
}

qint32 User32Library::getWindowLongW(quintptr hwnd, qint32 index)
{
    // The cast is only sound because GetWindowLongWFn matches the real export's arguments and
    // calling convention.
    auto fn = reinterpret_cast<GetWindowLongWFn>(resolve(m_getWindowLongW, "GetWindowLongW"));
    return fn(toHwnd(hwnd), index);
}

qint32 User32Library::setWindowLongW(quintptr hwnd, qint32 index, qint32 newValue)
{
    auto fn = reinterpret_cast<SetWindowLongWFn>(resolve(m_setWindowLongW, "SetWindowLongW"));
    return fn(toHwnd(hwnd), index, newValue);
}

qint32 User32Library::getSystemMetrics(qint32 index)
{
    auto fn = reinterpret_cast<GetSystemMetricsFn>(resolve(m_getSystemMetrics, "GetSystemMetrics"));
    return fn(index);
}

qint32 User32Library::setWindowPos(quintptr hwnd, quintptr insertAfter, qint32 x, qint32 y,
                                   qint32 cx, qint32 cy, quint32 flags)
{
    auto fn = reinterpret_cast<SetWindowPosFn>(resolve(m_setWindowPos, "SetWindowPos"));
    return fn(toHwnd(hwnd), toHwnd(insertAfter), x, y, cx, cy, flags);
}

qint32 User32Library::showWindow(quintptr hwnd, qint32 showCommand)
{
    auto fn = reinterpret_cast<ShowWindowFn>(resolve(m_showWindow, "ShowWindow"));
    return fn(toHwnd(hwnd), showCommand);
}
