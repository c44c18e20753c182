import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// The strip under the editing area, read from the right: a button per
// chord of the version's key (without a key, per chord the version already
// uses), the user's own chords, the two nudges of the
// chord mark at the caret, and the half-tone transposition around the key.
// A chord goes in at the caret of the raw field. No control here takes the
// keyboard focus, so the field keeps its caret while the bar is used.
Rectangle {
    id: root

    required property SongEditor editor

    readonly property color line: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)

    implicitHeight: 52
    color: Theme.surface

    // A keyboard shortcut's chord or nudge is carried out once the frame
    // that shows the bar has been drawn.
    Connections {
        target: root.editor
        function onPendingActionsChanged() {
            if (root.editor.hasPendingActions)
                root.editor.runPendingActionsAfterNextFrame(root.Window.window);
        }
    }

    component BarDivider: Rectangle {
        width: 1
        height: 28
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.2)
    }

    // Filled, in the shape of the chord buttons.
    component HalfToneButton: AbstractButton {
        id: halfTone
        Accessible.role: Accessible.Button
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        implicitWidth: 48
        implicitHeight: 34
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        background: Rectangle {
            radius: 8
            color: halfTone.pressed ? Qt.darker(Theme.primary, 1.25)
                                    : halfTone.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
        }
        contentItem: Label {
            text: halfTone.text
            font.pixelSize: 13 * Theme.textScale
            font.weight: Font.Bold
            color: Theme.onPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: root.line
    }

    Flickable {
        id: strip
        anchors.fill: parent
        contentWidth: Math.max(width, row.width + 2 * row.inset)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A Flickable's content does not mirror: right to left, the row is
        // placed at the right end of it, and the view opens there.
        readonly property bool fromRight: LayoutMirroring.enabled
        function showStart() { strip.contentX = fromRight ? Math.max(0, strip.contentWidth - strip.width) : 0 }
        onContentWidthChanged: showStart()
        onWidthChanged: showStart()
        onFromRightChanged: showStart()

        Row {
            id: row
            readonly property real inset: 12
            x: strip.fromRight ? strip.contentWidth - width - inset : inset
            height: strip.height
            spacing: 6

            Repeater {
                model: root.editor.leadingChords

                ChordButton {
                    required property string modelData
                    objectName: "chordButton_" + modelData
                    text: modelData
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.editor.insertChord(modelData)
                }
            }

            BarDivider {
                visible: root.editor.leadingChords.length > 0
            }

            Repeater {
                model: root.editor.customChords

                ChordButton {
                    required property string modelData
                    objectName: "customChordButton_" + modelData
                    text: modelData
                    // The user's own chords stand apart from the key's.
                    outline: Theme.secondary
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.editor.insertChord(modelData)
                }
            }

            BarDivider {
                visible: root.editor.customChords.length > 0
            }

            // Chevrons point the way the mark moves on screen, on a Hebrew
            // line and an English one alike.
            ToolIconButton {
                objectName: "nudgeRightButton"
                focusPolicy: Qt.NoFocus
                icon.source: Qt.resolvedUrl("../performance/icons/chevron_right.svg")
                tooltip: qsTr("הזז אקורד ימינה")
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.editor.nudgeChordRight()
            }
            ToolIconButton {
                objectName: "nudgeLeftButton"
                focusPolicy: Qt.NoFocus
                icon.source: Qt.resolvedUrl("../performance/icons/chevron_left.svg")
                tooltip: qsTr("הזז אקורד שמאלה")
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.editor.nudgeChordLeft()
            }

            BarDivider {}

            HalfToneButton {
                objectName: "transposeDownButton"
                Accessible.name: qsTr("הורד חצי טון")
                text: "−½"
                onClicked: root.editor.transpose(-1)
            }
            Label {
                objectName: "keyLabel"
                text: root.editor.keyLabel
                font.pixelSize: 16 * Theme.textScale
                font.weight: Font.Bold
                color: Theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                width: Math.max(40, implicitWidth + 12)
                anchors.verticalCenter: parent.verticalCenter
            }
            HalfToneButton {
                objectName: "transposeUpButton"
                Accessible.name: qsTr("העלה חצי טון")
                text: "+½"
                onClicked: root.editor.transpose(1)
            }
        }

        ScrollIndicator.horizontal: ScrollIndicator {}
    }
}
