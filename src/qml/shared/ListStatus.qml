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

    visible: loading || error.length > 0 || empty

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.loading
        running: visible
    }
    Label {
        objectName: "listStatusText"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: !root.loading
        text: root.error.length > 0 ? "שגיאה: " + root.error : root.emptyText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16 * Theme.textScale
        color: Theme.onBackground
        opacity: 0.7
    }
}
