import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/tags".
ScreenPage {
    objectName: "TagManagementScreen"

    screenTitle: "ניהול תגיות"

    ComingSoon {
        anchors.fill: parent
        heading: "ניהול תגיות"
        detail: "שינוי שם, צבע ומחיקה של התגיות שלך."
    }
}
