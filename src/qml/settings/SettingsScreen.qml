import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/settings": the application settings, each acting at once, the ways to
// the management screens, the database backup and restore, and the about
// box. Every value shown comes from `Settings`; the screen keeps none.
ScreenPage {
    id: root
    objectName: "SettingsScreen"

    screenTitle: qsTr("הגדרות")

    /// The backup and restore's way to this screen's dialogs.
    readonly property alias transfer: transfer
    // The rows that open a screen point toward the reading direction's end.
    readonly property string onwardChevron: Language.rightToLeft ? "chevron_left" : "chevron_right"

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            id: rows
            width: Math.min(scroll.availableWidth - 32, 860)
            x: (scroll.availableWidth - width) / 2
            spacing: 0

            Item { implicitHeight: 12 }

            SettingsRow {
                objectName: "themeRow"
                iconName: Settings.darkThemeChosen ? "sun" : "moon"
                title: qsTr("מצב תצוגה")
                subtitle: Settings.darkThemeChosen ? qsTr("כהה") : qsTr("בהיר")

                Switch {
                    objectName: "themeSwitch"
                    Accessible.name: qsTr("מצב כהה")
                    Accessible.role: Accessible.CheckBox
                    checked: Settings.darkThemeChosen
                    onToggled: Settings.toggleThemeMode()
                }
            }

            SettingsDivider {}

            SettingsRow {
                id: languageRow
                objectName: "languageRow"
                iconName: "language"
                title: qsTr("שפת הממשק")

                ChoiceBox {
                    objectName: "languageChoice"
                    Accessible.name: qsTr("שפת הממשק")
                    Accessible.role: Accessible.ComboBox
                    // In the order of the setting's values: the system's
                    // language, Hebrew, English. Each language is named in
                    // itself, so it can be found whatever the interface speaks.
                    model: [qsTr("שפת המערכת"), "עברית", "English"]
                    choice: Settings.interfaceLanguage
                    font.pixelSize: 15 * Theme.textScale
                    implicitWidth: languageRow.choiceWidth
                    onActivated: index => Settings.interfaceLanguage = index
                }
            }

            SettingsDivider {}

            SettingsRow {
                objectName: "textSizeRow"
                iconName: "text_size"
                title: qsTr("גודל טקסט")
                below: [
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        TintedIcon { iconName: "text_small"; size: 18; opacity: 0.7 }
                        Slider {
                            id: scaleSlider
                            objectName: "textSizeSlider"
                            Accessible.name: qsTr("גודל טקסט")
                            Accessible.role: Accessible.Slider
                            from: 0.8
                            to: 1.4
                            stepSize: 0.1
                            snapMode: Slider.SnapAlways
                            value: Settings.fontScale
                            Layout.fillWidth: true
                            Layout.maximumWidth: 420
                            // Every step rescales the whole window at once.
                            onMoved: Settings.fontScale = Math.round(value * 10) / 10

                            ToolTip {
                                parent: scaleSlider.handle
                                visible: scaleSlider.pressed
                                text: scaleSlider.value.toFixed(1)
                            }
                        }
                        TintedIcon { iconName: "text_large"; size: 26; opacity: 0.7 }
                        Item { Layout.fillWidth: true }
                    },
                    Label {
                        objectName: "textSizeValue"
                        text: qsTr("גודל נוכחי: %1").arg(Settings.fontScale.toFixed(1))
                        font.pixelSize: 13 * Theme.textScale
                        color: Theme.onSurface
                        opacity: 0.8
                    }
                ]

                Button {
                    objectName: "resetTextSizeButton"
                    Accessible.name: text
                    Accessible.role: Accessible.Button
                    text: qsTr("אפס")
                    flat: true
                    onClicked: Settings.fontScale = undefined
                }
            }

            SettingsDivider {}

            FontFamilyTile {}

            SettingsDivider {}

            AutoAdvanceTile {}

            SettingsDivider {}

            SettingsRow {
                id: chordSpellingRow
                objectName: "chordSpellingRow"
                iconName: "music_note"
                title: qsTr("כתיב אקורדים")
                subtitle: qsTr("איך נכתבים אקורדים אחרי טרנספוזיציה")

                ChoiceBox {
                    objectName: "chordSpellingChoice"
                    Accessible.name: qsTr("כתיב האקורדים")
                    Accessible.role: Accessible.ComboBox
                    // In the order of the setting's values: sharps, flats,
                    // by the key the song is moved to. The chord names are
                    // isolated left to right, or "C#" reads "#C".
                    model: [qsTr("דיאזים (\u2066C#\u2069)"), qsTr("במולים (\u2066Db\u2069)"), qsTr("לפי הסולם")]
                    choice: Settings.chordSpelling
                    font.pixelSize: 15 * Theme.textScale
                    implicitWidth: chordSpellingRow.choiceWidth
                    onActivated: index => Settings.chordSpelling = index
                }
            }

            SettingsDivider {}

            SettingsRow {
                objectName: "tagsRow"
                iconName: "label"
                title: qsTr("ניהול תגיות")
                tappable: true
                onClicked: AppRouter.openTags()
                TintedIcon { iconName: root.onwardChevron; opacity: 0.6 }
            }
            SettingsRow {
                objectName: "customChordsRow"
                iconName: "piano"
                title: qsTr("אקורדים מותאמים")
                subtitle: qsTr("הוסף אקורדים לסרגל העורך")
                tappable: true
                onClicked: AppRouter.openCustomChords()
                TintedIcon { iconName: root.onwardChevron; opacity: 0.6 }
            }
            SettingsRow {
                objectName: "shortcutsRow"
                iconName: "keyboard"
                title: qsTr("קיצורי מקשים")
                subtitle: qsTr("התאם אישית קיצורי מקשים לעורך")
                tappable: true
                onClicked: AppRouter.openShortcuts()
                TintedIcon { iconName: root.onwardChevron; opacity: 0.6 }
            }
            SettingsRow {
                objectName: "songbookRow"
                iconName: "book"
                title: qsTr("ספרי שירים")
                subtitle: qsTr("תבניות להדפסת ספר שירים כקובץ PDF")
                tappable: true
                onClicked: AppRouter.openSongbook()
                TintedIcon { iconName: root.onwardChevron; opacity: 0.6 }
            }

            SettingsDivider {}

            SettingsRow {
                objectName: "exportDatabaseRow"
                iconName: "upload"
                title: qsTr("ייצוא מסד נתונים")
                subtitle: qsTr("שמור עותק של כל הנתונים")
                tappable: true
                onClicked: transfer.exportDatabase()
            }
            SettingsRow {
                objectName: "importDatabaseRow"
                iconName: "download"
                title: qsTr("ייבוא מסד נתונים")
                subtitle: qsTr("שחזר נתונים מקובץ גיבוי")
                tappable: true
                onClicked: transfer.importDatabase()
            }

            SettingsDivider {}

            AutomaticBackupsSection {
                transfer: transfer
            }

            SettingsDivider {}

            SettingsRow {
                objectName: "aboutRow"
                iconName: "info"
                title: qsTr("אודות Tunevault")
                // The build's own version, the one --version prints.
                subtitle: qsTr("גרסה %1").arg(Qt.application.version)
                tappable: true
                onClicked: about.show("Tunevault", subtitle)
            }

            Item { implicitHeight: 24 }
        }
    }

    DatabaseTransferUi {
        id: transfer
        shown: root.StackView.status === StackView.Active
        onConfirmRequested: (title, message, confirmText) => question.show(
                                title, message, confirmText, answer => transfer.answerConfirm(answer === true))
        onSavePathRequested: (title, suggestedName) => dialogs.chooseSaveFolder(
                                 title, suggestedName, path => transfer.answerSavePath(path))
        onOpenFilesRequested: title => dialogs.chooseOpenFiles(
                                  title, "hive", paths => transfer.answerOpenFiles(paths))
    }

    ConfirmationDialog {
        id: question
        objectName: "importQuestion"
    }

    PlatformFileDialogs {
        id: dialogs
        objectName: "fileDialogs"
    }

    MessageDialog {
        id: about
        objectName: "aboutDialog"
    }
}
