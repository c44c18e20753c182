import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/playlists": every set list, created, renamed and deleted here and
// opened with a tap. The list and its rules are the `Playlists` singleton's.
ScreenPage {
    id: root
    objectName: "PlaylistListScreen"

    screenTitle: qsTr("רשימות השמעה")

    // By name or the newest first; the name order is the default.
    actions: [
        ToolButton {
            objectName: "playlistOrderButton"
            Accessible.name: ToolTip.text
            Accessible.role: Accessible.Button
            text: Playlists.newestFirst ? qsTr("החדשות תחילה") : qsTr("א-ב")
            font.pixelSize: 15 * Theme.textScale
            property bool tipDismissed: false
            onPressed: tipDismissed = true
            onHoveredChanged: if (!hovered) tipDismissed = false
            ToolTip.visible: hovered && !tipDismissed
            ToolTip.text: qsTr("סדר הרשימות")
            ToolTip.delay: 500
            onClicked: Playlists.newestFirst = !Playlists.newestFirst
        }
    ]

    readonly property bool loading: Playlists.status === PlaylistLibrary.Loading
    readonly property bool failed: Playlists.status === PlaylistLibrary.Error

    function createPlaylist() {
        nameDialog.ask(qsTr("רשימה חדשה"), "", name => {
            if (name)
                Playlists.create(name);
        });
    }
    function renamePlaylist(playlistId, current) {
        nameDialog.ask(qsTr("שנה שם"), current, name => {
            if (name)
                Playlists.rename(playlistId, name);
        });
    }
    function deletePlaylist(playlistId, name) {
        confirm.show(qsTr("מחיקת רשימה"), qsTr("האם למחוק את \"") + name + "\"?", qsTr("מחק"), answer => {
            if (answer === true)
                Playlists.remove(playlistId);
        });
    }

    BusyIndicator {
        objectName: "playlistsLoading"
        anchors.centerIn: parent
        visible: root.loading
        running: visible
    }

    Label {
        objectName: "playlistsError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        visible: root.failed
        // The error's own text is isolated, so a Latin message keeps its
        // punctuation at its own end.
        text: qsTr("שגיאה: %1").arg(String.fromCharCode(0x2068) + Playlists.error + String.fromCharCode(0x2069))
        color: Theme.error
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    ColumnLayout {
        objectName: "playlistsEmpty"
        anchors.centerIn: parent
        visible: !root.loading && !root.failed && Playlists.model.count === 0
        spacing: 16

        TintedIcon {
            iconName: "playlists"
            size: 64
            color: Theme.onSurface
            opacity: 0.3
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTr("אין רשימות השמעה עדיין")
            font.pixelSize: 16 * Theme.textScale
            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
    }

    ListView {
        id: list
        objectName: "playlistList"
        visible: !root.loading && !root.failed
        anchors.fill: parent
        // A readable column on a wide screen, the whole width on a narrow one.
        anchors.leftMargin: Math.max(16, (parent.width - 880) / 2)
        anchors.rightMargin: anchors.leftMargin
        topMargin: 16
        bottomMargin: 96
        spacing: 8
        clip: true
        model: Playlists.model
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: PlaylistTile {
            width: ListView.view.width
            onRenameRequested: root.renamePlaylist(playlistId, name)
            onDeleteRequested: root.deletePlaylist(playlistId, name)
        }
    }

    RoundButton {
        objectName: "newPlaylistButton"
        Accessible.name: ToolTip.text
        Accessible.role: Accessible.Button
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        width: 56
        height: 56
        radius: 16
        icon.source: Qt.resolvedUrl("../icons/add.svg")
        icon.width: 26
        icon.height: 26
        icon.color: Theme.onPrimary
        Material.background: Theme.primary
        Material.elevation: 6
        property bool tipDismissed: false
        onPressed: tipDismissed = true
        onHoveredChanged: if (!hovered) tipDismissed = false
        ToolTip.visible: hovered && !tipDismissed
        ToolTip.text: qsTr("רשימה חדשה")
        ToolTip.delay: 500
        onClicked: root.createPlaylist()
    }

    NameDialog {
        id: nameDialog
        objectName: "nameDialog"
    }

    ConfirmationDialog {
        id: confirm
        objectName: "deletePlaylistDialog"
    }
}
