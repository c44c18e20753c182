import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "ניהול תגיות" over the selected songs: a check row per tag, the tags every
// selected song carries ticked at the start. What a row's state does to
// each song is the library's rule (a tag never touched stays as each song
// has it); the dialog only reports the rows toggled. Only "החל" changes the
// songs.
AppDialog {
    id: root

    // Opens the dialog over the current selection; with no tag at all the
    // library says so instead.
    function ask() {
        if (Library.startTagging())
            root.open();
    }

    title: qsTr("ניהול תגיות")
    width: Math.min(300 * Math.max(1, Theme.textScale) + leftPadding + rightPadding,
                    parent ? parent.width - 48 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: applyButton.forceActiveFocus()

    contentItem: ListView {
        id: rows
        objectName: "selectionTagList"
        implicitWidth: 300
        implicitHeight: Math.min(contentHeight, 360 * Math.max(1, Theme.textScale))
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: Library.tags

        delegate: CheckDelegate {
            required property string tagId
            required property string name
            objectName: "selectionTagRow"
            width: ListView.view.width
            text: name
            font.pixelSize: 15 * Theme.textScale
            checked: Library.tickedTagIds.indexOf(tagId) >= 0
            onToggled: Library.setTagTicked(tagId, checked)
        }

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        RowLayout {
            id: buttons
            // Written left-to-right; mirroring puts the buttons at the
            // dialog's end edge with "ביטול" first in reading order.
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 4

            Button {
                objectName: "cancelTaggingButton"
                text: qsTr("ביטול")
                flat: true
                onClicked: root.close()
            }
            Button {
                id: applyButton
                objectName: "applyTaggingButton"
                text: qsTr("החל")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    root.close();
                    Library.applyTagging();
                }
            }
        }
    }
}
