import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// How far a long import got: the file being read, a bar of files done, and
// a cancel that stops it before the next file. It closes itself only when
// told (the import's summary follows it); Esc and a click outside cancel.
AppDialog {
    id: root

    property string text
    property int done: 0
    property int total: 0
    // Asked once: the run stops after the file it is reading.
    property bool cancelling: false

    /// Asked by the cancel button or Esc.
    signal cancelRequested()

    function update(title, text, done, total) {
        root.title = title;
        root.text = text;
        root.done = done;
        root.total = total;
        if (!root.visible) {
            root.cancelling = false;
            root.open();
        }
    }

    closePolicy: Popup.NoAutoClose
    onOpened: cancelButton.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            objectName: "progressText"
            text: root.text
            color: Theme.onSurface
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        ProgressBar {
            objectName: "progressBar"
            from: 0
            to: Math.max(1, root.total)
            value: root.done
            Accessible.name: root.text
            Layout.fillWidth: true
        }
    }

    footer: Item {
        implicitHeight: cancelButton.implicitHeight + 16

        Button {
            id: cancelButton
            objectName: "progressCancelButton"
            Accessible.name: text
            Accessible.role: Accessible.Button
            // Written left-to-right; mirroring puts it at the dialog's end edge.
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            text: qsTr("ביטול")
            flat: true
            enabled: !root.cancelling
            Material.foreground: Theme.primary
            Keys.onEscapePressed: clicked()
            onClicked: {
                root.cancelling = true;
                root.cancelRequested();
            }
        }
    }
}
