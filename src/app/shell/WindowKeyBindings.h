#pragma once

#include <QQuickItem>

// The window-wide keys, outermost of all key handling: a key reaches them
// only when nothing nearer the focus used it (so a dialog's Esc closes the
// dialog and stops there). Held keys repeat: holding F11 toggles full screen
// again and again.
//
// Esc and F11 match with no modifier held; Q needs Ctrl and neither Shift nor
// Alt.
class WindowKeyBindings : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Action { None, Escape, ToggleFullScreen, Quit };
    Q_ENUM(Action)

    explicit WindowKeyBindings(QQuickItem *parent = nullptr);

    static Action actionFor(int key, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void escapePressed();
    void fullScreenToggled();
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
