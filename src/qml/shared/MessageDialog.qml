import QtQuick
import QtQuick.Controls
import Tunevault.App

// A plain notice with one button, for failures the user must see.
Dialog {
    id: root

    property string message

    function show(title, message) {
        root.title = title;
        root.message = message;
        root.open();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 48 : 440)
    modal: true
    standardButtons: Dialog.Ok

    contentItem: Label {
        text: root.message
        wrapMode: Text.Wrap
        color: Theme.onSurface
    }
}
