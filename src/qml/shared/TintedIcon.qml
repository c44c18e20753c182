import QtQuick
import Tunevault.App

// A one-colour icon from icons/, tinted like the icons inside buttons so it
// reads in both themes.
TintedSvg {
    id: root

    /// The icon's file name in icons/, without ".svg".
    property string iconName
    /// The icon's edge length in logical pixels.
    property int size: 24

    source: Qt.resolvedUrl("../icons/" + iconName + ".svg")
    implicitWidth: size
    implicitHeight: size
    color: Theme.onBackground
}
