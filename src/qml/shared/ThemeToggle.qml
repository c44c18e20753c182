import QtQuick
import QtQuick.Controls
import Tunevault.App

// The light/dark switch of the app bar. Its icon shows the mode a press
// switches to: a sun while dark, a moon while light. The mode is stored, so
// the next start opens in it.
ToolIconButton {
    objectName: "themeToggle"
    iconName: Settings.darkThemeChosen ? "sun" : "moon"
    tooltip: Settings.darkThemeChosen ? qsTr("עבור למצב בהיר") : qsTr("עבור למצב כהה")
    onClicked: Settings.toggleThemeMode()
}
