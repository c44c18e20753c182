#include "window/User32Api.h"
#include "window/Win32FullScreen.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records every call as text so a test can compare the whole sequence the
// way Windows would see it.
class RecordingUser32 final : public User32Api
{
public:
    QStringList calls;
    // The style the fake window starts with; enter must save exactly this value.
    qint32 style = 0x14CF0000;

    qint32 getWindowLongW(quintptr hwnd, qint32 index) override
    {
        calls.append(u"GetWindowLongW(%1,%2)"_s.arg(hwnd).arg(index));
        // Returns the style that was last set, as a real window would, so a read after a write
        // sees the new value.
        return style;
    }
    qint32 setWindowLongW(quintptr hwnd, qint32 index, qint32 newValue) override
    {
        calls.append(u"SetWindowLongW(%1,%2,%3)"_s.arg(hwnd).arg(index).arg(newValue));
        const qint32 previous = style;
        style = newValue;
        // Returns the old value, as the real call does.
        return previous;
    }
    qint32 getSystemMetrics(qint32 index) override
    {
        calls.append(u"GetSystemMetrics(%1)"_s.arg(index));
        // Reports a 1920 by 1080 screen for indexes 0 and 1, which the expected SetWindowPos shows
        // as the width and height. Any other index gives 0.
        return index == 0 ? 1920 : index == 1 ? 1080 : 0;
    }
    qint32 setWindowPos(quintptr hwnd, quintptr insertAfter, qint32 x, qint32 y, qint32 cx,
                        qint32 cy, quint32 flags) override
    {
        // The flags are printed in hex so that the expectations read as the bit masks the code
        // passes.
        calls.append(u"SetWindowPos(%1,%2,%3,%4,%5,%6,0x%7)"_s.arg(hwnd)
                         .arg(insertAfter)
                         .arg(x)
                         .arg(y)
                         .arg(cx)
                         .arg(cy)
                         .arg(flags, 0, 16));
        return 1;
    }
    qint32 showWindow(quintptr hwnd, qint32 showCommand) override
    {
        calls.append(u"ShowWindow(%1,%2)"_s.arg(hwnd).arg(showCommand));
        return 1;
    }
};

// What SetWindowLongW receives for a style: the same 32 bits, as LONG.
QString asLong(quint32 style)
{
    // The cast keeps the same bits, so 0x80000000u prints as -2147483648, the text the real LONG
    // argument would show.
    return QString::number(static_cast<qint32>(style));
}

} // namespace

