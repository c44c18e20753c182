#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

class QQuickItem;

// Brings up the real frame as users get it (same loader, same QML, same
// start-up steps), offscreen, and drives it the way a user would: key
// presses on the window, clicks on items. One frame per test program; each
// test starts from the library with no dialog open.
class FrameHarness
{
public:
    // Arms the start-up window sequence, loads the frame and waits until the
    // window is shown and active. Exits are recorded, never performed.
    void start();
    // Records exits and store closes instead of performing them.
    void installRecorders();

    QQuickWindow *window() const { return m_window; }
    QObject *root() const;

    // The screen on top of the page stack.
    QQuickItem *currentScreen() const;
    int stackDepth() const;

    // A named object anywhere in the frame, popups included.
    QObject *find(const QString &objectName) const;
    QQuickItem *findItem(const QString &objectName) const;
    // A named item inside `scope` (a popup's parts live outside the window's
    // item tree).
    static QQuickItem *findIn(QObject *scope, const QString &objectName);

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressRepeated(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void tap(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(QQuickItem *item);
    void clickAt(QPointF scenePos);
    // Moves the mouse onto the item's centre, as a pointer resting there.
    void hover(QQuickItem *item);
    // The text of the tooltip on show, "" when none is. Attached tooltips
    // share one popup, which the engine owns, not the window.
    QString shownToolTip() const;
    // Waits for the page stack to finish its transition.
    void waitUntilSettled();

    // Back to the library, with every popup closed and the records cleared.
    void reset();

    int exitCalls() const { return m_exitCalls; }
    int lastExitCode() const { return m_lastExitCode; }
    int storeCloses() const { return m_storeCloses; }

private:
    void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

    QTemporaryDir m_dataDir;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    int m_exitCalls = 0;
    int m_lastExitCode = -1;
    int m_storeCloses = 0;
};
