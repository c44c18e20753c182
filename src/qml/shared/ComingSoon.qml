import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App

// The body of a screen whose content has not been built yet.
Item {
    id: root

    /// The screen's name as the user knows it.
    property string heading
    /// One line on what will be here.
    property string detail

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        TintedIcon {
            iconName: "construction"
            size: 64
            opacity: 0.5
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: root.heading
            font.pixelSize: 22 * Theme.textScale
            font.weight: Font.Medium
            color: Theme.onBackground
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Label {
            text: root.detail
            wrapMode: Text.Wrap
            color: Theme.onBackground
            opacity: 0.6
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }
}
