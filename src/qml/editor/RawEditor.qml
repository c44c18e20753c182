import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// The current version's chord-marked text in an outlined field. Chord marks
// are bold in the theme's chord colours and read left to right; every line
// runs right to left; Arrow Left and Right move the caret in their own
// direction (RawEditorDocument).
//
// Every change of the text or the caret goes to the editor at once, which
// stores it. The field takes a text only when the editor hands one over
// (textReplaced): another version, or a chord inserted, nudged or
// transposed; loading it is not reported back.
Item {
    id: root

    required property SongEditor editor

    /// The text the field shows, as stored (the preview draws it).
    property string text

    /// The text field itself (tests type into it).
    readonly property alias field: field

    // The field's text and caret are its own, with the isolates that keep
    // chord marks left to right; these go through RawEditorDocument, which
    // maps them to the stored text and back.
    property bool loading: false
    function load(text, caret) {
        root.loading = true;
        raw.loadText(text, Math.max(0, caret));
        root.loading = false;
        root.text = text;
    }
    function report() {
        if (root.loading)
            return;
        root.text = raw.storedText();
        root.editor.editText(root.text, raw.storedCaret());
    }

    Component.onCompleted: load(root.editor.versionText, -1)
    Connections {
        target: root.editor
        function onTextReplaced(text, caret) { root.load(text, caret) }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: 12
        radius: 6
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.primary
                                        : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                  Theme.onSurface.b, field.hovered ? 0.6 : 0.3)

        ScrollView {
            id: scroll
            anchors.fill: parent
            anchors.margins: frame.border.width
            clip: true

            TextArea {
                id: field
                objectName: "rawEditorField"
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                padding: 12
                topInset: 0
                bottomInset: 0
                background: null
                font.pixelSize: 14 * Theme.textScale
                font.family: Settings.fontFamily.length > 0 ? Settings.fontFamily : "monospace"
                color: Theme.onSurface
                placeholderText: "הכנס טקסט עם[אקורדים]..."
                placeholderTextColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                              Theme.onSurface.b, 0.5)
                inputMethodHints: Qt.ImhNoAutoUppercase
                selectByMouse: true

                onCursorPositionChanged: root.report()

                // Copy and Cut carry the stored text (without the isolates);
                // the arrows move by stored characters.
                Keys.onPressed: event => {
                    if (event.matches(StandardKey.Copy)) {
                        raw.copy();
                        event.accepted = true;
                        return;
                    }
                    if (event.matches(StandardKey.Cut)) {
                        raw.cut();
                        event.accepted = true;
                        return;
                    }
                    const caret = raw.caretForArrowKey(event.key, event.modifiers, field.cursorPosition,
                                                       field.selectionStart, field.selectionEnd,
                                                       field.length);
                    if (caret >= 0) {
                        field.cursorPosition = caret;
                        event.accepted = true;
                    }
                }

                RawEditorDocument {
                    id: raw
                    textArea: field
                    dark: Theme.isDark
                    onStoredTextChanged: root.report()
                }
            }
        }
    }
}
