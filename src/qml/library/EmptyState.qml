import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// What the list area shows when no song is listed: why, and what to do.
ColumnLayout {
    id: root

    /// The search text as typed; "" when not searching.
    property string searchText

    spacing: 16

    TintedIcon {
        iconName: "music_note"
        size: 64
        color: Theme.onSurface
        opacity: 0.3
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        objectName: "emptyStateText"
        text: root.searchText.length > 0 ? "לא נמצאו שירים עבור \"" + root.searchText + "\""
                                         : "אין שירים עדיין. לחץ + להוספה"
        font.pixelSize: 16 * Theme.textScale
        color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
}
