import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The stage view's one-row header, in reading order from the right: back,
// what is playing (title, shuffle badge, artist and key, tags), the
// version choice when there is one, and delete.
Rectangle {
    id: root

    required property PerformanceSession session

    signal backRequested()
    signal deleteRequested()
    // A choice in the drop-down ended; the page takes the keys back.
    signal versionMenuClosed()

    color: Theme.surface
    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        StageIconButton {
            objectName: "performanceBackButton"
            Layout.alignment: Qt.AlignVCenter
            iconSource: Qt.resolvedUrl(Language.rightToLeft ? "../icons/back.svg" : "../icons/back_left.svg")
            tooltip: qsTr("חזור")
            onClicked: root.backRequested()
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Label {
                objectName: "performanceTitle"
                text: root.session.title
                font.pixelSize: 22 * Theme.textScale
                font.weight: Font.Bold
                color: Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }

            Row {
                objectName: "shuffleBadge"
                visible: root.session.isShuffleMode
                spacing: 4

                TintedSvg {
                    anchors.verticalCenter: parent.verticalCenter
                    source: Qt.resolvedUrl("icons/shuffle.svg")
                    implicitWidth: 16
                    implicitHeight: 16
                    color: Theme.primary
                }
                Label {
                    text: qsTr("ניגון אקראי")
                    font.pixelSize: 13 * Theme.textScale
                    font.weight: Font.Medium
                    color: Theme.primary
                }
            }

            Label {
                id: infoLine
                objectName: "performanceInfoLine"
                visible: text.length > 0
                text: root.session.infoLine
                font.pixelSize: 14 * Theme.textScale
                color: Theme.onSurface
                opacity: 0.7
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                // The artist comes inside directional isolates, which the
                // interface font has no glyphs for; the taller fallback font
                // drawn for them must not make the header grow.
                lineHeightMode: Text.FixedHeight
                lineHeight: infoMetrics.height
                Layout.fillWidth: true

                FontMetrics {
                    id: infoMetrics
                    font: infoLine.font
                }
            }

            Flow {
                objectName: "performanceTags"
                visible: root.session.tags.count > 0
                // 2 between rows; each chip carries 2 more at its side, so
                // chips stand 4 apart.
                spacing: 2
                Layout.fillWidth: true
                Layout.topMargin: 2

                Repeater {
                    model: root.session.tags

                    Item {
                        required property string name
                        required property string color
                        width: chip.implicitWidth + 2
                        height: chip.implicitHeight

                        TagChip {
                            id: chip
                            name: parent.name
                            tagColor: parent.color
                        }
                    }
                }
            }
        }

        ComboBox {
            id: versions
            objectName: "versionChoice"
            Accessible.name: qsTr("גרסה")
            Accessible.role: Accessible.ComboBox
            visible: root.session.versionNames.length >= 2
            focusPolicy: Qt.NoFocus
            model: root.session.versionNames
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: Math.max(160, implicitWidth)
            // On the dark header the raised box's shadow does not show; a
            // light tint marks it as a control there.
            Material.background: Theme.isDark ? Qt.rgba(1, 1, 1, 0.09) : Theme.surface

            onActivated: index => root.session.chooseVersion(textAt(index))

            Binding {
                target: versions
                property: "currentIndex"
                value: root.session.versionNames.indexOf(root.session.shownVersion)
            }

            Connections {
                target: versions.popup
                function onClosed() { root.versionMenuClosed() }
            }
        }

        StageIconButton {
            objectName: "deleteSongButton"
            Layout.alignment: Qt.AlignVCenter
            iconName: "delete"
            tooltip: qsTr("מחק שיר")
            onClicked: root.deleteRequested()
        }
    }

    // The header's lower edge. Light, the white header on the near-white
    // page would otherwise run into the song; dark, a faint line does the
    // same for the lighter surface.
    Rectangle {
        objectName: "performanceHeaderDivider"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b,
                       Theme.isDark ? 0.12 : 0.14)
    }
}
