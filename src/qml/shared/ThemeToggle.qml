import QtQuick
import QtQuick.Controls
import Tunevault.App

// The light/dark switch of the app bar. Its icon shows the mode a press
// switches to: a sun while dark, a moon while light.
ToolIconButton {
    objectName: "themeToggle"
    iconName: Theme.isDark ? "sun" : "moon"
    tooltip: Theme.isDark ? "עבור למצב בהיר" : "עבור למצב כהה"
    onClicked: Theme.toggle()
}
