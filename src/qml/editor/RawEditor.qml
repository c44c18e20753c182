import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// The current version's chord-marked text in an outlined field. Chord marks
// are bold in the theme's chord colours and read left to right; every line
// runs in its own direction; Arrow Left and Right move the caret the way
// they point on screen (RawEditorDocument).
//
// Every change of the text or the caret goes to the editor at once, which
// stores it. The field takes a text only when the editor hands one over
// (textReplaced): another version, or a chord inserted, nudged, transposed,
// pasted, undone or redone; loading it is not reported back as an edit,
// but its caret is: the editor's caret is always the one shown here.
//
// Undo, redo and paste are the editor's (one history per version, a sheet
// of chords over lyrics pasted with its chords inline), by key and from the
// context menu alike.
Item {
    id: root

    required property SongEditor editor

    /// The text the field shows, as stored (the preview draws it).
    property string text

    /// The text field itself (tests type into it).
    readonly property alias field: field
    /// The context menu (right click, the menu key).
    readonly property alias contextMenu: menu

    // The field's text and caret are its own, with the isolates that keep
    // chord marks left to right; these go through RawEditorDocument, which
    // maps them to the stored text and back.
    property bool loading: false
    function load(text, caret) {
        root.loading = true;
        raw.loadText(text, Math.max(0, caret));
        root.loading = false;
        root.text = text;
        root.editor.cursorPosition = raw.storedCaret();
    }
    function report() {
        if (root.loading)
            return;
        root.text = raw.storedText();
        root.editor.editText(root.text, raw.storedCaret());
    }
    function paste() {
        root.editor.paste(raw.storedOffset(field.selectionStart),
                          raw.storedOffset(field.selectionEnd));
    }
    function openMenu(x, y) {
        menu.popup(field, x, y);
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
                Accessible.name: qsTr("טקסט השיר")
                Accessible.role: Accessible.EditableText
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                padding: 12
                topInset: 0
                bottomInset: 0
                background: null
                font.pixelSize: 14 * Theme.textScale
                font.family: Settings.fontFamily.length > 0 ? Settings.fontFamily : "monospace"
                color: Theme.onSurface
                placeholderText: qsTr("הכנס טקסט עם[אקורדים]...")
                placeholderTextColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                              Theme.onSurface.b, 0.5)
                inputMethodHints: Qt.ImhNoAutoUppercase
                selectByMouse: true
                // The selection stays while the context menu has the focus.
                persistentSelection: true

                onCursorPositionChanged: root.report()

                // Copy and Cut carry the stored text (without the isolates);
                // undo, redo and paste are the editor's; the arrows move the
                // way they point.
                Keys.onPressed: event => {
                    const ctrl = (event.modifiers & Qt.ControlModifier) !== 0;
                    const shift = (event.modifiers & Qt.ShiftModifier) !== 0;
                    const alt = (event.modifiers & Qt.AltModifier) !== 0;
                    if (event.matches(StandardKey.Undo)) {
                        root.editor.undo();
                        event.accepted = true;
                        return;
                    }
                    if (event.matches(StandardKey.Redo)
                            || (ctrl && !alt && event.key === Qt.Key_Y && !shift)
                            || (ctrl && !alt && shift && event.key === Qt.Key_Z)) {
                        root.editor.redo();
                        event.accepted = true;
                        return;
                    }
                    if (event.matches(StandardKey.Paste)) {
                        root.paste();
                        event.accepted = true;
                        return;
                    }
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
                    if (event.key === Qt.Key_Menu) {
                        root.openMenu(field.cursorRectangle.x,
                                      field.cursorRectangle.y + field.cursorRectangle.height);
                        event.accepted = true;
                        return;
                    }
                    if (raw.moveCaretByArrow(event.key, event.modifiers))
                        event.accepted = true;
                }

                RawEditorDocument {
                    id: raw
                    textArea: field
                    dark: Theme.isDark
                    onStoredTextChanged: root.report()
                }

                // The right button opens the menu; the left one stays the
                // field's (caret, selection).
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    cursorShape: Qt.IBeamCursor
                    onPressed: mouse => {
                        field.forceActiveFocus();
                        root.openMenu(mouse.x, mouse.y);
                    }
                }
            }
        }
    }

    Menu {
        id: menu
        objectName: "rawEditorMenu"
        // Back to the text once a choice is made or the menu is dismissed.
        onClosed: field.forceActiveFocus()

        MenuItem {
            objectName: "undoMenuItem"
            text: qsTr("בטל")
            enabled: root.editor.canUndo
            onTriggered: root.editor.undo()
        }
        MenuItem {
            objectName: "redoMenuItem"
            text: qsTr("בצע שוב")
            enabled: root.editor.canRedo
            onTriggered: root.editor.redo()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "cutMenuItem"
            text: qsTr("גזור")
            enabled: field.selectionStart !== field.selectionEnd
            onTriggered: raw.cut()
        }
        MenuItem {
            objectName: "copyMenuItem"
            text: qsTr("העתק")
            enabled: field.selectionStart !== field.selectionEnd
            onTriggered: raw.copy()
        }
        MenuItem {
            objectName: "pasteMenuItem"
            text: qsTr("הדבק")
            enabled: field.canPaste
            onTriggered: root.paste()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "selectAllMenuItem"
            text: qsTr("בחר הכל")
            enabled: field.length > 0
            onTriggered: field.selectAll()
        }
    }
}
