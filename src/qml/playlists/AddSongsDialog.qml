import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "הוסף שירים": the library's songs with a check box, found by a search
// field as the library's own search finds them, by title in Hebrew order;
// those already in the playlist are ticked and marked "ברשימה". "הוסף"
// hands the ticked ids, in the order they were (last) ticked, to the
// callback; the session appends those the playlist lacks. Unticking a song
// already there does not remove it. A tick survives a new search.
AppDialog {
    id: root

    /// The playlist screen's session: it finds the songs.
    required property PlaylistSession session
    /// The ids ticked, oldest tick first.
    property var ticked: []
    property var pendingCallback: null

    // held: the ids already in the playlist.
    function choose(held, callback) {
        searchField.text = "";
        root.ticked = held.slice();
        root.pendingCallback = callback ?? null;
        songList.model = root.session.songChoices("");
        root.open();
    }

    function toggle(songId) {
        const at = root.ticked.indexOf(songId);
        const next = root.ticked.slice();
        if (at >= 0)
            next.splice(at, 1);
        else
            next.push(songId);
        root.ticked = next;
    }

    function finish(add) {
        const callback = root.pendingCallback;
        root.pendingCallback = null;
        root.close();
        if (add && callback)
            callback(root.ticked);
    }

    title: qsTr("הוסף שירים")
    // Tall: a set is put together from a long library, so the list shows as
    // many rows as the window has room for.
    height: parent ? parent.height - 48 : 640
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: searchField.forceActiveFocus()
    onClosed: finish(false)

    contentItem: ColumnLayout {
        spacing: 8

        InputField {
            id: searchField
            objectName: "addSongsSearch"
            Accessible.name: placeholderText
            Accessible.role: Accessible.EditableText
            placeholderText: qsTr("חיפוש שירים...")
            font.pixelSize: 15 * Theme.textScale
            Layout.fillWidth: true
            onTextChanged: songList.model = root.session.songChoices(text)
        }

        Label {
            objectName: "addSongsNone"
            visible: songList.count === 0
            text: qsTr("לא נמצאו שירים")
            font.pixelSize: 14 * Theme.textScale
            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            Layout.bottomMargin: 24
        }

        ListView {
            id: songList
            objectName: "addSongsList"
            visible: count > 0
            implicitWidth: 320
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: ItemDelegate {
                id: row
                required property var modelData
                readonly property bool ticked: root.ticked.indexOf(modelData.songId) >= 0
                objectName: "addSong_" + modelData.songId
                Accessible.name: modelData.title
                Accessible.role: Accessible.CheckBox
                width: ListView.view.width
                // Close rows: the more songs in sight, the fewer scrolls.
                topPadding: 4
                bottomPadding: 4
                onClicked: root.toggle(modelData.songId)

                contentItem: RowLayout {
                    spacing: 12

                    ColumnLayout {
                        spacing: 0
                        Layout.fillWidth: true
                        Label {
                            text: row.modelData.title
                            font.pixelSize: 15 * Theme.textScale
                            color: Theme.onSurface
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            Layout.fillWidth: true
                        }
                        Label {
                            objectName: "addSongHeld"
                            visible: row.modelData.held
                            text: qsTr("ברשימה")
                            font.pixelSize: 12 * Theme.textScale
                            font.weight: Font.Bold
                            color: Theme.primary
                            horizontalAlignment: Text.AlignLeft
                            Layout.fillWidth: true
                        }
                        Label {
                            visible: row.modelData.artist.length > 0
                            text: row.modelData.artist
                            font.pixelSize: 12 * Theme.textScale
                            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            Layout.fillWidth: true
                        }
                    }
                    // Shows the ticked state; the row takes the click, so the box
                    // never holds a state of its own.
                    CheckBox {
                        objectName: "addSongCheck"
                        Accessible.name: row.modelData.title
                        Accessible.role: Accessible.CheckBox
                        checked: row.ticked
                        checkable: false
                        focusPolicy: Qt.NoFocus
                        topPadding: 0
                        bottomPadding: 0
                        onClicked: root.toggle(row.modelData.songId)
                        Layout.alignment: Qt.AlignVCenter
                    }
                }
            }
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 4

            Button {
                objectName: "addSongsCancelButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("ביטול")
                flat: true
                onClicked: root.finish(false)
            }
            Button {
                objectName: "addSongsConfirmButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("הוסף")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.finish(true)
            }
        }
    }
}
