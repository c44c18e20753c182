import QtQuick
import QtQuick.Layouts
import Tunevault.App

// The thin line between groups of settings rows.
Rectangle {
    implicitHeight: 1
    color: Theme.onSurface
    opacity: 0.12
    Layout.fillWidth: true
}
