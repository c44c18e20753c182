import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App

// Shown instead of the frame when start-up fails (a data folder that another
// Tunevault holds, a box that cannot be read): what happened, in the user's
// language, with the store's own reason underneath.
ApplicationWindow {
    id: root

    /// The failure's own description.
    required property string message

    visible: true
    width: 560
    height: 260
    title: "Tunevault"
    color: Theme.scaffoldBackground
    font.family: Theme.fontFamily
    font.pixelSize: 15

    LayoutMirroring.enabled: Language.rightToLeft
    LayoutMirroring.childrenInherit: true
    Material.theme: Theme.materialDark ? Material.Dark : Material.Light
    Material.accent: Theme.primary

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            text: qsTr("לא ניתן לפתוח את Tunevault")
            font.pixelSize: 22
            font.weight: Font.Medium
            color: Theme.onBackground
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("הנתונים שלך לא השתנו. אם התוכנה כבר פתוחה בחלון אחר, סגרו אותה ונסו שוב.")
            wrapMode: Text.Wrap
            color: Theme.onBackground
            Layout.fillWidth: true
        }
        Label {
            objectName: "startupErrorMessage"
            // The reason is the store's own text, in English: keep it in its
            // own direction.
            text: String.fromCharCode(0x2066) + root.message + String.fromCharCode(0x2069)
            wrapMode: Text.Wrap
            color: Theme.onBackground
            opacity: 0.7
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Button {
            text: qsTr("סגור")
            highlighted: true
            // Written left-to-right: mirrored, the button sits at the end edge.
            Layout.alignment: Qt.AlignRight
            onClicked: Qt.quit()
        }
    }
}
