import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// A number of seconds from 0 to 30 in whole steps, between two icons, with
// the value as "{seconds}ש׳" over the handle while it is dragged.
RowLayout {
    id: root

    /// The icons at the small and the large end.
    property string fromIcon
    property string toIcon
    /// The value shown.
    property real value
    /// Every change of the slider, in whole seconds.
    signal moved(real seconds)

    readonly property alias slider: slider

    spacing: 8
    Layout.fillWidth: true

    TintedIcon { iconName: root.fromIcon; size: 20; opacity: 0.7 }
    Slider {
        id: slider
        from: 0
        to: 30
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: root.value
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        onMoved: root.moved(slider.value)

        ToolTip {
            parent: slider.handle
            visible: slider.pressed
            text: qsTr("%1ש׳").arg(Math.round(slider.value))
        }
    }
    TintedIcon { iconName: root.toIcon; size: 20; opacity: 0.7 }
    Item { Layout.fillWidth: true }
}
