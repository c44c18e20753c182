/*
 * Turns key presses into a captured shortcut combination for a QML dialog. start() loads the
 * shortcut being edited and drops any earlier capture. event() claims ShortcutOverride for every
 * key that takes() accepts, so the normal key press still arrives at keyPressEvent and
 * handleKeyPress. handleKeyPress stores the pressed key and the held Ctrl, Alt and Shift in
 * m_captured, keeping the edited shortcut's id and label, and then ends listening. shownKeys()
 * shows the capture when there is one, else the shortcut's own combination.
 */
#include "ShortcutCapture.h"

#include "ShortcutKeys.h"
#include "ShortcutListModel.h"

#include <QKeyEvent>

ShortcutCapture::ShortcutCapture(QQuickItem *parent)
    : QQuickItem(parent)
{
    // With input-method handling off, the item receives the presses as key events.
    setFlag(ItemAcceptsInputMethod, false);
    setActiveFocusOnTab(true);
}

void ShortcutCapture::setListening(bool listening)
{
    if (m_listening == listening)
        return;
    m_listening = listening;
    Q_EMIT listeningChanged();
}

QString ShortcutCapture::shownKeys() const
{
    return ShortcutListModel::keysText(m_captured.value_or(m_shortcut));
}

void ShortcutCapture::start(const QString &shortcutId, const QString &label, qint64 logicalKey,
                            bool ctrl, bool alt, bool shift)
{
    m_shortcut = ShortcutDefinition(shortcutId, label, logicalKey, ctrl, alt, shift);
    m_captured.reset();
    Q_EMIT shortcutChanged();
    Q_EMIT captureChanged();
    // Both state signals fire first; setListening emits listeningChanged only if the item was
    // listening.
    setListening(false);
}

bool ShortcutCapture::takes(const QKeyEvent &event)
{
    return !event.isAutoRepeat() && !ShortcutKeys::isModifierKey(event)
        && ShortcutKeys::logicalKey(event) != 0;
}

bool ShortcutCapture::handleKeyPress(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || !takes(event))
        return false;
    const ShortcutDefinition pressed = ShortcutKeys::combination(event);
    // combination() leaves id and label empty, so copyWith keeps them from m_shortcut and takes
    // only the key and the three flags from the press.
    m_captured = m_shortcut.copyWith({.logicalKey = pressed.logicalKey,
                                      .ctrl = pressed.ctrl,
                                      .alt = pressed.alt,
                                      .shift = pressed.shift});
    Q_EMIT captureChanged();
    setListening(false);
    return true;
}

bool ShortcutCapture::event(QEvent *event)
{
    // Claimed before any application-wide shortcut (QShortcut, QML
    // Shortcut) could act on it: in the box every key is a combination.
    if (event->type() == QEvent::ShortcutOverride && takes(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QQuickItem::event(event);
}

void ShortcutCapture::keyPressEvent(QKeyEvent *event)
{
    event->setAccepted(handleKeyPress(*event));
}
