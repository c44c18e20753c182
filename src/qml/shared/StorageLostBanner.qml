import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The bar that stays at the top of every screen once the data folder is
// gone from under the program: changes are no longer saved, and the songs
// changed since can be saved elsewhere as a song file.
Rectangle {
    id: root
    objectName: "storageLostBanner"

    visible: StorageLostNotice.active
    implicitHeight: visible ? content.implicitHeight + 20 : 0
    color: Theme.error

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 12
        spacing: 16

        TintedIcon {
            iconName: "error"
            color: Theme.onError
            Layout.alignment: Qt.AlignVCenter
        }
        Label {
            objectName: "storageLostMessage"
            text: StorageLostNotice.message
            color: Theme.onError
            font.pixelSize: 15 * Theme.textScale
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        Button {
            objectName: "saveUnsavedSongsButton"
            visible: StorageLostNotice.unsavedCount > 0
            text: qsTr("שמור שירים בקובץ…")
            Accessible.name: text
            Accessible.role: Accessible.Button
            onClicked: StorageLostNotice.saveUnsavedSongs(saving.item.exchange)
        }
    }

    // Made only while the bar shows: the frame has one file chooser of its
    // own otherwise, the screens'.
    Loader {
        id: saving
        active: root.visible
        sourceComponent: Item {
            readonly property alias exchange: exchange

            SongExchangeUi {
                id: exchange
                onSaveFileRequested: (title, suggestedName, extension) => dialogs.chooseSaveFile(
                                         title, suggestedName, extension,
                                         path => exchange.answerSaveFile(path))
            }

            PlatformFileDialogs {
                id: dialogs
                objectName: "storageLostFileDialogs"
            }
        }
    }
}
