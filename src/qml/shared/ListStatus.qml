import QtQuick
import QtQuick.Controls
import Tunevault.App

// What a list screen shows instead of its rows: a spinner while loading,
// the error, or the text for an empty list.
Item {
    id: root

    /// True while the list loads.
    property bool loading
    /// The failure's description; none when empty.
    property string error
    /// Shown when the list is empty (and neither of the above).
    property string emptyText
    property bool empty
    /// The large faint icon over the empty text, as on every empty screen.
    property string emptyIcon

    visible: loading || error.length > 0 || empty

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.loading
        running: visible
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: !root.loading
        spacing: 16

        TintedIcon {
            objectName: "listStatusIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.error.length === 0 && root.emptyIcon.length > 0
            iconName: root.emptyIcon
            size: 64
            color: Theme.onSurface
            opacity: 0.3
        }
        Label {
            objectName: "listStatusText"
            width: parent.width
            text: root.error.length > 0 ? qsTr("שגיאה: %1").arg(root.error) : root.emptyText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16 * Theme.textScale
            color: Theme.onBackground
            opacity: 0.7
        }
    }
}
