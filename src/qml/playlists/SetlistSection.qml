import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// One song of the set-list page: a numbered title bar between two lines,
// the song's sheet centred under it, and a separator before the next song.
// It tells the session when it is laid out and when it goes, which is how
// the side panel's mark follows the scroll.
// Its height is known as soon as it is built (no positioner, which would
// place its children only at the next frame): a list that measured sections
// of no height would build every one of them to fill its view. Fitted to the
// screen, each song is fitted on its own to the list's view less its title
// bar, so every song of the set fills one screen as it comes up; the fit
// runs as the section is built, for the same reason.
Item {
    id: root

    required property int index
    required property int number
    required property string title
    required property string text
    /// The key the text is written in, for spelling chords by key.
    required property string songKey
    /// The semitones the set moves the song by: the singer's key.
    required property int transposition
    /// The set's note for the song, shown under its title.
    required property string note
    required property SetlistSession session
    /// The room a fitted song may fill: the list's view.
    property real viewHeight: 0
    /// No separator after the last song.
    required property bool isLast
    /// The chords move by the set key and, for the whole set, the capo.
    readonly property int steps: root.session.sheetSteps + root.transposition
    readonly property string keyLabel: root.session.setKeyLabel(root.songKey, root.transposition,
                                                                Settings.chordSpelling)

    implicitHeight: titleBar.height + noteLine.height + sheetArea.height + separator.height

    Component.onCompleted: {
        if (fitter.active)
            fitter.refit();
        session.attachSection(index, root);
    }
    Component.onDestruction: session.detachSection(index, root)

    Item {
        id: titleBar
        objectName: "sectionTitleBar"
        width: root.width
        height: titleLabel.implicitHeight + 24

        RowLayout {
            id: titleRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            Rectangle {
                implicitHeight: 1
                color: Theme.primary
                opacity: 0.5
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
            TintedIcon {
                iconName: "music_note"
                size: 18
                color: Theme.primary
                Layout.alignment: Qt.AlignVCenter
            }
            Label {
                id: titleLabel
                objectName: "sectionTitle"
                // In the interface's direction whatever the title's script,
                // the title isolated: in Hebrew "3. River Road" keeps its
                // number at the start (right) like every Hebrew title, in
                // English a Hebrew title keeps it at the left.
                text: String.fromCharCode(Language.rightToLeft ? 0x200F : 0x200E) + root.number + ". "
                      + String.fromCharCode(0x2068)
                      + root.title + String.fromCharCode(0x2069)
                font.pixelSize: 20 * Theme.textScale
                font.weight: Font.Bold
                color: Theme.primary
                elide: Text.ElideRight
                Layout.maximumWidth: root.width - 140 - (keyChip.visible ? keyChip.implicitWidth + 10 : 0)
                Layout.alignment: Qt.AlignVCenter
            }
            // The key the set plays the song in, when it is not as written.
            Rectangle {
                id: keyChip
                objectName: "sectionKey"
                visible: root.keyLabel.length > 0
                readonly property string text: keyText.text
                implicitWidth: keyText.implicitWidth + 20
                implicitHeight: keyText.implicitHeight + 8
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: Theme.primary
                Layout.alignment: Qt.AlignVCenter

                Label {
                    id: keyText
                    anchors.centerIn: parent
                    text: qsTr("סולם %1").arg(String.fromCharCode(0x2066) + root.keyLabel + String.fromCharCode(0x2069))
                    font.pixelSize: 14 * Theme.textScale
                    font.weight: Font.Medium
                    color: Theme.primary
                }
            }
            Rectangle {
                implicitHeight: 1
                color: Theme.primary
                opacity: 0.5
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
        }
    }

    // The set's note for the song, centred under its title.
    Item {
        id: noteLine
        y: titleBar.height
        width: root.width
        height: root.note.length > 0 ? noteLabel.implicitHeight + 12 : 0
        visible: height > 0

        Label {
            id: noteLabel
            objectName: "sectionNote"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 48
            anchors.rightMargin: 48
            text: root.note
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16 * Theme.textScale
            font.italic: true
            color: Qt.rgba(Theme.onBackground.r, Theme.onBackground.g, Theme.onBackground.b, 0.75)
        }
    }

    Item {
        id: sheetArea
        y: noteLine.y + noteLine.height
        width: root.width
        height: fitted ? fittedColumns.height : sheet.height

        readonly property bool fitted: Settings.fitToScreen && fitter.fontSize > 0

        SheetFitter {
            id: fitter
            active: Settings.fitToScreen
            text: root.text
            transposeSteps: root.steps
            chordSpelling: Settings.chordSpelling
            songKey: root.songKey
            lyricsOnly: root.session.lyricsOnly
            fontFamily: Settings.fontFamily
            textScale: Theme.textScale
            chordRatio: root.session.fitChordRatio
            areaWidth: Math.max(0, root.width - 48)
            areaHeight: Math.max(0, root.viewHeight - titleBar.height - noteLine.height)
        }

        // Columns from the right edge, the first part of the song first.
        Row {
            id: fittedColumns
            objectName: "sectionColumns"
            visible: sheetArea.fitted
            x: 24
            width: fitter.areaWidth
            spacing: fitter.columnGap

            Repeater {
                model: sheetArea.fitted ? fitter.columns : []

                // A lone column is centred, as the sheet is when not fitted; the
                // sheet draws at its start edge, so the item moves by half the room.
                Item {
                    id: column
                    required property string modelData
                    width: (fittedColumns.width - (fitter.columns.length - 1) * fitter.columnGap)
                           / fitter.columns.length
                    height: columnSheet.height

                    ChordSheetItem {
                        id: columnSheet
                        width: column.width
                        x: fitter.columns.length === 1 ? -Math.max(0, width - sheetWidth) / 2 : 0
                        text: column.modelData
                        transposeSteps: root.steps
                        chordSpelling: Settings.chordSpelling
                        songKey: root.songKey
                        lyricsOnly: root.session.lyricsOnly
                        fontSize: fitter.fontSize
                        chordFontSize: fitter.fontSize * fitter.chordRatio
                        fontFamily: Settings.fontFamily
                        textScale: Theme.textScale
                        textColor: Theme.onBackground
                        chordColor: Theme.chordColor
                    }
                }
            }
        }

        // As wide as the section, the sheet drawn at its start edge and the
        // item shifted by half the room left, which centres the sheet. Its
        // width never follows its own implicit width: a width bound to that
        // changes while the item sets its implicit size, and the height it
        // was setting then goes stale.
        ChordSheetItem {
            id: sheet
            objectName: "sectionSheet"
            visible: !sheetArea.fitted
            width: parent.width
            x: -Math.max(0, width - sheetWidth) / 2
            text: root.text
            transposeSteps: root.steps
            chordSpelling: Settings.chordSpelling
            songKey: root.songKey
            lyricsOnly: root.session.lyricsOnly
            fontSize: root.session.fontSize
            chordFontSize: root.session.chordFontSize
            fontFamily: Settings.fontFamily
            textScale: Theme.textScale
            textColor: Theme.onBackground
            chordColor: Theme.chordColor
        }
    }

    Item {
        id: separator
        y: sheetArea.y + sheetArea.height
        visible: !root.isLast
        width: root.width
        height: visible ? 34 : 0

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            height: 2
            color: Theme.onSurface
            opacity: 0.2
        }
    }
}
