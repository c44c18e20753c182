import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// The list of the set beside the page: one row per song, the current one
// in bold and the primary colour; a tap jumps to the song and the panel
// stays open. Its content keeps its width while the panel narrows, so the
// rows are clipped rather than squeezed.
Rectangle {
    id: root

    required property SetlistSession session
    /// The width of the open panel.
    readonly property real fullWidth: 200

    signal songChosen(int index)

    property bool everOpened: false
    onWidthChanged: if (width > 0) everOpened = true

    color: Theme.surface
    clip: true

    // A line at the panel's inner edge, so it parts from a page of the
    // same colour in the light theme.
    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 1
        color: Theme.onSurface
        opacity: 0.12
    }

    ListView {
        id: rows
        objectName: "sidePanelList"
        anchors.top: parent.top
        anchors.topMargin: 48
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: root.fullWidth
        clip: true
        // Built the first time the panel opens, not with the page.
        model: root.everOpened ? root.session.sections : null
        currentIndex: root.session.currentIndex
        highlightFollowsCurrentItem: false
        ScrollIndicator.vertical: ScrollIndicator {}

        // The marked song stays in sight as the page moves on.
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

        delegate: ItemDelegate {
            id: row
            required property int index
            required property int number
            required property string title
            readonly property bool current: index === root.session.currentIndex

            objectName: "sidePanelRow" + index
            width: ListView.view.width - 1
            height: 40
            focusPolicy: Qt.NoFocus
            leftPadding: 12
            rightPadding: 12
            onClicked: root.songChosen(index)

            background: Rectangle {
                color: row.current ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                   : row.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                           Theme.onSurface.b, 0.05)
                                                 : "transparent"
            }

            contentItem: Row {
                spacing: 8
                Label {
                    objectName: "sidePanelNumber"
                    width: 22
                    text: row.number
                    font.pixelSize: 13 * Theme.textScale
                    font.weight: row.current ? Font.Bold : Font.Normal
                    color: row.current ? Theme.primary : Theme.onSurface
                    horizontalAlignment: Text.AlignLeft
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "sidePanelTitle"
                    width: row.availableWidth - 30
                    text: row.title
                    font.pixelSize: 13 * Theme.textScale
                    font.weight: row.current ? Font.Bold : Font.Normal
                    color: row.current ? Theme.primary : Theme.onSurface
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
