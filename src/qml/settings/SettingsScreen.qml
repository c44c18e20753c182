import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/settings".
ScreenPage {
    objectName: "SettingsScreen"

    screenTitle: "הגדרות"

    ComingSoon {
        anchors.fill: parent
        heading: "הגדרות"
        detail: "מצב תצוגה, גודל טקסט, גופן השירים, גלילה אוטומטית וגיבוי."
    }
}
