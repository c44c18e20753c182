/*
 * Owns the window's full-screen state and the application's exit. initWindow() arms a start-up
 * sequence that attachWindow() begins by showing the window. Stage by stage the sequence waits for
 * an Expose event, then for activation, then for a single-shot delay, and finally enters full
 * screen. The backend that does the switching is built lazily from a replaceable factory for the
 * attached window. Closing the store and exiting also go through replaceable callbacks.
 * exitApplication() therefore only exits after the store closer returns without throwing.
 */
#include "WindowControl.h"

#include "AppLogging.h"
#include "QtFullScreen.h"
#include "User32Library.h"
#include "UserMessages.h"
#include "Win32FullScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<FullScreenBackend> platformBackend(QWindow *window)
{
#ifdef Q_OS_WIN
    // The library outlives every backend: it is looked up once per run.
    static User32Library user32;
    QPointer<QWindow> guarded(window);
    // The handle is fetched on each call through a QPointer. A window destroyed after this backend
    // was made yields 0, and Win32FullScreen then does nothing.
    return std::make_unique<Win32FullScreen>(user32, [guarded]() -> quintptr {
        return guarded ? static_cast<quintptr>(guarded->winId()) : 0;
    });
#else
    // QtFullScreen keeps its own QPointer, so a vanished window is skipped there too.
    return std::make_unique<QtFullScreen>(window);
#endif
}

} // namespace

WindowControl::WindowControl(QObject *parent)
    : QObject(parent)
    , m_backendFactory(platformBackend)
    , m_storeCloser([] {})
    , m_exitHandler([](int code) { QCoreApplication::exit(code); })
{
    m_fullScreenDelay.setSingleShot(true);
    m_fullScreenDelay.setInterval(kFullScreenDelayMs);
    connect(&m_fullScreenDelay, &QTimer::timeout, this, [this] {
        // The window may have gone while we waited.
        if (!m_window)
            return;
        // Done is not Armed, so a later attachWindow() will not run the sequence again unless
        // initWindow() is called first.
        m_stage = ReadyStage::Done;
        // Entering twice would save the pop-up style as the one to restore.
        if (!isFullScreen())
            enterFullScreen();
    });
}

WindowControl::~WindowControl() = default;

WindowControl *WindowControl::instance()
{
    // Created once and parented to the application object. instance() and QML's create() return
    // this same object.
    static WindowControl *control = new WindowControl(QCoreApplication::instance());
    return control;
}

WindowControl *WindowControl::create(QQmlEngine *, QJSEngine *)
{
    WindowControl *control = instance();
    // C++ ownership keeps the QML engine from deleting the shared instance when JavaScript
    // references drop.
    QJSEngine::setObjectOwnership(control, QJSEngine::CppOwnership);
    return control;
}

void WindowControl::initWindow()
{
    // Only sets the stage. The sequence starts at the next attachWindow(), which checks for Armed.
    m_stage = ReadyStage::Armed;
}

void WindowControl::attachWindow(QWindow *window)
{
    // Read before the reset. Once m_backend is gone isFullScreen() is false, so a window that was
    // full screen still gets its change signal.
    const bool wasFullScreen = isFullScreen();
    if (m_window)
        m_window->removeEventFilter(this);
    m_fullScreenDelay.stop();
    m_window = window;
    // The old backend is dropped without leave(). backend() builds a new one for the new window
    // when it is first needed.
    m_backend.reset();
    if (wasFullScreen)
        Q_EMIT fullScreenChanged();
    if (!window)
        return;
    window->installEventFilter(this);
    // UniqueConnection stops re-attaching the same window from connecting onActiveChanged twice.
    connect(window, &QWindow::activeChanged, this, &WindowControl::onActiveChanged,
            Qt::UniqueConnection);

    if (m_stage != ReadyStage::Armed)
        return;
    m_stage = ReadyStage::WaitingForExpose;
    window->show();
    // Covers a window that is already exposed right after show(). The usual path is the Expose
    // event caught in eventFilter().
    if (window->isExposed())
        onExposed();
}

