import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App

// One slider of the stage toolbar: an icon before it, the value after it,
// the value again as its tooltip. It never takes the keyboard focus (the
// arrow keys belong to the page).
RowLayout {
    id: root

    property string iconName
    /// What the slider sets, as a screen reader names it.
    property string label
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    /// The value shown; set it from the owner's state.
    property real value
    /// The read-out after the slider and in its tooltip.
    property string valueText

    signal moved(real value)

    spacing: 4

    TintedSvg {
        source: Qt.resolvedUrl("icons/" + root.iconName + ".svg")
        implicitWidth: 22
        implicitHeight: 22
        color: Theme.onSurface
        opacity: 0.8
        Layout.alignment: Qt.AlignVCenter
    }

    Slider {
        id: slider
        objectName: root.objectName + "Slider"
        Accessible.name: root.label
        Accessible.role: Accessible.Slider
        focusPolicy: Qt.NoFocus
        snapMode: stepSize > 0 ? Slider.SnapAlways : Slider.NoSnap
        value: root.value
        Layout.fillWidth: true
        Layout.minimumWidth: 72
        Layout.preferredWidth: 160
        Layout.maximumWidth: 160
        Layout.alignment: Qt.AlignVCenter

        onMoved: root.moved(value)

        ToolTip.visible: hovered || pressed
        ToolTip.text: root.valueText
        ToolTip.delay: pressed ? 0 : 500
    }

    Label {
        objectName: root.objectName + "Value"
        text: root.valueText
        font.pixelSize: 14 * Theme.textScale
        font.weight: Font.Medium
        color: Theme.onSurface
        horizontalAlignment: Text.AlignHCenter
        Layout.minimumWidth: 28
        Layout.alignment: Qt.AlignVCenter
    }
}
