import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// The raw text drawn as it will be played: chords over their syllables, at
// a fixed reading size, redrawn on every keystroke.
Flickable {
    id: root

    /// The chord-marked text, as stored.
    property string text

    contentWidth: width
    contentHeight: sheet.height + 2 * margin
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    readonly property real margin: 16

    ChordSheetItem {
        id: sheet
        objectName: "previewSheet"
        x: root.margin
        y: root.margin
        width: root.width - 2 * root.margin
        text: root.text
        transposeSteps: 0
        fontSize: 16
        chordFontSize: 14
        fontFamily: Settings.fontFamily
        textScale: Theme.textScale
        textColor: Theme.onBackground
        chordColor: Theme.chordColor
    }

    ScrollIndicator.vertical: ScrollIndicator {}
}
