import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The strip under the search: the sort order, then one chip per tag (only
// once the tags are loaded). At most one tag filters at a time; tapping the
// filtering tag again stops the filter. Scrolls sideways when the tags do
// not fit.
Flickable {
    id: root

    implicitHeight: 44
    contentWidth: strip.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded; height: 4 }

    RowLayout {
        id: strip
        height: root.height
        spacing: 8

        ComboBox {
            id: sort
            objectName: "sortBox"
            flat: true
            textRole: "text"
            valueRole: "value"
            model: [
                { text: "א-ב", value: LibrarySort.Title },
                { text: "לפי אמן", value: LibrarySort.Artist }
            ]
            currentIndex: Library.sortMode === LibrarySort.Artist ? 1 : 0
            onActivated: Library.sortMode = currentValue
            font.pixelSize: 14 * Theme.textScale
            Layout.preferredWidth: implicitWidth
            Layout.alignment: Qt.AlignVCenter
        }

        Repeater {
            model: Library.tags
            delegate: FilterChip {
                required property var modelData
                objectName: "tagFilterChip"
                label: modelData.name
                selected: Library.tagFilter === modelData.id
                Layout.alignment: Qt.AlignVCenter
                onClicked: Library.toggleTagFilter(modelData.id)
            }
        }
    }
}
