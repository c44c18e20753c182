import QtQuick
import QtQuick.Controls
import Tunevault.App

// One tag as a small rounded label in the tag's own colour, its name in
// black or white, whichever reads on that colour. A tag without a readable
// colour takes a light tint of the theme's primary colour. It reacts to no
// tap; the card or header around it does.
Rectangle {
    id: root

    /// The tag's name.
    property string name
    /// The tag's stored colour text ("#RRGGBB", "#AARRGGBB", or anything
    /// else for none); TagColors reads it.
    property string tagColor

    radius: 8
    color: TagColors.chipFill(tagColor, Theme.primary)
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6

    Label {
        id: label
        objectName: "tagChipLabel"
        anchors.centerIn: parent
        text: root.name
        font.pixelSize: 11 * Theme.textScale
        font.weight: Font.DemiBold
        color: TagColors.chipText(root.tagColor, Theme.primary)
    }
}
