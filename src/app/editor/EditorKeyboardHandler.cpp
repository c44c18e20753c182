/*
 * Catches the window's key presses for the items under this one, matches them against bindings
 * built from the shortcut map, and turns a match into a call on the SongEditor. The bindings are
 * built in the constructor and rebuilt on either map signal. itemChange keeps the event filter on
 * whichever window holds the item. eventFilter decides whether a press belongs to the handler, and
 * handleKeyPress dispatches it.
 */
#include "EditorKeyboardHandler.h"

#include "SongEditor.h"
#include "router/AppRouter.h"
#include "shell/GlobalKeyboardHandler.h"
#include "shortcuts/ShortcutKeys.h"
#include "state/AppState.h"
#include "state/shortcuts/ShortcutDispatch.h"
#include "state/shortcuts/ShortcutMap.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickWindow>

EditorKeyboardHandler::EditorKeyboardHandler(QQuickItem *parent)
    : QQuickItem(parent)
    , m_shortcuts(AppState::instance().shortcuts())
{
    setActiveFocusOnTab(false);
    connect(&m_shortcuts, &ShortcutMap::changed, this, &EditorKeyboardHandler::rebuildBindings);
    connect(&m_shortcuts, &ShortcutMap::customChordShortcutsChanged, this,
            &EditorKeyboardHandler::rebuildBindings);
    // No change signal has fired yet, so the first list is built here.
    rebuildBindings();
}

EditorKeyboardHandler::~EditorKeyboardHandler()
{
    // Takes the event filter off the window before this item goes.
    watchWindow(nullptr);
}

void EditorKeyboardHandler::setEditor(SongEditor *editor)
{
    if (m_editor == editor)
        return;
    m_editor = editor;
    Q_EMIT editorChanged();
}

void EditorKeyboardHandler::rebuildBindings()
{
    m_bindings =
        ShortcutDispatch::bindings(m_shortcuts.shortcuts(), m_shortcuts.customChordShortcuts());
}

bool EditorKeyboardHandler::handleKeyPress(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    const auto matched = ShortcutDispatch::match(m_bindings, ShortcutKeys::combination(event));
    if (!matched)
        return false;
    const ShortcutDispatch::Action action = ShortcutDispatch::actionFor(matched->id);
    // Without an editor, a matched key is still consumed and does nothing, as is one whose action
    // kind is None.
    if (m_editor) {
        using Kind = ShortcutDispatch::Action::Kind;
        switch (action.kind) {
        case Kind::NudgeLeft:
            m_editor->requestNudgeLeft();
            break;
        case Kind::NudgeRight:
            m_editor->requestNudgeRight();
            break;
        case Kind::ChordAt:
            m_editor->requestChordAt(action.chordIndex);
            break;
        case Kind::CustomChord:
            m_editor->requestCustomChord(action.customChordId);
            break;
        case Kind::None:
            break;
        }
    }
    return true;
}

void EditorKeyboardHandler::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The scene change carries the new window, or null when the item leaves one, which drops the
    // filter.
    if (change == ItemSceneChange)
        watchWindow(value.window);
    QQuickItem::itemChange(change, value);
}

void EditorKeyboardHandler::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // The old window's filter is removed first, so at most one window is watched.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool EditorKeyboardHandler::isTextFieldKey(const QKeyEvent &event)
{
    // Typing, moving and selecting (Shift with anything) need neither Ctrl
    // nor Alt; the editing commands do need Ctrl, and stay the field's
    // whatever a shortcut says, or text could no longer be undone or pasted.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // A function key types nothing and moves nothing: F5 alone may be a
    // shortcut even in a field.
    if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F35)
        return false;
    if (!modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier))
        return true;
    // These standard keys are matched per platform, so each platform's own undo or paste chord
    // stays with the field.
    for (const QKeySequence::StandardKey command :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
          QKeySequence::Paste, QKeySequence::SelectAll}) {
        if (event.matches(command))
            return true;
    }
    // Ctrl+Y redoes in the raw editor too.
    return event.key() == Qt::Key_Y && modifiers == Qt::ControlModifier;
}

bool EditorKeyboardHandler::isInside(const QQuickItem *item) const
{
    return item && (item == this || isAncestorOf(item));
}

bool EditorKeyboardHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return false;
    // A hidden or disabled editor lets every key through.
    if (!isVisible() || !isEnabled())
        return false;
    const QQuickItem *focused = m_window->activeFocusItem();
    if (!isInside(focused))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // In a text entry item, the field's own keys win over any shortcut bound to them.
    if (GlobalKeyboardHandler::isTextEntry(focused) && isTextFieldKey(*key))
        return false;
    if (!handleKeyPress(*key))
        return false;
    // Accepting and returning true stops the press here, so neither the focused item nor the
    // window's bindings see it.
    key->accept();
    return true;
}
