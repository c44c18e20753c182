import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The set-list page's one-row bar, in reading order from the right: back,
// the side panel, the playlist's name, play/pause, speed, start delay, the
// font size, then the stage view's capo, fit to the screen and lyrics only.
// A size step leaves fitting, as on the stage: the player chose a size. Its
// controls never take the keyboard focus, so Space and the page keys keep
// reaching the page.
Rectangle {
    id: root

    required property SetlistSession session

    signal backRequested()

    color: Theme.surface
    implicitHeight: 60

    // Beside an open panel in a small window every control still has to
    // fit: the icon buttons give up some of their padding.
    readonly property real buttonWidth: width < 720 ? 36 : -1

    // The bar's background takes the taps that miss a control, so that a
    // near miss does not start or stop the scrolling.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.onSurface
        opacity: 0.12
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        StageIconButton {

            Layout.preferredWidth: root.buttonWidth
            objectName: "setlistBackButton"
            iconSource: Qt.resolvedUrl(Language.rightToLeft ? "../icons/back.svg" : "../icons/back_left.svg")
            tooltip: qsTr("חזור")
            onClicked: root.backRequested()
        }
        StageIconButton {
            Layout.preferredWidth: root.buttonWidth
            objectName: "sidePanelButton"
            tooltip: root.session.panelOpen ? qsTr("הסתר את רשימת השירים") : qsTr("הצג את רשימת השירים")
            iconSource: Qt.resolvedUrl("../icons/" + (root.session.panelOpen ? "menu_open" : "menu") + ".svg")
            onClicked: root.session.togglePanel()
        }
        Label {
            objectName: "setlistName"
            text: root.session.name
            font.pixelSize: 22 * Theme.textScale
            font.weight: Font.Medium
            color: Theme.onSurface
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.minimumWidth: 60
            Layout.leftMargin: 8
        }
        StageIconButton {
            Layout.preferredWidth: root.buttonWidth
            objectName: "setlistPlayButton"
            tooltip: root.session.scroller.active ? qsTr("עצור גלילה") : qsTr("התחל גלילה")
            iconName: root.session.scroller.active ? "pause" : "play"
            iconSource: Qt.resolvedUrl("../performance/icons/" + iconName + ".svg")
            iconColor: Theme.primary
            onClicked: root.session.toggleScroll()
        }
        Slider {
            objectName: "setlistSpeedSlider"
            Accessible.name: qsTr("מהירות גלילה")
            Accessible.role: Accessible.Slider
            focusPolicy: Qt.NoFocus
            from: 1
            to: 10
            value: root.session.scroller.speed
            onMoved: root.session.overrideSpeed(value)
            // Filling up to its width and giving way down to its minimum,
            // so the bar fits beside an open panel in a small window.
            Layout.fillWidth: true
            Layout.maximumWidth: 140
            Layout.minimumWidth: 48
        }
        TintedSvg {
            source: Qt.resolvedUrl("../performance/icons/timer.svg")
            implicitWidth: 20
            implicitHeight: 20
            color: Theme.onSurface
            opacity: 0.8
            Layout.leftMargin: 8
        }
        Slider {
            objectName: "setlistDelaySlider"
            Accessible.name: qsTr("השהיה לפני גלילה")
            Accessible.role: Accessible.Slider
            focusPolicy: Qt.NoFocus
            from: 0
            to: 10
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: root.session.scroller.startDelay
            onMoved: root.session.scroller.startDelay = Math.round(value)
            Layout.fillWidth: true
            Layout.maximumWidth: 120
            Layout.minimumWidth: 48
        }
        Label {
            objectName: "setlistDelayValue"
            text: root.session.scroller.startDelay + "s"
            font.pixelSize: 14 * Theme.textScale
            color: Theme.onSurface
            Layout.minimumWidth: 26
        }
        StageIconButton {
            Layout.preferredWidth: root.buttonWidth
            objectName: "setlistSmallerButton"
            iconSource: Qt.resolvedUrl("../performance/icons/font_smaller.svg")
            tooltip: qsTr("הקטן גופן")
            onClicked: {
                Settings.fitToScreen = false;
                root.session.shrinkFont();
            }
        }
        StageIconButton {
            Layout.preferredWidth: root.buttonWidth
            objectName: "setlistLargerButton"
            iconSource: Qt.resolvedUrl("../performance/icons/font_larger.svg")
            tooltip: qsTr("הגדל גופן")
            onClicked: {
                Settings.fitToScreen = false;
                root.session.enlargeFont();
            }
        }
        ToolButton {
            objectName: "setlistCapoButton"
            Accessible.name: ToolTip.text
            Accessible.role: Accessible.ButtonMenu
            focusPolicy: Qt.NoFocus
            text: root.session.capo > 0 ? qsTr("קאפו %1").arg(root.session.capo) : qsTr("קאפו")
            font.pixelSize: 15 * Theme.textScale
            font.weight: root.session.capo > 0 ? Font.Bold : Font.Medium
            Material.foreground: root.session.capo > 0 ? Theme.primary : Theme.onSurface
            property bool tipDismissed: false
            onPressed: tipDismissed = true
            onHoveredChanged: if (!hovered) tipDismissed = false
            ToolTip.visible: hovered && !tipDismissed && !capoMenu.visible
            ToolTip.text: qsTr("קאפו: האקורדים כפי שמנגנים אותם")
            ToolTip.delay: 500
            onClicked: capoMenu.open()

            Menu {
                id: capoMenu
                objectName: "setlistCapoMenu"
                y: parent.height
                Repeater {
                    model: 12
                    RadioMenuItem {
                        required property int index
                        objectName: "setlistCapoChoice_" + index
                        text: index === 0 ? qsTr("ללא קאפו") : qsTr("סריג %1").arg(index)
                        chosen: root.session.capo === index
                        font.pixelSize: 15 * Theme.textScale
                        onTriggered: root.session.capo = index
                    }
                }
            }
        }
        StageIconButton {
            Layout.preferredWidth: root.buttonWidth
            objectName: "setlistFitButton"
            iconSource: Qt.resolvedUrl("../performance/icons/fit.svg")
            iconColor: Settings.fitToScreen ? Theme.primary : Theme.onSurface
            checkable: true
            checked: Settings.fitToScreen
            tooltip: Settings.fitToScreen ? qsTr("גודל רגיל") : qsTr("התאם למסך")
            onClicked: Settings.toggleFitToScreen()
        }
        StageIconButton {
            Layout.preferredWidth: root.buttonWidth
            objectName: "setlistLyricsOnlyButton"
            iconSource: Qt.resolvedUrl("../performance/icons/lyrics.svg")
            iconColor: root.session.lyricsOnly ? Theme.primary : Theme.onSurface
            checkable: true
            checked: root.session.lyricsOnly
            tooltip: root.session.lyricsOnly ? qsTr("הצג אקורדים") : qsTr("מילים בלבד")
            onClicked: root.session.toggleLyricsOnly()
        }
    }
}
