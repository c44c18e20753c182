import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App

// One song in the library list: title, artist, tags and version names, and
// while the library is selecting, a selection mark at the start edge. It
// keeps no state: it draws what it is given and reports taps and long
// presses to its owner, who decides what they do.
//
// It takes plain values rather than a song record, so any list can show
// songs through it.
Rectangle {
    id: root

    property string title
    /// Empty for none; the line is left out.
    property string artist
    /// The song's tags, resolved and ordered by the caller: objects with
    /// `name` and `color` (the stored colour text).
    property var tags: []
    /// Every version name of the song, in stored order.
    property var versionNames: []
    /// This song is among the selected ones.
    property bool selected: false
    /// The library is selecting (at least one song is selected).
    property bool selectionMode: false

    signal tapped()
    signal longPressed()

    // A song with a single version and no tags shows no chips at all; once
    // the row is shown, every version is in it, the single one included.
    readonly property bool showsChips: tags.length > 0 || versionNames.length > 1
    // A wide card (a big window) puts the chips beside the title, at the
    // card's end edge, instead of under it: the card stays short and its
    // width carries something.
    readonly property bool wide: width >= 600

    radius: 12
    color: selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
                    : Theme.surface
    // An outline sets the card off the page in both themes: a white card
    // on the light theme's near-white page hardly shows otherwise.
    border.width: 1
    border.color: selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.5)
                           : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b,
                                     Theme.isDark ? 0.10 : 0.12)
    implicitWidth: touch.implicitWidth
    implicitHeight: touch.implicitHeight

    ItemDelegate {
        id: touch
        objectName: "songCardTouch"
        anchors.fill: parent
        padding: 12
        onClicked: root.tapped()
        onPressAndHold: root.longPressed()
        // Read as the song it opens; from the keyboard, Space or Enter opens
        // it and Ctrl+Space selects it, as a long press does.
        Accessible.name: root.artist.length > 0 ? root.title + ", " + root.artist : root.title
        Accessible.role: Accessible.ListItem
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space && (event.modifiers & Qt.ControlModifier)) {
                root.longPressed();
                event.accepted = true;
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                root.tapped();
                event.accepted = true;
            }
        }

        // Hover, focus and press as Material shows them, in its ripple colour,
        // kept inside the card's rounded corners (the style's own ripple
        // cannot be rounded without its private module).
        background: Rectangle {
            objectName: "songCardHighlight"
            radius: 12
            color: touch.Material.rippleColor
            opacity: !touch.enabled ? 0 : touch.down ? 1 : touch.hovered || touch.visualFocus ? 0.6 : 0
            Behavior on opacity {
                NumberAnimation { duration: 100 }
            }
        }

        contentItem: GridLayout {
            columns: root.wide ? 3 : 2
            columnSpacing: 12
            rowSpacing: 8

            Item {
                objectName: "selectionMark"
                visible: root.selectionMode
                implicitWidth: 24
                implicitHeight: 24
                Layout.row: 0
                Layout.column: 0
                Layout.rowSpan: root.wide ? 1 : 2
                Layout.alignment: root.wide ? Qt.AlignVCenter : Qt.AlignTop

                // A filled circle with a check: selected.
                Rectangle {
                    objectName: "checkedMark"
                    visible: root.selected
                    x: 2
                    y: 2
                    width: 20
                    height: 20
                    radius: 10
                    color: Theme.primary

                    // The check: the bottom and right sides of a small box,
                    // turned by 45 degrees. Placed by x and y, which mirroring
                    // leaves alone, so it reads as a check in either direction.
                    Item {
                        x: 7.5
                        y: 3.5
                        width: 5
                        height: 10
                        rotation: 45
                        Rectangle {
                            x: 0
                            y: parent.height - 2
                            width: parent.width
                            height: 2
                            color: Theme.onPrimary
                        }
                        Rectangle {
                            x: parent.width - 2
                            y: 0
                            width: 2
                            height: parent.height
                            color: Theme.onPrimary
                        }
                    }
                }
                // An empty circle: not selected.
                Rectangle {
                    objectName: "emptyMark"
                    visible: !root.selected
                    x: 2
                    y: 2
                    width: 20
                    height: 20
                    radius: 10
                    color: "transparent"
                    border.width: 2
                    border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                          Theme.onSurface.b, 0.4)
                }
            }

            ColumnLayout {
                spacing: 4
                Layout.row: 0
                Layout.column: 1
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter

                Label {
                    objectName: "songCardTitle"
                    text: root.title
                    font.pixelSize: 16 * Theme.textScale
                    font.bold: true
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "songCardArtist"
                    visible: root.artist.length > 0
                    text: root.artist
                    font.pixelSize: 12 * Theme.textScale
                    color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                }
            }

            Flow {
                objectName: "songCardChips"
                visible: root.showsChips
                spacing: 4
                Layout.row: root.wide ? 0 : 1
                Layout.column: root.wide ? 2 : 1
                // Beside the title: no wider than the chips in one row, and
                // at most half the card; under it: the whole width.
                Layout.fillWidth: !root.wide
                Layout.preferredWidth: root.wide ? Math.min(chipsWidth, root.width / 2) : -1
                Layout.maximumWidth: root.wide ? root.width / 2 : Number.POSITIVE_INFINITY
                Layout.alignment: Qt.AlignVCenter

                // The chips' width in one row.
                readonly property real chipsWidth: {
                    let total = 0;
                    let count = 0;
                    for (let i = 0; i < children.length; ++i) {
                        const chip = children[i];
                        if (chip.visible && chip.implicitWidth > 0) {
                            total += chip.implicitWidth;
                            ++count;
                        }
                    }
                    return total + Math.max(0, count - 1) * spacing;
                }

                Repeater {
                    model: root.tags
                    delegate: TagChip {
                        required property var modelData
                        name: modelData.name
                        tagColor: modelData.color ?? ""
                    }
                }
                Repeater {
                    model: root.showsChips ? root.versionNames : []
                    delegate: VersionChip {
                        required property var modelData
                        name: modelData
                    }
                }
            }
        }
    }
}
