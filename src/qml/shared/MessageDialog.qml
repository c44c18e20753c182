import QtQuick
import QtQuick.Controls
import Tunevault.App

// A plain notice with one button, for failures the user must see.
AppDialog {
    id: root

    property string message

    function show(title, message) {
        root.title = title;
        root.message = message;
        root.open();
    }

    standardButtons: Dialog.Ok

    contentItem: Label {
        text: root.message
        wrapMode: Text.Wrap
        color: Theme.onSurface
    }
}
