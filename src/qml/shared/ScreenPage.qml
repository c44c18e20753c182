import QtQuick
import QtQuick.Controls
import Tunevault.App

// A page with an app bar whose back button follows the leave rule: back to
// the page underneath, or to the library when there is none.
Page {
    id: root

    /// The app bar's title.
    property string screenTitle
    /// The app bar's action buttons (the page's own children are its body).
    property alias actions: bar.actions
    /// Whether the bar shows the back button.
    property bool showBack: true

    background: Rectangle { color: Theme.scaffoldBackground }

    header: AppBar {
        id: bar
        title: root.screenTitle
        leading: [
            ToolIconButton {
                objectName: "backButton"
                visible: root.showBack
                // Back points toward the reading start: right in Hebrew.
                iconName: Language.rightToLeft ? "back" : "back_left"
                tooltip: qsTr("חזור")
                onClicked: AppRouter.leave()
            }
        ]
    }
}
