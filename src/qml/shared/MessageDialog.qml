import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tunevault.App

// A notice with one button, "סגור": results and failures the user must see.
AppDialog {
    id: root

    /// The body; line breaks start new lines.
    property string message

    function show(title, message) {
        root.title = title;
        root.message = message;
        root.open();
    }

    onOpened: closeButton.forceActiveFocus()

    contentItem: Label {
        text: root.message
        wrapMode: Text.Wrap
        color: Theme.onSurface
    }

    footer: Item {
        implicitHeight: closeButton.implicitHeight + 16

        Button {
            id: closeButton
            objectName: "closeButton"
            Accessible.name: text
            Accessible.role: Accessible.Button
            // Written left-to-right; mirroring puts it at the dialog's end edge.
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            text: qsTr("סגור")
            flat: true
            font.weight: Font.Medium
            Material.foreground: Theme.primary
            Keys.onReturnPressed: root.close()
            Keys.onEnterPressed: root.close()
            onClicked: root.close()
        }
    }
}
