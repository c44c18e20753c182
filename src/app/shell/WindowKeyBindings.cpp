/*
 * actionFor maps a key and its modifiers to one window action. keyPressEvent turns that action
 * into a signal and accepts the event, or ignores it for None so it keeps travelling outward.
 */
#include "WindowKeyBindings.h"

#include <QKeyEvent>

WindowKeyBindings::WindowKeyBindings(QQuickItem *parent)
    : QQuickItem(parent)
{
    setActiveFocusOnTab(false);
}

WindowKeyBindings::Action WindowKeyBindings::actionFor(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad bit says where a key sits, not what the user held.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (key) {
    case Qt::Key_Escape:
        return held == Qt::NoModifier ? Action::Escape : Action::None;
    case Qt::Key_F11:
        return held == Qt::NoModifier ? Action::ToggleFullScreen : Action::None;
    case Qt::Key_Q:
        // Meta does not block Quit: Ctrl+Meta+Q still quits, while Ctrl+Shift+Q does nothing.
        if ((held & Qt::ControlModifier) && !(held & (Qt::ShiftModifier | Qt::AltModifier)))
            return Action::Quit;
        return Action::None;
    default:
        return Action::None;
    }
}

void WindowKeyBindings::keyPressEvent(QKeyEvent *event)
{
    switch (actionFor(event->key(), event->modifiers())) {
    case Action::Escape:
        Q_EMIT escapePressed();
        break;
    case Action::ToggleFullScreen:
        Q_EMIT fullScreenToggled();
        break;
    case Action::Quit:
        Q_EMIT quitRequested();
        break;
    case Action::None:
        // Returning before the accept below leaves the event ignored, so it goes on up.
        event->ignore();
        return;
    }
    event->accept();
}
