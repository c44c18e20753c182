import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The settings screen's automatic backups: the switch, and the backups made
// so far, newest first, each restored whole in one step through the
// screen's backup and restore flow (its questions included).
ColumnLayout {
    id: root
    objectName: "automaticBackupsSection"

    /// The screen's way to the restore and its dialogs.
    required property DatabaseTransferUi transfer

    spacing: 0
    Layout.fillWidth: true

    Component.onCompleted: AutomaticBackupList.refresh()

    SettingsRow {
        objectName: "automaticBackupRow"
        iconName: "hourglass_full"
        title: qsTr("גיבוי אוטומטי")
        subtitle: AutomaticBackupList.running
                  ? qsTr("שומר גיבוי…")
                  : qsTr("עותק של כל הנתונים פעם ביום, בהפעלה; שבעת האחרונים נשמרים")

        Switch {
            objectName: "automaticBackupSwitch"
            Accessible.name: qsTr("גיבוי אוטומטי")
            Accessible.role: Accessible.CheckBox
            checked: Settings.automaticBackup
            onToggled: Settings.automaticBackup = checked
        }
    }

    Label {
        objectName: "noAutomaticBackups"
        visible: AutomaticBackupList.count === 0
        text: qsTr("עדיין אין גיבויים אוטומטיים")
        font.pixelSize: 13 * Theme.textScale
        color: Theme.onSurface
        opacity: 0.65
        horizontalAlignment: Text.AlignLeft
        Layout.fillWidth: true
        Layout.leftMargin: 60
        Layout.bottomMargin: 12
    }

    // A plain column, not the layout: a layout that held the Repeater's
    // rows when the list was read again kept the gone rows and crashed.
    Column {
        Layout.fillWidth: true
        Layout.leftMargin: 60
        Layout.rightMargin: 12

        Repeater {
            model: AutomaticBackupList

            delegate: RowLayout {
                id: entry
                objectName: "automaticBackup_" + index

                required property int index
                required property string dateText
                required property int songCount
                required property string path

                width: parent ? parent.width : 0
                spacing: 12

                Label {
                    text: entry.dateText
                    font.pixelSize: 15 * Theme.textScale
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignLeft
                    Layout.preferredWidth: 180 * Theme.textScale
                }
                Label {
                    text: entry.songCount === 1 ? qsTr("שיר אחד")
                                                : entry.songCount >= 0 ? qsTr("%1 שירים").arg(entry.songCount)
                                                                       : ""
                    font.pixelSize: 13 * Theme.textScale
                    color: Theme.onSurface
                    opacity: 0.65
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "restoreAutomaticBackup_" + entry.index
                    text: qsTr("שחזר")
                    Accessible.name: qsTr("שחזר את הגיבוי מ־%1").arg(entry.dateText)
                    Accessible.role: Accessible.Button
                    flat: true
                    font.pixelSize: 14 * Theme.textScale
                    onClicked: root.transfer.restoreBackupFolder(entry.path)
                }
            }
        }
    }
}
