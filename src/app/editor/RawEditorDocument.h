#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>

class ChordMarkHighlighter;
class QTextDocument;

// The raw song text's handling inside a TextArea, attached through its text
// document:
//
//     TextArea {
//         id: field
//         RawEditorDocument { id: raw; textDocument: field.textDocument; dark: Theme.isDark }
//         Keys.onPressed: (event) => {
//             const caret = raw.caretForArrowKey(event.key, event.modifiers,
//                 field.cursorPosition, field.selectionStart, field.selectionEnd, field.length)
//             if (caret >= 0) { field.cursorPosition = caret; event.accepted = true }
//         }
//     }
//
// - Chord marks are drawn bold in the theme's chord pair (ChordMarkHighlighter);
//   switching `dark` recolours them at once.
// - Every line is laid out right to left, whatever its first letter: left to
//   itself a TextArea takes one direction for the whole text from its first
//   strong letter, so a song opening with "[Am]" would run left to right.
//   The direction is a block format, set on each line that lacks it after
//   every change of the text. It is how the text is shown, not an edit: it
//   never becomes a step of its own that Ctrl+Z would undo.
//
// The text itself is never touched: the field's text and caret offsets stay
// those of the stored text.
class RawEditorDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The TextArea's `textDocument`. Attaching highlights the text it holds.
    Q_PROPERTY(QQuickTextDocument *textDocument READ textDocument WRITE setTextDocument NOTIFY
                   textDocumentChanged)
    /// Colours for the dark theme (default) or the light one.
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)

public:
    explicit RawEditorDocument(QObject *parent = nullptr);
    ~RawEditorDocument() override;

    QQuickTextDocument *textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument *textDocument);

    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    // The caret after an arrow key in the field (RawEditorArrowKeys), or -1
    // when the event should pass on.
    Q_INVOKABLE int caretForArrowKey(int key, int modifiers, int cursorPosition, int selectionStart,
                                     int selectionEnd, int textLength) const;

Q_SIGNALS:
    void textDocumentChanged();
    void darkChanged();

private:
    QTextDocument *document() const;
    void detach();
    void keepRightToLeft(int from, int to);

    QPointer<QQuickTextDocument> m_textDocument;
    QPointer<ChordMarkHighlighter> m_highlighter;
    QMetaObject::Connection m_contentsChange;
    bool m_dark = true;
    bool m_settingDirection = false;
};
