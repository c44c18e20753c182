import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The editor's header: the title, the artist and the key of the current
// version on the first row; the tags and the scroll speed on the second.
//
// The title and artist fields are filled from the song once, when it is
// there, and never again: what they hold is what the user typed, each
// keystroke stored as it comes.
ColumnLayout {
    id: root

    required property SongEditor editor

    readonly property color hint: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.55)

    spacing: 14

    property bool filled: false
    function fill() {
        if (root.filled || !root.editor.loaded)
            return;
        titleField.text = root.editor.title;
        artistField.text = root.editor.artist;
        root.filled = true;
    }
    Component.onCompleted: fill()
    Connections {
        target: root.editor
        function onSongChanged() { root.fill() }
    }

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        // Room for the labels set into the frames' top edges.
        Layout.topMargin: 6

        OutlinedBox {
            id: titleBox
            label: qsTr("שם השיר")
            labelShown: titleField.activeFocus || titleField.length > 0
            focused: titleField.activeFocus
            hovered: titleField.hovered
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            InputField {
                id: titleField
                objectName: "titleField"
                Accessible.name: qsTr("שם השיר")
                Accessible.role: Accessible.EditableText
                anchors.fill: parent
                leftPadding: 14
                rightPadding: 14
                topPadding: 0
                bottomPadding: 0
                background: null
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 16 * Theme.textScale
                color: Theme.onSurface
                placeholderText: titleBox.labelShown ? "" : qsTr("שם השיר")
                placeholderTextColor: root.hint
                selectByMouse: true
                onTextEdited: root.editor.changeTitle(text)
            }
        }

        OutlinedBox {
            id: artistBox
            label: qsTr("אמן")
            labelShown: artistField.activeFocus || artistField.length > 0
            focused: artistField.activeFocus
            hovered: artistField.hovered
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            InputField {
                id: artistField
                objectName: "artistField"
                Accessible.name: qsTr("אמן")
                Accessible.role: Accessible.EditableText
                anchors.fill: parent
                leftPadding: 14
                rightPadding: 14
                topPadding: 0
                bottomPadding: 0
                background: null
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 16 * Theme.textScale
                color: Theme.onSurface
                placeholderText: artistBox.labelShown ? "" : qsTr("אמן")
                placeholderTextColor: root.hint
                selectByMouse: true
                onTextEdited: root.editor.changeArtist(text)
            }
        }

        OutlinedBox {
            label: qsTr("סולם")
            labelShown: keyChoice.currentIndex >= 0
            focused: keyChoice.activeFocus || keyChoice.popup.visible
            hovered: keyChoice.hovered
            Layout.preferredWidth: 140

            ComboBox {
                id: keyChoice
                objectName: "keyChoice"
                Accessible.name: qsTr("סולם")
                Accessible.role: Accessible.ComboBox
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                flat: true
                topInset: 0
                bottomInset: 0
                model: root.editor.keys
                // Without a key of its own the box shows the hint.
                displayText: currentIndex < 0 ? qsTr("סולם") : currentText
                font.pixelSize: 16 * Theme.textScale
                Material.foreground: currentIndex < 0 ? root.hint : Theme.onSurface
                enabled: root.editor.hasCurrentVersion

                onActivated: index => root.editor.chooseKey(index)

                Binding {
                    target: keyChoice
                    property: "currentIndex"
                    value: root.editor.keyIndex
                }
            }
        }
    }

    RowLayout {
        spacing: 24
        Layout.fillWidth: true

        TagsSelector {
            objectName: "tagsSelector"
            editor: root.editor
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            Label {
                text: qsTr("מהירות:")
                font.pixelSize: 15 * Theme.textScale
                color: Theme.onSurface
                Layout.alignment: Qt.AlignVCenter
            }

            Slider {
                id: speed
                objectName: "scrollSpeedSlider"
                Accessible.name: qsTr("מהירות גלילה")
                Accessible.role: Accessible.Slider
                from: 1
                to: 10
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: root.editor.scrollSpeedPosition
                Layout.fillWidth: true
                Layout.maximumWidth: 360
                Layout.alignment: Qt.AlignVCenter

                onMoved: root.editor.changeScrollSpeed(value)
            }

            Label {
                objectName: "scrollSpeedValue"
                text: root.editor.scrollSpeedLabel
                font.pixelSize: 15 * Theme.textScale
                font.weight: Font.Medium
                color: Theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                Layout.minimumWidth: 24
                Layout.alignment: Qt.AlignVCenter
            }

            // Keeps the row its half when the slider stops growing.
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
