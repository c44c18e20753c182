import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The library's search field. Every change of its text is the library's
// search at once (the list follows on the same keystroke); the clear button
// at its end empties both.
Rectangle {
    id: root

    /// The text as typed.
    property alias text: field.text

    radius: 12
    color: Theme.isDark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.05)
    implicitHeight: 48

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 12
        spacing: 8

        TintedIcon {
            iconName: "search"
            color: Theme.onSurface
            opacity: 0.6
            Layout.alignment: Qt.AlignVCenter
        }

        InputField {
            id: field
            objectName: "searchField"
            Accessible.name: placeholderText
            Accessible.role: Accessible.EditableText
            placeholderText: qsTr("חפש שיר, אמן או תגית...")
            placeholderTextColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.5)
            color: Theme.onSurface
            font.pixelSize: 15 * Theme.textScale
            background: null
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            selectByMouse: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            onTextChanged: Library.searchQuery = text
        }

        ToolIconButton {
            objectName: "clearSearchButton"
            visible: field.text.length > 0
            iconName: "close"
            icon.width: 20
            icon.height: 20
            Layout.alignment: Qt.AlignVCenter
            onClicked: {
                field.clear();
                Library.searchQuery = "";
            }
        }
    }
}
