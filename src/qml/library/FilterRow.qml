import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The strip under the search: the sort order, then one chip per tag (only
// once the tags are loaded). At most one tag filters at a time; tapping the
// filtering tag again stops the filter. Scrolls sideways when the tags do
// not fit.
//
// A Flickable does not mirror: its content starts at the left and it opens
// scrolled to x 0. Right to left, the strip's start is its right end, so
// the row is at least as wide as the view (its items packed from the
// right), and the view opens, and comes back whenever the strip changes
// size, scrolled to the right end, where the sort box and the first tags
// are.
Flickable {
    id: root

    implicitHeight: 44
    contentWidth: Math.max(width, strip.implicitWidth)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // The scroll position that shows the strip's start.
    readonly property real startX: LayoutMirroring.enabled ? Math.max(0, contentWidth - width) : 0

    function showStart() { contentX = startX; }

    onStartXChanged: showStart()
    Component.onCompleted: showStart()

    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded; height: 4 }

    RowLayout {
        id: strip
        width: root.contentWidth
        height: root.height
        spacing: 8

        ChoiceBox {
            id: sort
            objectName: "sortBox"
            Accessible.name: qsTr("מיון")
            Accessible.role: Accessible.ComboBox
            flat: true
            textRole: "text"
            valueRole: "value"
            model: [
                { text: qsTr("א-ב"), value: LibrarySort.Title },
                { text: qsTr("לפי אמן"), value: LibrarySort.Artist }
            ]
            choice: Library.sortMode === LibrarySort.Artist ? 1 : 0
            onActivated: Library.sortMode = currentValue
            font.pixelSize: 14 * Theme.textScale
            Layout.preferredWidth: implicitWidth
            Layout.alignment: Qt.AlignVCenter
        }

        Repeater {
            model: Library.tags
            delegate: FilterChip {
                required property string tagId
                required property string name
                objectName: "tagFilterChip"
                label: name
                selected: Library.tagFilter === tagId
                Layout.alignment: Qt.AlignVCenter
                onClicked: Library.toggleTagFilter(tagId)
            }
        }

        // Takes what the items leave, at the strip's end.
        Item {
            Layout.fillWidth: true
        }
    }
}
