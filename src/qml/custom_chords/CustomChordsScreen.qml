import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/custom-chords": the user's own chords for the editor's chord bar, in
// their order; add, rename, delete, and drag by the handle to reorder.
ScreenPage {
    id: root
    objectName: "CustomChordsScreen"

    screenTitle: qsTr("אקורדים מותאמים")

    /// The screen's state and actions, and its dialog (tests, screenshots).
    readonly property alias manager: manager
    readonly property alias nameDialog: nameDialog

    CustomChordManager {
        id: manager
    }

    ListStatus {
        anchors.fill: parent
        loading: manager.status === SongLibrary.Loading
        error: manager.status === SongLibrary.Error ? manager.error : ""
        empty: manager.chords.length === 0
        emptyText: qsTr("אין אקורדים מותאמים. לחץ + להוספה.")
        emptyIcon: "piano"
    }

    ListView {
        id: list
        objectName: "chordList"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 96
        visible: manager.status === SongLibrary.Ready
        model: manager.chords
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: slot

            required property var modelData
            required property int index

            width: Math.min(list.width - 32, 860)
            x: (list.width - width) / 2
            height: 60
            z: handleArea.drag.active ? 2 : 1

            Rectangle {
                id: row
                objectName: "chordRow"
                width: slot.width
                height: slot.height - 6
                radius: 10
                color: handleArea.drag.active ? Qt.lighter(Theme.surface, Theme.isDark ? 1.4 : 0.97)
                                              : Theme.surface
                border.width: 1
                border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b,
                                      handleArea.drag.active ? 0.3 : 0.08)

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 8
                    spacing: 4

                    Label {
                        // A chord name reads left to right, in a right-to-left row too.
                        text: slot.modelData.name
                        font.pixelSize: 18 * Theme.textScale
                        font.bold: true
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    ToolIconButton {
                        objectName: "editChordButton"
                        iconName: "edit"
                        tooltip: qsTr("ערוך")
                        onClicked: root.renameChord(slot.modelData.id, slot.modelData.name)
                    }
                    ToolIconButton {
                        objectName: "deleteChordButton"
                        iconName: "delete"
                        tooltip: qsTr("מחק")
                        icon.color: Theme.error
                        onClicked: deleteQuestion.show(
                                       qsTr("מחיקת אקורד"), manager.deleteQuestion(slot.modelData.name), qsTr("מחק"),
                                       answer => {
                                           if (answer === true)
                                               manager.remove(slot.modelData.id);
                                       })
                    }
                    Item {
                        implicitWidth: 40
                        implicitHeight: 40

                        TintedIcon {
                            anchors.centerIn: parent
                            iconName: "drag_handle"
                            opacity: 0.6
                        }
                        MouseArea {
                            id: handleArea
                            objectName: "dragHandle"
                            anchors.fill: parent
                            cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                            drag.target: row
                            drag.axis: Drag.YAxis
                            onReleased: {
                                // The row under the dragged row's middle is where it
                                // lands; moving down counts the rows before the
                                // dragged one is taken out.
                                const middle = row.mapToItem(list.contentItem, 0, row.height / 2).y;
                                let target = list.indexAt(list.width / 2, middle);
                                if (target < 0)
                                    target = middle < 0 ? 0 : list.count - 1;
                                row.y = 0;
                                if (target !== slot.index)
                                    manager.move(slot.index, target > slot.index ? target + 1 : target);
                            }
                        }
                    }
                }
            }
        }
    }

    function renameChord(chordId, name) {
        nameDialog.chordId = chordId;
        nameDialog.ask(name);
    }

    FloatingAddButton {
        objectName: "addChordButton"
        tooltip: qsTr("הוסף אקורד")
        onClicked: root.renameChord("", "")
    }

    ChordNameDialog {
        id: nameDialog
        objectName: "chordNameDialog"

        /// The chord being renamed; "" while adding.
        property string chordId

        onNameChosen: name => chordId.length > 0 ? manager.rename(chordId, name) : manager.add(name)
    }

    ConfirmationDialog {
        id: deleteQuestion
        objectName: "deleteChordQuestion"
    }
}
