import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Auto-advance on stage and its delay, and the global delay before
// auto-scroll starts, which overrides each song's own.
ColumnLayout {
    id: root

    spacing: 0
    Layout.fillWidth: true

    SettingsRow {
        objectName: "autoAdvanceRow"
        iconName: "skip_next"
        title: qsTr("מעבר אוטומטי לשיר הבא")
        subtitle: qsTr("בסיום גלילה אוטומטית, עבור לשיר הבא")
        below: [
            Label {
                objectName: "autoAdvanceDelayText"
                visible: Settings.autoAdvance
                text: qsTr("השהיה לפני מעבר לשיר הבא: %1ש׳").arg(Math.round(Settings.autoAdvanceDelay))
                font.pixelSize: 13 * Theme.textScale
                color: Theme.onSurface
                opacity: 0.8
                Layout.topMargin: 6
            },
            DelaySlider {
                objectName: "autoAdvanceDelaySlider"
                visible: Settings.autoAdvance
                fromIcon: "hourglass_empty"
                toIcon: "hourglass_full"
                value: Settings.autoAdvanceDelay
                onMoved: seconds => Settings.autoAdvanceDelay = seconds
            }
        ]

        Switch {
            objectName: "autoAdvanceSwitch"
            Accessible.name: qsTr("מעבר אוטומטי לשיר הבא")
            Accessible.role: Accessible.CheckBox
            checked: Settings.autoAdvance
            onToggled: Settings.toggleAutoAdvance()
        }
    }

    SettingsRow {
        objectName: "globalDelayRow"
        iconName: "timer_outline"
        title: qsTr("השהיה גלובלית לפני גלילה")
        subtitle: Settings.hasGlobalScrollDelay ? qsTr("גובר על הגדרת ההשהיה המקומית בכל שיר")
                                                : qsTr("כבוי – כל שיר משתמש בהגדרה המקומית שלו")
        below: [
            Label {
                objectName: "globalDelayText"
                visible: Settings.hasGlobalScrollDelay
                text: qsTr("השהיה: %1ש׳").arg(Math.round(Settings.globalScrollDelay))
                font.pixelSize: 13 * Theme.textScale
                color: Theme.onSurface
                opacity: 0.8
                Layout.topMargin: 6
            },
            DelaySlider {
                objectName: "globalDelaySlider"
                visible: Settings.hasGlobalScrollDelay
                fromIcon: "timer_outline"
                toIcon: "timer_filled"
                value: Settings.globalScrollDelay
                onMoved: seconds => Settings.globalScrollDelay = seconds
            }
        ]

        Switch {
            objectName: "globalDelaySwitch"
            Accessible.name: qsTr("השהיה לפני גלילה אוטומטית")
            Accessible.role: Accessible.CheckBox
            checked: Settings.hasGlobalScrollDelay
            // On always starts from 3 seconds, whatever it was before.
            onToggled: Settings.globalScrollDelay = checked ? 3.0 : undefined
        }
    }
}
