import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/shortcuts": the editor's keyboard shortcuts. One row per shortcut with
// its combination and a button to change it; then, when there are custom
// chords, one row per custom chord. Changing opens the capture dialog; a
// combination another shortcut has is refused with a message naming it.
//
// The rows and the rules are ShortcutListModel's; this file lays them out.
ScreenPage {
    id: root
    objectName: "ShortcutsSettingsScreen"

    screenTitle: qsTr("קיצורי מקשים")

    /// The rows (tests and tools read them).
    readonly property alias shortcuts: shortcutModel
    /// The capture dialog (tests and tools open it).
    readonly property alias captureDialog: captureDialog

    readonly property color dividerColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                  Theme.onSurface.b, 0.12)

    ShortcutListModel {
        id: shortcutModel
        onClashed: message => {
            // Not once the screen is closing or covered.
            if (root.StackView.status === StackView.Active
                    || root.StackView.status === StackView.Activating)
                clashBar.show(message);
        }
    }

    ListView {
        id: list
        objectName: "shortcutList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 760)
        topMargin: 8
        bottomMargin: 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: shortcutModel

        ScrollBar.vertical: ScrollBar {}

        section.property: "section"
        section.criteria: ViewSection.FullString
        section.delegate: Item {
            id: sectionItem

            required property string section
            // The list shows every section item; only the custom chords'
            // has a heading, the first section's takes no room.
            readonly property bool hasHeading: section === "customChords"

            width: ListView.view.width
            height: hasHeading ? heading.implicitHeight + 33 : 0

            Label {
                id: heading
                visible: sectionItem.hasHeading
                objectName: "customChordsHeading"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: 24
                leftPadding: 16
                rightPadding: 16
                text: qsTr("אקורדים מותאמים")
                color: Theme.primary
                font.pixelSize: 14 * Theme.textScale
                font.weight: Font.DemiBold
            }
            Rectangle {
                visible: sectionItem.hasHeading
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.onSurface
                opacity: 0.24
            }
        }

        delegate: Item {
            id: row

            required property int index
            required property string shortcutId
            required property string label
            required property string keys
            required property real logicalKey
            required property bool ctrl
            required property bool alt
            required property bool shift
            required property string section

            objectName: "shortcutRow_" + shortcutId
            width: ListView.view.width
            implicitHeight: 60

            RowLayout {
                anchors.fill: parent
                // Mirrored: the label starts 16 from the right edge, as the
                // heading does; the edit button sits 8 from the left.
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                spacing: 12

                Label {
                    objectName: "shortcutLabel"
                    text: row.label
                    color: Theme.onSurface
                    font.pixelSize: 15 * Theme.textScale
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }

                Rectangle {
                    objectName: "shortcutKeysChip"
                    readonly property bool bound: row.logicalKey !== 0
                    radius: 8
                    color: bound ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                                 : "transparent"
                    border.width: bound ? 0 : 1
                    border.color: root.dividerColor
                    implicitWidth: keysLabel.implicitWidth + 20
                    implicitHeight: keysLabel.implicitHeight + 10

                    Label {
                        id: keysLabel
                        objectName: "shortcutKeys"
                        anchors.centerIn: parent
                        text: row.keys
                        color: parent.bound ? Theme.onSurface
                                            : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                      Theme.onSurface.b, 0.6)
                        font.pixelSize: 13 * Theme.textScale
                        font.weight: parent.bound ? Font.DemiBold : Font.Normal
                    }
                }

                ToolIconButton {
                    objectName: "editShortcutButton"
                    icon.source: Qt.resolvedUrl("../performance/icons/edit.svg")
                    tooltip: qsTr("שנה קיצור")
                    onClicked: captureDialog.showFor(row.shortcutId, row.label, row.logicalKey,
                                                     row.ctrl, row.alt, row.shift,
                                                     row.section === "customChords")
                }
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: root.dividerColor
            }
        }
    }

    ShortcutCaptureDialog {
        id: captureDialog
        objectName: "shortcutCaptureDialog"
        onSaveRequested: capture => shortcutModel.save(capture)
        onResetRequested: shortcutId => shortcutModel.reset(shortcutId)
    }

    SnackBar {
        id: clashBar
        objectName: "clashSnackBar"
        error: true
    }
}
