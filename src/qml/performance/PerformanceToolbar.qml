import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The floating toolbar of the stage view: a rounded bar on the surface
// colour with a soft shadow, its controls spread evenly: play/pause, speed,
// start delay, semitone down, transposition, semitone up, capo, smaller,
// larger, fit to the screen, lyrics only, back to the top, edit. A size
// step leaves fitting: the player chose a size.
Item {
    id: root

    required property PerformanceSession session

    signal backToTopRequested()

    implicitHeight: 56
    // The room between two controls when the bar has it. Asked for (not
    // only taking what is left), it shrinks with the sliders on a narrow
    // window instead of vanishing and leaving the buttons touching.
    readonly property real gap: 14

    // A soft shadow from a few widening translucent outlines: it stays the
    // same under every scene-graph backend.
    Repeater {
        model: 4
        Rectangle {
            required property int index
            anchors.fill: bar
            anchors.margins: -(index + 1) * 1.5
            anchors.topMargin: -(index + 1) * 1.5 + 2
            radius: bar.radius + (index + 1) * 1.5
            color: "transparent"
            border.width: 1.5
            border.color: Qt.rgba(0, 0, 0, (Theme.isDark ? 0.22 : 0.07) * (4 - index) / 4)
        }
    }

    Rectangle {
        id: bar
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.95)
        border.width: Theme.isDark ? 1 : 0
        border.color: Qt.rgba(1, 1, 1, 0.08)

        // The bar's own background takes taps that miss a control, so that
        // a near miss does not start or stop the scrolling.
        MouseArea {
            anchors.fill: parent
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 0

        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        StageIconButton {
            objectName: "playPauseButton"
            iconName: root.session.scroller.active ? "pause" : "play"
            iconColor: Theme.primary
            tooltip: root.session.scroller.active ? qsTr("עצור גלילה") : qsTr("גלילה אוטומטית")
            onClicked: root.session.toggleScroll()
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        ToolbarSlider {
            objectName: "speed"
            label: qsTr("מהירות גלילה")
            iconName: "speed"
            from: 1
            to: 10
            value: root.session.scroller.speed
            valueText: Math.round(root.session.scroller.speed).toString()
            onMoved: v => root.session.scroller.speed = v
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        ToolbarSlider {
            objectName: "startDelay"
            label: qsTr("השהיה לפני גלילה")
            iconName: "timer"
            from: 0
            to: 10
            stepSize: 1
            value: root.session.scroller.startDelay
            valueText: root.session.scroller.startDelay + "s"
            onMoved: v => root.session.scroller.startDelay = Math.round(v)
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        ToolButton {
            objectName: "semitoneDownButton"
            Accessible.name: ToolTip.text
            Accessible.role: Accessible.Button
            focusPolicy: Qt.NoFocus
            text: "−½"
            font.pixelSize: 17 * Theme.textScale
            font.weight: Font.Medium
            property bool tipDismissed: false
            onPressed: tipDismissed = true
            onHoveredChanged: if (!hovered) tipDismissed = false
            ToolTip.visible: hovered && !tipDismissed
            ToolTip.text: qsTr("הורד חצי טון")
            ToolTip.delay: 500
            onClicked: root.session.transposeDown()
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        Label {
            objectName: "transpositionReadout"
            text: root.session.transpositionLabel
            font.pixelSize: 17 * Theme.textScale
            font.weight: Font.Bold
            color: root.session.transposition === 0 ? Theme.onSurface : Theme.primary
            horizontalAlignment: Text.AlignHCenter
            Layout.minimumWidth: 36
            ToolTip.visible: readoutHover.hovered
            ToolTip.text: qsTr("טרנספוזיציה בחצאי טונים")
            ToolTip.delay: 500

            HoverHandler {
                id: readoutHover
            }
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        ToolButton {
            objectName: "semitoneUpButton"
            Accessible.name: ToolTip.text
            Accessible.role: Accessible.Button
            focusPolicy: Qt.NoFocus
            text: "+½"
            font.pixelSize: 17 * Theme.textScale
            font.weight: Font.Medium
            property bool tipDismissed: false
            onPressed: tipDismissed = true
            onHoveredChanged: if (!hovered) tipDismissed = false
            ToolTip.visible: hovered && !tipDismissed
            ToolTip.text: qsTr("העלה חצי טון")
            ToolTip.delay: 500
            onClicked: root.session.transposeUp()
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        ToolButton {
            objectName: "capoButton"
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
                objectName: "capoMenu"
                y: -implicitHeight - 8
                Repeater {
                    model: 12
                    RadioMenuItem {
                        required property int index
                        objectName: "capoChoice_" + index
                        text: index === 0 ? qsTr("ללא קאפו") : qsTr("סריג %1").arg(index)
                        chosen: root.session.capo === index
                        font.pixelSize: 15 * Theme.textScale
                        onTriggered: root.session.capo = index
                    }
                }
            }
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        StageIconButton {
            objectName: "smallerFontButton"
            iconName: "font_smaller"
            tooltip: qsTr("הקטן גופן")
            onClicked: {
                Settings.fitToScreen = false;
                root.session.shrinkFont();
            }
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        StageIconButton {
            objectName: "largerFontButton"
            iconName: "font_larger"
            tooltip: qsTr("הגדל גופן")
            onClicked: {
                Settings.fitToScreen = false;
                root.session.enlargeFont();
            }
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        StageIconButton {
            objectName: "fitButton"
            iconName: "fit"
            iconColor: Settings.fitToScreen ? Theme.primary : Theme.onSurface
            checkable: true
            checked: Settings.fitToScreen
            tooltip: Settings.fitToScreen ? qsTr("גודל רגיל") : qsTr("התאם למסך")
            onClicked: Settings.toggleFitToScreen()
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        StageIconButton {
            objectName: "lyricsOnlyButton"
            iconName: "lyrics"
            iconColor: root.session.lyricsOnly ? Theme.primary : Theme.onSurface
            checkable: true
            checked: root.session.lyricsOnly
            tooltip: root.session.lyricsOnly ? qsTr("הצג אקורדים") : qsTr("מילים בלבד")
            onClicked: root.session.toggleLyricsOnly()
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        StageIconButton {
            objectName: "backToTopButton"
            iconName: "to_top"
            tooltip: qsTr("חזור לתחילה")
            onClicked: root.backToTopRequested()
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
        StageIconButton {
            objectName: "editSongButton"
            iconName: "edit"
            tooltip: qsTr("ערוך שיר")
            onClicked: root.session.openEditor()
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: root.gap }
    }
}
