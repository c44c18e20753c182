import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The template's fields, grouped as a printed book is thought of: the page,
// the type, what runs along the top and bottom, the logo, the front matter,
// the indexes, the columns, blank pages and the songs' version. Every
// control writes its field into the session's working copy at once; the
// preview follows a moment later.
ColumnLayout {
    id: root

    /// The screen's session.
    required property SongbookSession session
    /// The screen's PlatformFileDialogs, for picking image files.
    required property var fileDialogs
    readonly property var fields: session.fields

    // Points per millimetre: margins are stored in points, people measure
    // paper in millimetres.
    readonly property real pointsPerMm: 72 / 25.4

    spacing: 12

    component FieldRow: RowLayout {
        property string label
        spacing: 12
        Layout.fillWidth: true
        Layout.minimumHeight: 48
        Label {
            text: parent.label
            font.pixelSize: 14 * Theme.textScale
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
    }

    component FieldSwitch: FieldRow {
        id: switchRow
        property string key
        Switch {
            objectName: switchRow.key
            Accessible.name: switchRow.label
            Accessible.role: Accessible.CheckBox
            checked: root.fields[switchRow.key] === true
            onToggled: root.session.setField(switchRow.key, checked)
        }
    }

    component FieldText: ColumnLayout {
        id: textRow
        property string key
        property string label
        property bool multiline: false
        property bool imagePath: false
        spacing: 2
        Layout.fillWidth: true
        Layout.topMargin: 4
        Label {
            text: textRow.label
            font.pixelSize: 13 * Theme.textScale
            color: Theme.onSurface
            opacity: 0.75
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        RowLayout {
            visible: !textRow.multiline
            spacing: 4
            Layout.fillWidth: true
            InputField {
                objectName: textRow.key
                Accessible.name: textRow.label
                Accessible.role: Accessible.EditableText
                text: root.fields[textRow.key] ?? ""
                font.pixelSize: 15 * Theme.textScale
                selectByMouse: true
                Layout.fillWidth: true
                onTextEdited: root.session.setField(textRow.key, text)
            }
            // An image path: picked with the file dialog rather than typed.
            ToolIconButton {
                objectName: textRow.key + "Browse"
                visible: textRow.imagePath
                iconName: "folder"
                tooltip: qsTr("בחר תמונה")
                onClicked: root.fileDialogs.chooseOpenFile(qsTr("בחירת תמונה"), "", path => {
                    if (path)
                        root.session.setField(textRow.key, path);
                })
            }
        }
        TextArea {
            visible: textRow.multiline
            text: root.fields[textRow.key] ?? ""
            font.pixelSize: 15 * Theme.textScale
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            Layout.fillWidth: true
            Layout.minimumHeight: 96
            onTextChanged: if (activeFocus) root.session.setField(textRow.key, text)
        }
    }

    // A whole number of `unit`s; `scale` converts the stored value to it.
    component FieldNumber: FieldRow {
        id: numberRow
        property string key
        property int from: 0
        property int to: 100
        property real scale: 1
        property string unit
        SpinBox {
            objectName: numberRow.key
            Accessible.name: numberRow.label
            Accessible.role: Accessible.SpinBox
            from: numberRow.from
            to: numberRow.to
            editable: true
            value: Math.round((root.fields[numberRow.key] ?? 0) / numberRow.scale)
            font.pixelSize: 14 * Theme.textScale
            Layout.preferredWidth: 150 * Theme.textScale
            onValueModified: root.session.setField(numberRow.key, value * numberRow.scale)
        }
        Label {
            text: numberRow.unit
            visible: numberRow.unit.length > 0
            font.pixelSize: 13 * Theme.textScale
            color: Theme.onSurface
            opacity: 0.7
            Layout.preferredWidth: 32 * Theme.textScale
        }
    }

    component FieldChoice: FieldRow {
        id: choiceRow
        property string key
        property var choices: []
        ComboBox {
            objectName: choiceRow.key
            Accessible.name: choiceRow.label
            Accessible.role: Accessible.ComboBox
            model: choiceRow.choices
            currentIndex: root.fields[choiceRow.key] ?? 0
            font.pixelSize: 14 * Theme.textScale
            Layout.preferredWidth: 190 * Theme.textScale
            onActivated: index => root.session.setField(choiceRow.key, index)
        }
    }

    SongbookGroup {
        objectName: "pageGroup"
        title: qsTr("עמוד")
        iconName: "file"
        FieldChoice { key: "pageSizeIndex"; label: qsTr("גודל דף"); choices: SongbookChoices.pageSizes }
        FieldChoice { key: "orientationIndex"; label: qsTr("כיוון"); choices: SongbookChoices.orientations }
        FieldNumber { key: "marginRight"; label: qsTr("שוליים מימין"); to: 100; scale: root.pointsPerMm; unit: qsTr("מ״מ") }
        FieldNumber { key: "marginLeft"; label: qsTr("שוליים משמאל"); to: 100; scale: root.pointsPerMm; unit: qsTr("מ״מ") }
        FieldNumber { key: "marginTop"; label: qsTr("שוליים למעלה"); to: 100; scale: root.pointsPerMm; unit: qsTr("מ״מ") }
        FieldNumber { key: "marginBottom"; label: qsTr("שוליים למטה"); to: 100; scale: root.pointsPerMm; unit: qsTr("מ״מ") }
    }

    SongbookGroup {
        objectName: "fontsGroup"
        title: qsTr("גופנים")
        iconName: "font"
        FieldRow {
            label: qsTr("גופן")
            ComboBox {
                id: familyChoice
                objectName: "fontFamily"
                Accessible.name: qsTr("גופן")
                Accessible.role: Accessible.ComboBox
                model: SongbookChoices.fontFamilies
                currentIndex: Math.max(0, model.indexOf(root.fields.fontFamily))
                font.pixelSize: 14 * Theme.textScale
                Layout.preferredWidth: 190 * Theme.textScale
                onActivated: index => root.session.setField("fontFamily", model[index])
            }
        }
        FieldNumber { key: "fontSize"; label: qsTr("גודל טקסט"); from: 6; to: 36; unit: qsTr("נק׳") }
        FieldNumber { key: "chordFontSize"; label: qsTr("גודל אקורדים"); from: 6; to: 36; unit: qsTr("נק׳") }
    }

    SongbookGroup {
        objectName: "headerGroup"
        title: qsTr("כותרות ומספרי עמודים")
        iconName: "text_size"
        FieldText { key: "headerText"; label: qsTr("כותרת עליונה") }
        FieldText { key: "footerText"; label: qsTr("כותרת תחתונה") }
        Label {
            // The braces are Latin: isolated, or they turn around in the
            // Hebrew line.
            text: qsTr("בכותרות, %1 הוא מספר העמוד ו־%2 מספר העמודים")
                  .arg(String.fromCharCode(0x2066) + "{page}" + String.fromCharCode(0x2069))
                  .arg(String.fromCharCode(0x2066) + "{pages}" + String.fromCharCode(0x2069))
            font.pixelSize: 12 * Theme.textScale
            color: Theme.onSurface
            opacity: 0.65
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        FieldSwitch { key: "showPageNumbers"; label: qsTr("מספרי עמודים") }
        FieldChoice {
            key: "pageNumberPositionIndex"
            label: qsTr("מיקום מספר העמוד")
            visible: root.fields.showPageNumbers === true
            choices: SongbookChoices.positions
        }
    }

    SongbookGroup {
        objectName: "logoGroup"
        title: qsTr("לוגו")
        iconName: "star"
        expanded: false
        FieldText { key: "logoImagePath"; label: qsTr("קובץ תמונה (PNG או JPG)"); imagePath: true }
        FieldChoice { key: "logoPositionIndex"; label: qsTr("מיקום"); choices: SongbookChoices.positions }
        FieldNumber { key: "logoSize"; label: qsTr("גודל"); from: 8; to: 300; unit: qsTr("נק׳") }
    }

    SongbookGroup {
        objectName: "coverGroup"
        title: qsTr("שער ומבוא")
        iconName: "music_note"
        FieldSwitch { key: "hasCoverPage"; label: qsTr("עמוד שער") }
        FieldText { key: "coverTitle"; label: qsTr("כותרת השער"); visible: root.fields.hasCoverPage === true }
        FieldText { key: "coverSubtitle"; label: qsTr("כותרת משנה"); visible: root.fields.hasCoverPage === true }
        FieldText {
            key: "coverImagePath"
            label: qsTr("תמונת שער")
            imagePath: true
            visible: root.fields.hasCoverPage === true
        }
        FieldSwitch { key: "hasIntroPage"; label: qsTr("עמוד מבוא") }
        FieldText {
            key: "introText"
            label: qsTr("טקסט המבוא")
            multiline: true
            visible: root.fields.hasIntroPage === true
        }
    }

    SongbookGroup {
        objectName: "contentsGroup"
        title: qsTr("תוכן עניינים ואינדקסים")
        iconName: "menu"
        FieldSwitch { key: "hasTOC"; label: qsTr("תוכן עניינים") }
        FieldText { key: "tocTitle"; label: qsTr("כותרת תוכן העניינים"); visible: root.fields.hasTOC === true }
        FieldChoice {
            key: "tocPositionIndex"
            label: qsTr("מיקום תוכן העניינים")
            visible: root.fields.hasTOC === true
            choices: SongbookChoices.tocPositions
        }
        FieldSwitch { key: "alphabeticalIndex"; label: qsTr("אינדקס לפי שם השיר") }
        FieldText {
            key: "alphabeticalTitle"
            label: qsTr("כותרת האינדקס")
            visible: root.fields.alphabeticalIndex === true
        }
        FieldSwitch {
            key: "firstLinesInIndex"
            label: qsTr("גם השורה הראשונה של כל שיר באינדקס")
            visible: root.fields.alphabeticalIndex === true
        }
        FieldSwitch { key: "artistsIndex"; label: qsTr("אינדקס אמנים") }
        FieldText { key: "artistsTitle"; label: qsTr("כותרת אינדקס האמנים"); visible: root.fields.artistsIndex === true }
        FieldSwitch { key: "tagsIndex"; label: qsTr("אינדקס תגיות") }
        FieldText { key: "tagsTitle"; label: qsTr("כותרת אינדקס התגיות"); visible: root.fields.tagsIndex === true }
    }

    SongbookGroup {
        objectName: "columnsGroup"
        title: qsTr("עמודות ועמודים ריקים")
        iconName: "menu_open"
        expanded: false
        FieldSwitch { key: "allowTwoColumns"; label: qsTr("שתי עמודות לשירים ארוכים") }
        FieldNumber {
            key: "twoColumnThreshold"
            label: qsTr("משיר של כמה שורות")
            from: 1
            to: 500
            unit: qsTr("שורות")
            visible: root.fields.allowTwoColumns === true
        }
        FieldNumber {
            key: "columnGap"
            label: qsTr("רווח בין העמודות")
            to: 60
            scale: root.pointsPerMm
            unit: qsTr("מ״מ")
            visible: root.fields.allowTwoColumns === true
        }
        FieldSwitch { key: "blankPagesAfterSections"; label: qsTr("עמודים ריקים אחרי פרקים") }
        FieldNumber {
            key: "blankPagesCount"
            label: qsTr("מספר העמודים הריקים")
            to: 20
            visible: root.fields.blankPagesAfterSections === true
        }
        FieldText {
            key: "blankPageLabel"
            label: qsTr("כיתוב בעמוד ריק")
            visible: root.fields.blankPagesAfterSections === true
        }
    }

    SongbookGroup {
        objectName: "versionGroup"
        title: qsTr("גרסה וטרנספוזיציה")
        iconName: "piano"
        FieldText { key: "versionToExport"; label: qsTr("שם הגרסה להדפסה (ריק: הגרסה הראשונה)") }
        FieldNumber { key: "exportTransposeSteps"; label: qsTr("טרנספוזיציה"); from: -11; to: 11; unit: qsTr("חצאי טון") }
    }
}
