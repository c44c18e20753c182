import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/shortcuts": the editor's keyboard shortcuts.
ScreenPage {
    objectName: "ShortcutsSettingsScreen"

    screenTitle: "קיצורי מקשים"

    ComingSoon {
        anchors.fill: parent
        heading: "קיצורי מקשים"
        detail: "התאמה אישית של קיצורי המקשים בעורך."
    }
}
