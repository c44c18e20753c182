/*
 * Carries out the Backspace-goes-back rule for the screen area. keyPressEvent finds the window's
 * focused item and passes it, with the event, to handleKeyPress. Its answer becomes the event's
 * accepted flag, so an unused key travels on to the handlers around it.
 */
#include "GlobalKeyboardHandler.h"

#include "router/AppRouter.h"

#include <QKeyEvent>
#include <QQuickWindow>

GlobalKeyboardHandler::GlobalKeyboardHandler(QQuickItem *parent)
    : QQuickItem(parent)
{
    setActiveFocusOnTab(false);
}

void GlobalKeyboardHandler::setRouter(AppRouter *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

bool GlobalKeyboardHandler::isTextEntry(const QQuickItem *item)
{
    if (!item)
        return false;
    // inherits() walks the class hierarchy by meta-object, so items derived from these two classes
    // count as text entry too.
    if (!item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit"))
        return false;
    // Read-only text that merely holds focus (selectable display text) has
    // no use for Backspace; going back is what the user means there.
    return !item->property("readOnly").toBool();
}

bool GlobalKeyboardHandler::handleKeyPress(QKeyEvent *event, const QQuickItem *focused)
{
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat())
        return false;
    if (event->key() != Qt::Key_Backspace)
        return false;
    if (isTextEntry(focused))
        return false;
    if (!m_router || !m_router->canPop())
        return false;
    m_router->pop();
    return true;
}

void GlobalKeyboardHandler::keyPressEvent(QKeyEvent *event)
{
    // A handler that is not yet in a window has no focus item; null counts as not a text field.
    const QQuickItem *focused = window() ? window()->activeFocusItem() : nullptr;
    event->setAccepted(handleKeyPress(event, focused));
}
