#pragma once

#include "SongEditor.h"
#include "data/records/ShortcutDefinition.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>

class QKeyEvent;
class QQuickWindow;
class ShortcutMap;

// Wraps the song editor's body and turns the user's keyboard shortcuts into
// the editor's pending actions: a nudge of the chord mark at the caret, the
// n-th chord of the chord bar, a custom chord. It never takes focus.
//
// Which keys it sees. It takes a key press meant for an element inside it
// before that element's own editing keys: a text field would otherwise use
// Ctrl+Arrow Left to move by words and the nudge would never arrive. So it
// watches its window's key presses and acts only on those whose focused item
// lies inside it; keys of dialogs and of other screens never reach it.
// In a text field the keys the field needs stay the field's whatever is
// bound to them (isTextFieldKey): typing, moving and selecting, and the
// editing commands. Everything else is a shortcut's first, Alt+Left in the
// title field as in the raw text. What it does not take goes on to the
// focused element and then to the window's bindings as before.
//
// The rule: only a key press counts (a held key's repeats are passed on, so
// holding a shortcut fires it once); its key and its Ctrl, Alt and Shift
// flags must all be those of a binding (ShortcutDispatch::match); the first
// matching binding is carried out and the key goes no further.
//
// Bindings: the shortcut map then the bound custom-chord shortcuts
// (ShortcutDispatch::bindings), rebuilt whenever either changes.
class EditorKeyboardHandler : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The editor whose pending actions the shortcuts set.
    Q_PROPERTY(SongEditor *editor READ editor WRITE setEditor NOTIFY editorChanged)

public:
    explicit EditorKeyboardHandler(QQuickItem *parent = nullptr);
    ~EditorKeyboardHandler() override;

    SongEditor *editor() const { return m_editor; }
    void setEditor(SongEditor *editor);

    // The decision and the dispatch, apart from delivery: true when the
    // press matched a shortcut (and the editor was asked for its action).
    bool handleKeyPress(const QKeyEvent &event);

    // A key a text field needs for itself: one without Ctrl and Alt (a
    // letter, Shift+Arrow, Home, Enter ...) but a function key, or an
    // editing command (undo, redo, cut, copy, paste, select all).
    static bool isTextFieldKey(const QKeyEvent &event);

Q_SIGNALS:
    void editorChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildBindings();
    void watchWindow(QQuickWindow *window);
    bool isInside(const QQuickItem *item) const;

    ShortcutMap &m_shortcuts;
    QList<ShortcutDefinition> m_bindings;
    QPointer<SongEditor> m_editor;
    QPointer<QQuickWindow> m_window;
};
