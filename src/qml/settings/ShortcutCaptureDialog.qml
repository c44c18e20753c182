import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Changes one shortcut: the box shows its combination and takes the next
// one pressed (Esc included: the box has the focus from the start, so Esc
// is a combination here, not a close). "שמור" is enabled once something was
// captured; "נקה" (a custom chord's) or "אפס לברירת מחדל" puts the shortcut
// back; "ביטול" changes nothing.
AppDialog {
    id: root

    /// A custom chord's shortcut: cleared rather than reset to a default.
    property bool isDynamic: false

    /// The capture box (tests read it).
    readonly property alias capture: capture

    signal saveRequested(ShortcutCapture capture)
    signal resetRequested(string shortcutId)

    function showFor(shortcutId: string, label: string, logicalKey: real, ctrl: bool, alt: bool,
                     shift: bool, isDynamic: bool) {
        capture.start(shortcutId, label, logicalKey, ctrl, alt, shift);
        root.isDynamic = isDynamic;
        root.open();
    }

    title: qsTr("שנה קיצור: %1").arg(capture.label)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: capture.forceActiveFocus()

    readonly property color outlineColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                  Theme.onSurface.b, 0.38)

    contentItem: ColumnLayout {
        spacing: 8

        Label {
            objectName: "captureCaption"
            text: capture.listening ? qsTr("לחץ על שילוב מקשים...") : qsTr("קיצור נוכחי:")
            color: Theme.onSurface
            opacity: 0.7
            font.pixelSize: 12 * Theme.textScale
        }

        ShortcutCapture {
            id: capture
            objectName: "shortcutCapture"
            Layout.fillWidth: true
            implicitHeight: 64
            focus: true

            Rectangle {
                objectName: "captureFrame"
                anchors.fill: parent
                radius: 8
                color: "transparent"
                border.width: capture.listening ? 2 : 1
                border.color: capture.listening ? Theme.primary : root.outlineColor

                Label {
                    objectName: "capturedKeys"
                    anchors.centerIn: parent
                    text: capture.shownKeys
                    color: Theme.onSurface
                    font.pixelSize: 18 * Theme.textScale
                    font.weight: Font.Bold
                }
            }

            TapHandler {
                onTapped: {
                    capture.listening = true;
                    capture.forceActiveFocus();
                }
            }
        }

        Label {
            objectName: "listeningHint"
            visible: capture.listening
            text: qsTr("לחץ על שילוב המקשים הרצוי")
            color: Theme.primary
            font.pixelSize: 13 * Theme.textScale
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 4

            Button {
                objectName: "cancelButton"
                text: qsTr("ביטול")
                flat: true
                focusPolicy: Qt.NoFocus
                onClicked: root.close()
            }
            Button {
                objectName: "resetButton"
                text: root.isDynamic ? qsTr("נקה") : qsTr("אפס לברירת מחדל")
                flat: true
                focusPolicy: Qt.NoFocus
                onClicked: {
                    root.close();
                    root.resetRequested(capture.shortcutId);
                }
            }
            Button {
                objectName: "saveButton"
                text: qsTr("שמור")
                flat: true
                enabled: capture.hasCapture
                focusPolicy: Qt.NoFocus
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: {
                    root.close();
                    root.saveRequested(capture);
                }
            }
        }
    }
}
