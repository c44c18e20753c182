import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// One song of a playlist: its place in the set, title and artist, the
// version to play (only for a song with several), remove, and the handle
// that drags it to another place. A tap opens the song on stage.
ItemDelegate {
    id: root

    required property int index
    required property string songId
    required property int number
    required property string title
    required property string artist
    required property var versionNames
    required property string chosenVersion
    required property bool missing

    /// How far the row is being dragged from its place.
    property real dragOffset: 0
    readonly property bool dragging: handleArea.pressed

    signal versionChosen(string name)
    signal removeRequested()
    signal dragStarted()
    signal dragMoved(real offset)
    signal dragEnded()

    implicitHeight: 72
    z: dragging ? 10 : 0
    transform: Translate { y: root.dragOffset }

    background: Rectangle {
        radius: 12
        color: root.dragging || root.hovered
               ? Qt.tint(Theme.surface, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08))
               : Theme.surface
        border.width: 1
        border.color: root.dragging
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
            Label {
                visible: root.artist.length > 0
                text: root.artist
                font.pixelSize: 13 * Theme.textScale
                color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.65)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
        }

        ComboBox {
            id: versionChoice
            objectName: "versionChoice"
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
            tooltip: "הסר מהרשימה"
            Layout.alignment: Qt.AlignVCenter
            onClicked: root.removeRequested()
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
                }
                onPositionChanged: mouse => root.dragMoved(mapToItem(null, mouse.x, mouse.y).y - startY)
                onReleased: root.dragEnded()
                onCanceled: root.dragEnded()
            }
        }
    }
}
