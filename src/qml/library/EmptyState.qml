import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// What the list area shows when no song is listed: why, and what to do. An
// empty library names both ways in, a new song and an import, and offers
// each as a button.
ColumnLayout {
    id: root

    /// The search text as typed; "" when not searching.
    property string searchText

    /// The library's import was asked for (the screen owns its dialogs).
    signal importRequested()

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
        text: root.searchText.length > 0
              ? qsTr("לא נמצאו שירים עבור \"") + root.searchText + "\""
              : qsTr("אין שירים עדיין. הוסף שיר חדש בכפתור +, או ייבא שירים מקבצים ומתיקיות (JSON, ChordPro, גיליונות טקסט).")
        font.pixelSize: 16 * Theme.textScale
        color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    RowLayout {
        visible: root.searchText.length === 0
        spacing: 12
        Layout.alignment: Qt.AlignHCenter

        Button {
            objectName: "emptyNewSongButton"
            text: qsTr("שיר חדש")
            icon.source: Qt.resolvedUrl("../icons/add.svg")
            icon.color: Theme.onPrimary
            Material.background: Theme.primary
            Material.foreground: Theme.onPrimary
            Accessible.name: text
            onClicked: Library.createSong()
        }
        Button {
            objectName: "emptyImportButton"
            text: qsTr("ייבוא שירים")
            icon.source: Qt.resolvedUrl("../icons/download.svg")
            icon.color: Theme.primary
            flat: true
            Material.foreground: Theme.primary
            Accessible.name: text
            onClicked: root.importRequested()
        }
    }
}
