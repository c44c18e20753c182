import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/tags": every tag with its colour; create, edit (name and colour) and
// delete, which also takes the tag off every song after asking.
ScreenPage {
    id: root
    objectName: "TagManagementScreen"

    screenTitle: qsTr("ניהול תגיות")

    /// The screen's state and actions, and its dialog (tests, screenshots).
    readonly property alias manager: manager
    readonly property alias tagDialog: tagDialog

    TagManager {
        id: manager
    }

    ListStatus {
        anchors.fill: parent
        loading: manager.status === SongLibrary.Loading
        error: manager.status === SongLibrary.Error ? manager.error : ""
        empty: manager.tags.count === 0
        emptyText: qsTr("אין תגיות עדיין")
        emptyIcon: "label"
    }

    ListView {
        id: list
        objectName: "tagList"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 96
        visible: manager.status === SongLibrary.Ready
        model: manager.tags
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: TagTile {
            // tagId and name are roles of the list.
            required property string color
            width: Math.min(list.width - 32, 860)
            x: (list.width - width) / 2
            tagColor: color
            onEditRequested: tagDialog.showFor(tagId, name, tagColor)
            onDeleteRequested: deleteQuestion.show(qsTr("מחיקת תגית"), manager.deleteQuestion(tagId), qsTr("מחק"),
                                                   answer => {
                                                       if (answer === true)
                                                           manager.remove(tagId);
                                                   })
        }
    }

    FloatingAddButton {
        objectName: "addTagButton"
        tooltip: qsTr("הוסף תגית")
        onClicked: tagDialog.showFor("", "", "")
    }

    TagDialog {
        id: tagDialog
        objectName: "tagDialog"
        palette: manager.palette
        save: (tagId, name, color) => tagId.length > 0 ? manager.edit(tagId, name, color)
                                                       : manager.create(name, color)
    }

    ConfirmationDialog {
        id: deleteQuestion
        objectName: "deleteTagQuestion"
    }
}
