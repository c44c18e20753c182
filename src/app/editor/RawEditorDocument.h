#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>

class ChordMarkHighlighter;
class QTextDocument;

// The raw song text's handling inside a TextArea:
//
//     TextArea {
//         id: field
//         RawEditorDocument {
//             id: raw
//             textArea: field             // its textDocument is taken too
//             dark: Theme.isDark
//             onStoredTextChanged: store(raw.storedText(), raw.storedCaret())
//         }
//         Keys.onPressed: (event) => {
//             if (event.matches(StandardKey.Copy)) { raw.copy(); event.accepted = true; return }
//             if (event.matches(StandardKey.Cut)) { raw.cut(); event.accepted = true; return }
//             if (raw.moveCaretByArrow(event.key, event.modifiers)) event.accepted = true
//         }
//     }
//     // and raw.loadText(text, caret) whenever the field must show a text
//
// - Chord marks are drawn bold in the theme's chord pair (ChordMarkHighlighter);
//   switching `dark` recolours them at once.
// - Every line is laid out in the direction of its own text: left to itself
//   a TextArea takes one direction for the whole text from its first strong
//   letter, so a song opening with "[Am]" would run left to right, and an
//   English verse in a Hebrew song would run right to left. A line reads as
//   its first letter outside the chord marks (BidiText::directionOf), right
//   to left when it has none (chords alone, an empty line). The direction is
//   a block format, set on each line a change touched; it is how the text
//   is shown, not an edit.
// - Arrow Left and Right move the caret the way they point on screen, on a
//   Hebrew line, an English one, and across the runs of a mixed one
//   (moveCaretByArrow); with Shift they extend the selection.
// - Chord marks read left to right inside Hebrew: the field's text is the
//   stored text with an isolate around every mark (ChordMarkIsolates), kept
//   exactly around the current marks after every change. Everything that
//   leaves the field goes through this object and is the stored text:
//   storedText(), storedCaret(), storedTextChanged(), copy() and cut().
//   The field's own `text`, `length`, `cursorPosition`, `selectedText` and
//   its copy() and cut() count or carry the isolates: QML must not store
//   them, must not set `text` (use loadText) and must route Copy and Cut,
//   keys and menu alike, to this object.
// - The undo history is not the field's: its own is switched off while
//   attached, because the isolate edits would become steps of it. The song
//   editor keeps one per version (SongEditor, EditHistory) and hands the
//   field each text it restores.
//
// - On the Hebrew keyboard layout the bracket keys give the brackets the
//   other way round from a Latin layout. A writer who types the chord's
//   first bracket before switching to Latin gets "]Am[" or "]Am]"; the
//   bracket that closes such a run turns it into the mark "[Am]" as it is
//   typed (ChordMarkEdits::mendMirroredMark), so what is stored and shown
//   is the chord the writer meant.
//
// Carets: the field's caret never rests between an isolate and its bracket;
// it is moved to the settled place of the same stored caret (after a mark's
// pop, before its isolate), so typing there lands where it would in the
// stored text. Backspace that meets a mark's invisible pop deletes its "]",
// Delete that meets its invisible isolate deletes its "[".
class RawEditorDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The TextArea (or TextEdit) shown. Setting it also attaches its
    /// textDocument; the caret functions need it.
    Q_PROPERTY(QQuickItem *textArea READ textArea WRITE setTextArea NOTIFY textAreaChanged)
    /// The TextArea's `textDocument`. Attaching highlights the text it holds.
    Q_PROPERTY(QQuickTextDocument *textDocument READ textDocument WRITE setTextDocument NOTIFY
                   textDocumentChanged)
    /// Colours for the dark theme (default) or the light one.
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)

public:
    explicit RawEditorDocument(QObject *parent = nullptr);
    ~RawEditorDocument() override;

    QQuickItem *textArea() const { return m_textArea; }
    void setTextArea(QQuickItem *textArea);

    QQuickTextDocument *textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument *textDocument);

    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    // Shows a stored text with the caret at a stored offset (clamped). Not an
    // edit: storedTextChanged is not emitted.
    Q_INVOKABLE void loadText(const QString &storedText, int storedCaret);
    // The field's text without its isolates (line breaks as "\n").
    Q_INVOKABLE QString storedText() const;
    // The field's caret in the stored text, or -1 without a textArea.
    Q_INVOKABLE int storedCaret() const;
    // The stored offset of a caret of the field, and the field's caret for a
    // stored offset, for the screen's own caret placement.
    Q_INVOKABLE int storedOffset(int displayOffset) const;
    Q_INVOKABLE int displayOffset(int storedOffset) const;

    // The stored text of the field's selection onto the clipboard; cut
    // removes it as one edit of the user's. Nothing happens without a
    // selection.
    Q_INVOKABLE void copy() const;
    Q_INVOKABLE void cut();

    // Arrow Left or Right, with or without Shift: the caret one character
    // the way the arrow points on screen, the selection extended with Shift
    // and otherwise collapsed to its edge on that side. False (the key is
    // not taken) for another key, with Ctrl, Alt or Meta, or without a
    // field. Invisible isolates are stepped over: each press passes one
    // stored character.
    Q_INVOKABLE bool moveCaretByArrow(int key, int modifiers);

Q_SIGNALS:
    void textAreaChanged();
    void textDocumentChanged();
    void darkChanged();
    // Once per change of the stored text by the user (typing, deleting,
    // a cut), after the isolates are back in place.
    void storedTextChanged();

private Q_SLOTS:
    // Moves a caret resting between an isolate and its bracket to the
    // settled place of the same stored caret.
    void settleCaret();

private:
    QTextDocument *document() const;
    QString displayText() const;
    void detach();
    void onContentsChanged();
    // A bracket just typed that closes "]Am[" or "]Am]" (brackets of the
    // Hebrew layout around a Latin chord) turns the run into "[Am]".
    void mendMirroredMark(QTextDocument &doc);
    bool settleIsolates(QTextDocument &doc);
    void keepLineDirections(int from, int to);
    // The display caret one stored character from `position` the way
    // `leftwards` says on screen; `position` at the text's edge.
    int stepOnScreen(int position, bool leftwards) const;
    int fieldInt(const char *name) const;

    QPointer<QQuickItem> m_textArea;
    QPointer<QQuickTextDocument> m_textDocument;
    QPointer<ChordMarkHighlighter> m_highlighter;
    QMetaObject::Connection m_contentsChange;
    QMetaObject::Connection m_contentsChanged;
    QMetaObject::Connection m_caretChange;
    QString m_display;      // the field's text after the last settling
    QString m_stored;       // and its stored text
    int m_changedFrom = -1; // what the document's edits touched since then
    int m_changedTo = -1;
    bool m_documentUndo = true; // the document's own setting, given back on detaching
    bool m_dark = true;
    bool m_adjusting = false;
    bool m_loading = false;
};
