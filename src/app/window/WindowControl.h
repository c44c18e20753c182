#pragma once

#include "FullScreenBackend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

// The application window's state: full screen at start-up, F11 and Esc, and
// the program's own way out (singleton `WindowControl` in QML).
//
// Start-up calls initWindow() before the root view exists; when the root
// view's window is attached, the window is shown, focused, and 300 ms after
// it is active it enters full screen. The root view may already be drawing
// during that wait.
class WindowControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The program's own record of the full-screen state.
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY fullScreenChanged)

public:
    static constexpr int kFullScreenDelayMs = 300;

    using BackendFactory = std::function<std::unique_ptr<FullScreenBackend>(QWindow *)>;
    // Closes every box of the store, waiting for pending writes; throws on
    // failure.
    using StoreCloser = std::function<void()>;
    using ExitHandler = std::function<void(int exitCode)>;

    // No default argument: QML must get the shared instance through create(),
    // and Qt 6.4 prefers a default constructor over create() when both exist.
    explicit WindowControl(QObject *parent);
    ~WindowControl() override;

    static WindowControl *instance();
    static WindowControl *create(QQmlEngine *, QJSEngine *);

    // Arms the ready callback for the window attached next.
    void initWindow();
    // Hands over the root view's window. Without initWindow() first the window
    // is only recorded (tools that draw the frame off screen use this).
    void attachWindow(QWindow *window);
    QWindow *window() const { return m_window; }

    bool isFullScreen() const;

    /// F11: leaves full screen when in it, enters it otherwise.
    Q_INVOKABLE void onF11Pressed();
    /// Esc: leaves full screen when in it; does nothing otherwise.
    Q_INVOKABLE void onEscPressed();
    /// Closes the store (pending writes are flushed, lock files released) and
    /// then ends the process with exit code 0. If closing fails the program
    /// keeps running, exitFailed() carries the reason, and this returns false.
    Q_INVOKABLE bool exitApplication();

    // Seams for other systems and for tests. The defaults are the platform's
    // full screen, no store yet, and QCoreApplication::exit.
    void setBackendFactory(BackendFactory factory);
    void setStoreCloser(StoreCloser closer);
    void setExitHandler(ExitHandler handler);

    // The wait between the window becoming active and full screen.
    const QTimer &fullScreenDelay() const { return m_fullScreenDelay; }

Q_SIGNALS:
    void fullScreenChanged();
    void exitFailed(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onExposed();
    void onActiveChanged();
    void enterFullScreen();
    void leaveFullScreen();
    FullScreenBackend *backend();

    enum class ReadyStage { Idle, Armed, WaitingForExpose, WaitingForFocus, WaitingForDelay, Done };

    QPointer<QWindow> m_window;
    std::unique_ptr<FullScreenBackend> m_backend;
    BackendFactory m_backendFactory;
    StoreCloser m_storeCloser;
    ExitHandler m_exitHandler;
    ReadyStage m_stage = ReadyStage::Idle;
    QTimer m_fullScreenDelay;
};