bool WindowControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()
        && m_stage == ReadyStage::WaitingForExpose) {
        onExposed();
    }
    // The filter only observes; every event goes on to the window.
    return QObject::eventFilter(watched, event);
}

void WindowControl::onExposed()
{
    m_stage = ReadyStage::WaitingForFocus;
    m_window->requestActivate();
    // A window that is already active may not emit activeChanged, so the check is made directly.
    if (m_window->isActive())
        onActiveChanged();
}

void WindowControl::onActiveChanged()
{
    // Activation changes in any stage other than WaitingForFocus, or after deactivation, are
    // ignored. This keeps the delay timer from being restarted.
    if (m_stage != ReadyStage::WaitingForFocus || !m_window || !m_window->isActive())
        return;
    m_stage = ReadyStage::WaitingForDelay;
    qCDebug(lcWindow) << "window shown and focused; full screen in" << kFullScreenDelayMs << "ms";
    m_fullScreenDelay.start();
}

FullScreenBackend *WindowControl::backend()
{
    // With no window attached this returns null, and enter/leave become no-ops.
    if (!m_backend && m_window)
        m_backend = m_backendFactory(m_window);
    return m_backend.get();
}

bool WindowControl::isFullScreen() const
{
    return m_backend && m_backend->isFullScreen();
}

void WindowControl::enterFullScreen()
{
    FullScreenBackend *b = backend();
    if (!b)
        return;
    // The signal follows the flag, not the call. For example, if enter() throws before setting the
    // flag, before and after are both false and no signal is emitted.
    const bool before = b->isFullScreen();
    try {
        b->enter();
    } catch (const std::exception &e) {
        qCWarning(lcWindow) << "cannot enter full screen:" << e.what();
    }
    if (b->isFullScreen() != before)
        Q_EMIT fullScreenChanged();
}

void WindowControl::leaveFullScreen()
{
    FullScreenBackend *b = backend();
    if (!b)
        return;
    const bool before = b->isFullScreen();
    try {
        b->leave();
    } catch (const std::exception &e) {
        qCWarning(lcWindow) << "cannot leave full screen:" << e.what();
    }
    if (b->isFullScreen() != before)
        Q_EMIT fullScreenChanged();
}

void WindowControl::onF11Pressed()
{
    // A user who presses F11 before the start-up delay ran out decides for
    // themselves; the delayed switch must not undo it.
    m_fullScreenDelay.stop();
    // F11 toggles. Esc, below, only ever leaves.
    if (isFullScreen())
        leaveFullScreen();
    else
        enterFullScreen();
}

void WindowControl::onEscPressed()
{
    if (isFullScreen())
        leaveFullScreen();
}

bool WindowControl::exitApplication()
{
    QString message;
    bool closed = false;
    try {
        m_storeCloser();
        // Reached only when the closer returned normally. Any throw leaves `closed` false and the
        // program running.
        closed = true;
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        // Whatever was thrown, the store is not known to be closed: staying
        // open beats losing writes, and an exception escaping into QML would
        // end the process anyway.
        message = u"the store could not be closed (unknown error)"_s;
    }
    if (!closed) {
        qCWarning(lcWindow) << "closing the store failed; staying open:" << message;
        Q_EMIT exitFailed(message);
        // The user sees the translated prefix followed by the closer's own message.
        UserMessages::instance()->report(
            QCoreApplication::translate("WindowControl",
                                        "היציאה נכשלה: לא ניתן היה לסגור את מסד הנתונים: ")
            + message);
        return false;
    }
    // Exit code 0 is used only after the store closed.
    m_exitHandler(0);
    return true;
}

void WindowControl::setBackendFactory(BackendFactory factory)
{
    // Dropping the current backend makes the next backend() call use the new factory. No change
    // signal is emitted for the discarded state.
    m_backend.reset();
    m_backendFactory = std::move(factory);
}

void WindowControl::setStoreCloser(StoreCloser closer)
{
    m_storeCloser = std::move(closer);
}

void WindowControl::setExitHandler(ExitHandler handler)
{
    m_exitHandler = std::move(handler);
}
