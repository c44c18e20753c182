import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// One song of a playlist: its place in the set, title and artist, its key
// and note in this set, the version to play (only for a song with
// several), remove, a menu (to the top or the bottom of the set, key and
// note), and the handle that drags it to another place. A tap opens the
// song on stage as the set plays it.
ItemDelegate {
    id: root

    Accessible.name: number + ". " + title
    Accessible.role: Accessible.ListItem

    required property int index
    required property string songId
    required property int number
    required property string title
    required property string artist
    required property var versionNames
    required property string chosenVersion
    required property bool missing
    required property int transposition
    required property string writtenKey
    required property string note

    /// The row the keyboard acts on (Alt+Up, Alt+Down).
    property bool current: false
    /// What the set key reads as ("" at 0), spelled by the screen's session.
    property string keyLabel

    /// How far the row is being dragged from its place.
    property real dragOffset: 0
    readonly property bool dragging: handleArea.pressed

    signal versionChosen(string name)
    signal removeRequested()
    signal moveToTopRequested()
    signal moveToBottomRequested()
    signal keyAndNoteRequested()
    signal dragStarted()
    signal dragMoved(real offset)
    signal dragEnded()
    /// Where the pointer is while dragging, in the window: the list
    /// scrolls when it nears an edge.
    signal dragPointerMoved(real sceneY)

    implicitHeight: 72
    z: dragging ? 10 : 0
    transform: Translate { y: root.dragOffset }

    background: Rectangle {
        radius: 12
        color: root.dragging || root.hovered
               ? Qt.tint(Theme.surface, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08))
               : Theme.surface
        border.width: root.current ? 2 : 1
        border.color: root.dragging || root.current
                      ? Theme.primary
                      : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b,
                                Theme.isDark ? 0.10 : 0.12)
    }

    contentItem: RowLayout {
        spacing: 12

        Label {
            objectName: "entryNumber"
            text: root.number
            font.pixelSize: 17 * Theme.textScale
            font.weight: Font.Bold
            color: Theme.primary
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: 32
            Layout.alignment: Qt.AlignVCenter
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Label {
                objectName: "entryTitle"
                text: root.title
                font.pixelSize: 16 * Theme.textScale
                font.weight: Font.Medium
                font.italic: root.missing
                color: root.missing
                       ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.55)
                       : Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                visible: root.artist.length > 0 || root.keyLabel.length > 0 || root.note.length > 0

                Label {
                    objectName: "entryKey"
                    visible: root.keyLabel.length > 0
                    text: qsTr("סולם %1").arg(String.fromCharCode(0x2066) + root.keyLabel + String.fromCharCode(0x2069))
                    font.pixelSize: 13 * Theme.textScale
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                Label {
                    visible: root.artist.length > 0
                    text: root.artist
                    font.pixelSize: 13 * Theme.textScale
                    color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.65)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    // Its own width, giving way only when the row is narrow.
                    Layout.preferredWidth: implicitWidth
                    Layout.minimumWidth: Math.min(implicitWidth, 60)
                    Layout.fillWidth: false
                }
                // The mark is an item of its own: inside the note's text a
                // note in Latin letters carried it to its far end.
                Label {
                    objectName: "entryNoteMark"
                    visible: root.note.length > 0
                    text: "·"
                    font.pixelSize: 13 * Theme.textScale
                    color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.65)
                }
                Label {
                    objectName: "entryNote"
                    visible: root.note.length > 0
                    text: root.note
                    font.pixelSize: 13 * Theme.textScale
                    font.italic: true
                    color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.65)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                }
                Item {
                    Layout.fillWidth: true
                    visible: root.note.length === 0
                }
            }
        }

        ComboBox {
            id: versionChoice
            objectName: "versionChoice"
            Accessible.name: qsTr("גרסה")
            Accessible.role: Accessible.ComboBox
            visible: root.versionNames.length > 1
            flat: true
            model: root.versionNames
            currentIndex: root.versionNames.indexOf(root.chosenVersion)
            displayText: currentIndex >= 0 ? currentText : ""
            font.pixelSize: 14 * Theme.textScale
            Layout.preferredWidth: 150
            Layout.alignment: Qt.AlignVCenter
            onActivated: index => root.versionChosen(root.versionNames[index])
        }

        ToolIconButton {
            objectName: "removeEntryButton"
            iconName: "remove_circle"
            tooltip: qsTr("הסר מהרשימה")
            Layout.alignment: Qt.AlignVCenter
            onClicked: root.removeRequested()
        }

        ToolIconButton {
            id: menuButton
            objectName: "entryMenuButton"
            Accessible.name: qsTr("פעולות לשיר")
            Accessible.role: Accessible.ButtonMenu
            iconName: "more_vert"
            Layout.alignment: Qt.AlignVCenter
            onClicked: menu.open()

            Menu {
                id: menu
                objectName: "entryMenu"
                y: menuButton.height

                MenuItem {
                    objectName: "moveToTopItem"
                    text: qsTr("העבר לראש הרשימה")
                    enabled: root.index > 0
                    onTriggered: root.moveToTopRequested()
                }
                MenuItem {
                    objectName: "moveToBottomItem"
                    text: qsTr("העבר לסוף הרשימה")
                    enabled: root.index < root.ListView.view.count - 1
                    onTriggered: root.moveToBottomRequested()
                }
                MenuItem {
                    objectName: "keyAndNoteItem"
                    text: qsTr("סולם והערה…")
                    onTriggered: root.keyAndNoteRequested()
                }
            }
        }

        TintedIcon {
            objectName: "dragHandle"
            iconName: "drag_handle"
            color: Theme.onSurface
            opacity: 0.6
            Layout.alignment: Qt.AlignVCenter

            MouseArea {
                id: handleArea
                objectName: "dragHandleArea"
                anchors.fill: parent
                anchors.margins: -12
                cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                preventStealing: true
                property real startY: 0
                onPressed: mouse => {
                    startY = mapToItem(null, mouse.x, mouse.y).y;
                    root.dragStarted();
                    root.dragPointerMoved(startY);
                }
                onPositionChanged: mouse => {
                    const sceneY = mapToItem(null, mouse.x, mouse.y).y;
                    root.dragPointerMoved(sceneY);
                    root.dragMoved(sceneY - startY);
                }
                onReleased: root.dragEnded()
                onCanceled: root.dragEnded()
            }
        }
    }
}
