import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/custom-chords".
ScreenPage {
    objectName: "CustomChordsScreen"

    screenTitle: "אקורדים מותאמים"

    ComingSoon {
        anchors.fill: parent
        heading: "אקורדים מותאמים"
        detail: "אקורדים משלכם לסרגל האקורדים של העורך."
    }
}