class TestWin32FullScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterReplacesStyleAndCoversTheScreen()
    {
        RecordingUser32 api;
        Win32FullScreen fullScreen(api, [] { return quintptr(42); });

        fullScreen.enter();

        // The style is read before it is replaced, and the screen size is asked for afterwards, so
        // the position uses the size at the moment of entering.
        QCOMPARE(api.calls, (QStringList{
                                u"GetWindowLongW(42,-16)"_s,
                                u"SetWindowLongW(42,-16,"_s + asLong(0x80000000u) + u')',
                                u"GetSystemMetrics(0)"_s,
                                u"GetSystemMetrics(1)"_s,
                                u"SetWindowPos(42,0,0,0,1920,1080,0x60)"_s,
                            }));
        QVERIFY(fullScreen.isFullScreen());
        // leave gets the original style, not the one enter wrote.
        QCOMPARE(fullScreen.savedStyle(), quint32(0x14CF0000));
    }

    void leaveRestoresTheSavedStyleAndMaximises()
    {
        RecordingUser32 api;
        Win32FullScreen fullScreen(api, [] { return quintptr(42); });
        fullScreen.enter();
        api.calls.clear();

        fullScreen.leave();

        // leave does no read first; it relies on the style saved on entry.
        QCOMPARE(api.calls, (QStringList{
                                u"SetWindowLongW(42,-16,"_s + asLong(0x14CF0000u) + u')',
                                u"SetWindowPos(42,0,0,0,0,0,0x70)"_s,
                                u"ShowWindow(42,3)"_s,
                            }));
        QVERIFY(!fullScreen.isFullScreen());
    }

    // A style with the top bit set is negative as LONG; it must come back
    // bit for bit.
    void highBitStyleSurvivesTheRoundTrip()
    {
        RecordingUser32 api;
        // Stored as a negative LONG; savedStyle must still report the unsigned bits.
        api.style = static_cast<qint32>(0x94CF0000u);
        Win32FullScreen fullScreen(api, [] { return quintptr(7); });

        fullScreen.enter();
        QCOMPARE(fullScreen.savedStyle(), 0x94CF0000u);
        api.calls.clear();
        fullScreen.leave();

        QCOMPARE(api.calls.value(0), u"SetWindowLongW(7,-16,"_s + asLong(0x94CF0000u) + u')');
    }

    void leaveBeforeEnterUsesTheOrdinaryWindowStyle()
    {
        RecordingUser32 api;
        Win32FullScreen fullScreen(api, [] { return quintptr(42); });

        fullScreen.leave();

        // With nothing saved yet, leave falls back to a fixed windowed style rather than 0.
        QCOMPARE(api.calls, (QStringList{
                                u"SetWindowLongW(42,-16,"_s + asLong(0x00CF0000u) + u')',
                                u"SetWindowPos(42,0,0,0,0,0,0x70)"_s,
                                u"ShowWindow(42,3)"_s,
                            }));
        QVERIFY(!fullScreen.isFullScreen());
    }

    void noWindowMeansNoCalls_data()
    {
        QTest::addColumn<bool>("startFullScreen");
        QTest::newRow("windowed") << false;
        QTest::newRow("full screen") << true;
    }

    // Before the window exists (or after it is gone) there is nothing to
    // act on; a 0 handle would make Windows act on the desktop instead.
    void noWindowMeansNoCalls()
    {
        QFETCH(bool, startFullScreen);
        RecordingUser32 api;
        quintptr handle = 42;
        Win32FullScreen fullScreen(api, [&handle] { return handle; });
        if (startFullScreen)
            fullScreen.enter();
        api.calls.clear();
        // Clearing the handle after setup models the window going away, whether the state was
        // windowed or full screen.
        handle = 0;

        fullScreen.enter();
        // With no window, the recorded state stays as it was rather than following the request.
        QCOMPARE(fullScreen.isFullScreen(), startFullScreen);
        fullScreen.leave();
        QCOMPARE(fullScreen.isFullScreen(), startFullScreen);

        QCOMPARE(api.calls, QStringList());
    }

    // The handle is asked for on every switch, not captured once: the
    // native window can be recreated between switches.
    void handleIsReadOnEverySwitch()
    {
        RecordingUser32 api;
        quintptr handle = 42;
        Win32FullScreen fullScreen(api, [&handle] { return handle; });
        fullScreen.enter();
        // A new handle, as if the native window had been recreated; every call in the following
        // leave must use it.
        handle = 43;
        api.calls.clear();

        fullScreen.leave();

        QVERIFY(!api.calls.isEmpty());
        for (const QString &call : std::as_const(api.calls))
            QVERIFY2(call.contains(u"(43,"_s), qPrintable(call));
    }

    // Each entry saves the style the window has then, so a style changed
    // while windowed is what the next leave restores.
    void enterAgainReadsTheStyleAfresh()
    {
        RecordingUser32 api;
        Win32FullScreen fullScreen(api, [] { return quintptr(42); });
        fullScreen.enter();
        fullScreen.leave();
        // The style changes while windowed, and the next enter must save this style in place of
        // the first one.
        api.style = 0x16CF0000;
        api.calls.clear();

        fullScreen.enter();

        QCOMPARE(api.calls.value(0), u"GetWindowLongW(42,-16)"_s);
        QCOMPARE(fullScreen.savedStyle(), quint32(0x16CF0000));
        QVERIFY(fullScreen.isFullScreen());
        api.calls.clear();
        fullScreen.leave();
        QCOMPARE(api.calls.value(0), u"SetWindowLongW(42,-16,"_s + asLong(0x16CF0000u) + u')');
    }
};

QTEST_GUILESS_MAIN(TestWin32FullScreen)
#include "tst_win32_fullscreen.moc"
