import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/songbook": a printable songbook. The songs come from the library's
// selection, a playlist or the whole library; the template (chosen, edited,
// saved) lays them out; a preview shows one page as it will print; the PDF
// is written in the background with a progress bar and a cancel. Everything
// but the drawing is the screen's SongbookSession.
ScreenPage {
    id: root
    objectName: "SongbookScreen"

    /// The library's selection, when the screen was opened from it.
    property var songIds: []
    /// The playlist, when the screen was opened from one.
    property string playlistId

    /// The session behind the screen (tests and tools read it).
    readonly property alias session: session

    screenTitle: qsTr("ספר שירים")

    SongbookSession {
        id: session
        selectedIds: root.songIds
        playlistId: root.playlistId
        source: root.playlistId.length > 0 ? SongbookSession.Playlist
              : root.songIds.length > 0 ? SongbookSession.Selection
              : SongbookSession.AllSongs
    }

    function saveBook() {
        if (session.songCount === 0 || session.exporting)
            return;
        chooser.chooseSaveFile(qsTr("שמירת ספר שירים"), session.suggestedFileName(), "pdf",
                               path => session.exportTo(path));
    }

    function saveTemplateAs() {
        nameDialog.ask(qsTr("שמירת תבנית בשם"), qsTr("%1 (עותק)").arg(session.fields.name), name => {
            if (name)
                session.saveTemplateAs(name);
        });
    }

    function deleteTemplate() {
        const restore = session.builtInTemplate;
        confirm.show(restore ? qsTr("שחזור תבנית") : qsTr("מחיקת תבנית"),
                     restore ? qsTr("להחזיר את תבנית ברירת המחדל להגדרות המקוריות?")
                             : qsTr("האם למחוק את התבנית \"") + session.fields.name + "\"?",
                     restore ? qsTr("שחזר") : qsTr("מחק"), answer => {
            if (answer === true)
                session.deleteTemplate();
        });
    }

    // The form at the start edge, the page beside it; on a small window
    // both narrow, and the page still shows whole.
    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The songs, the template and its fields.
        ScrollView {
            id: formScroll
            objectName: "songbookForm"
            contentWidth: availableWidth
            clip: true
            Layout.fillHeight: true
            Layout.preferredWidth: Math.max(360, Math.min(560, root.width * 0.42))

            ColumnLayout {
                width: formScroll.availableWidth - 32
                x: 16
                spacing: 12

                Item { implicitHeight: 4 }

                SongbookGroup {
                    objectName: "songsGroup"
                    title: qsTr("שירים")
                    iconName: "music_note"

                    RowLayout {
                        spacing: 12
                        Layout.fillWidth: true
                        Layout.minimumHeight: 48
                        Label {
                            text: qsTr("מקור")
                            font.pixelSize: 14 * Theme.textScale
                            color: Theme.onSurface
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                        }
                        ChoiceBox {
                            id: sourceChoice
                            objectName: "sourceChoice"
                            Accessible.name: qsTr("השירים בספר")
                            Accessible.role: Accessible.ComboBox
                            // The rows' values, in the order of the model.
                            readonly property var sources: [SongbookSession.Selection,
                                                            SongbookSession.Playlist,
                                                            SongbookSession.AllSongs]
                            model: [qsTr("השירים שנבחרו (%1)").arg(root.songIds.length), qsTr("רשימת ניגון"),
                                    qsTr("כל השירים")]
                            choice: sources.indexOf(session.source)
                            font.pixelSize: 14 * Theme.textScale
                            Layout.preferredWidth: 220 * Theme.textScale
                            onActivated: index => session.source = sources[index]
                        }
                    }
                    RowLayout {
                        visible: session.source === SongbookSession.Playlist
                        spacing: 12
                        Layout.fillWidth: true
                        Layout.minimumHeight: 48
                        Label {
                            text: qsTr("רשימה")
                            font.pixelSize: 14 * Theme.textScale
                            color: Theme.onSurface
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                        }
                        ComboBox {
                            objectName: "playlistChoice"
                            model: session.playlistChoices
                            textRole: "name"
                            valueRole: "playlistId"
                            displayText: currentIndex < 0 ? qsTr("בחר רשימה") : currentText
                            currentIndex: session.playlistChoices.findIndex(
                                              choice => choice.playlistId === session.playlistId)
                            font.pixelSize: 14 * Theme.textScale
                            Layout.preferredWidth: 220 * Theme.textScale
                            onActivated: index => session.playlistId = valueAt(index)
                        }
                    }
                    Label {
                        objectName: "songCountText"
                        text: session.songCount === 0 ? qsTr("אין שירים בספר")
                              : session.songCount === 1 ? qsTr("שיר אחד בספר")
                              : HebrewCount.form(session.songCount, qsTr("שיר אחד בספר"),
                                                 qsTr("%1 שירים בספר"))
                        font.pixelSize: 13 * Theme.textScale
                        color: session.songCount === 0 ? Theme.error : Theme.onSurface
                        opacity: session.songCount === 0 ? 1 : 0.75
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                        Layout.bottomMargin: 4
                    }
                }

                SongbookGroup {
                    objectName: "templateGroup"
                    title: qsTr("תבנית")
                    iconName: "edit"

                    ComboBox {
                        id: templateChoice
                        objectName: "templateChoice"
                        Accessible.name: qsTr("תבנית")
                        Accessible.role: Accessible.ComboBox
                        model: session.templates
                        textRole: "name"
                        valueRole: "templateId"
                        currentIndex: session.templates.rowOf(session.templateId)
                        font.pixelSize: 15 * Theme.textScale
                        Layout.fillWidth: true
                        onActivated: index => session.chooseTemplate(valueAt(index))
                    }
                    Label {
                        objectName: "templateModified"
                        visible: session.modified
                        text: qsTr("יש שינויים שלא נשמרו")
                        font.pixelSize: 13 * Theme.textScale
                        color: Theme.primary
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    Flow {
                        spacing: 4
                        Layout.fillWidth: true
                        Layout.bottomMargin: 4

                        Button {
                            objectName: "saveTemplateButton"
                            Accessible.name: text
                            Accessible.role: Accessible.Button
                            text: qsTr("שמור")
                            flat: true
                            enabled: session.modified
                            icon.source: Qt.resolvedUrl("../icons/check.svg")
                            onClicked: session.saveTemplate()
                        }
                        Button {
                            objectName: "saveTemplateAsButton"
                            Accessible.name: text
                            Accessible.role: Accessible.Button
                            text: qsTr("שמור בשם…")
                            flat: true
                            icon.source: Qt.resolvedUrl("../icons/add.svg")
                            onClicked: root.saveTemplateAs()
                        }
                        Button {
                            objectName: "revertTemplateButton"
                            Accessible.name: text
                            Accessible.role: Accessible.Button
                            text: qsTr("בטל שינויים")
                            flat: true
                            enabled: session.modified
                            icon.source: Qt.resolvedUrl("../icons/close.svg")
                            onClicked: session.revertTemplate()
                        }
                        Button {
                            objectName: "deleteTemplateButton"
                            text: session.builtInTemplate ? qsTr("שחזר ברירת מחדל") : qsTr("מחק")
                            flat: true
                            visible: session.canDeleteTemplate
                            icon.source: Qt.resolvedUrl("../icons/bin.svg")
                            icon.color: Theme.error
                            Material.foreground: Theme.error
                            onClicked: root.deleteTemplate()
                        }
                    }
                }

                SongbookForm {
                    session: session
                    fileDialogs: chooser
                    Layout.fillWidth: true
                }

                Item { implicitHeight: 16 }
            }
        }

        // The page as it will print, and the way to the PDF.
        Rectangle {
            objectName: "previewPane"
            color: Qt.rgba(Theme.onBackground.r, Theme.onBackground.g, Theme.onBackground.b, 0.06)
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12

                PagePreviewItem {
                    id: preview
                    objectName: "pagePreview"
                    image: session.previewImage
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    BusyIndicator {
                        anchors.centerIn: parent
                        running: session.previewPending && preview.pageRect.width === 0
                        visible: running
                    }
                    Label {
                        objectName: "previewEmpty"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: !session.previewPending && preview.pageRect.width === 0
                        text: session.previewProblem.length > 0 ? session.previewProblem
                              : session.songCount === 0 ? qsTr("אין שירים בספר") : ""
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 15 * Theme.textScale
                        color: session.previewProblem.length > 0 ? Theme.error : Theme.onBackground
                        opacity: session.previewProblem.length > 0 ? 1 : 0.6
                    }
                }

                RowLayout {
                    spacing: 8
                    Layout.alignment: Qt.AlignHCenter

                    ToolIconButton {
                        objectName: "previousPageButton"
                        // The previous page lies toward the reading start.
                        iconName: Language.rightToLeft ? "chevron_right" : "chevron_left"
                        tooltip: qsTr("העמוד הקודם")
                        enabled: session.previewPage > 0
                        onClicked: session.previewPage = session.previewPage - 1
                    }
                    Label {
                        objectName: "previewPageText"
                        text: session.previewPageCount > 0
                              ? qsTr("עמוד %1 מתוך %2").arg(session.previewPage + 1).arg(session.previewPageCount)
                              : ""
                        font.pixelSize: 14 * Theme.textScale
                        color: Theme.onBackground
                        Layout.minimumWidth: 120
                        horizontalAlignment: Text.AlignHCenter
                    }
                    ToolIconButton {
                        objectName: "nextPageButton"
                        iconName: Language.rightToLeft ? "chevron_left" : "chevron_right"
                        tooltip: qsTr("העמוד הבא")
                        enabled: session.previewPage + 1 < session.previewPageCount
                        onClicked: session.previewPage = session.previewPage + 1
                    }
                }

                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true

                    ProgressBar {
                        objectName: "exportProgress"
                        visible: session.exporting
                        value: session.exportProgress
                        Layout.fillWidth: true
                    }
                    Label {
                        visible: session.exporting
                        text: Math.round(session.exportProgress * 100) + "%"
                        font.pixelSize: 13 * Theme.textScale
                        color: Theme.onBackground
                    }
                    Item {
                        visible: !session.exporting
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "cancelExportButton"
                        visible: session.exporting
                        text: qsTr("בטל")
                        flat: true
                        onClicked: session.cancelExport()
                    }
                    Button {
                        objectName: "saveBookButton"
                        Accessible.name: text
                        Accessible.role: Accessible.Button
                        visible: !session.exporting
                        enabled: session.songCount > 0
                        text: qsTr("שמור PDF")
                        highlighted: true
                        icon.source: Qt.resolvedUrl("../icons/download.svg")
                        onClicked: root.saveBook()
                    }
                }
            }
        }
    }

    PlatformFileDialogs {
        id: chooser
    }

    NameDialog {
        id: nameDialog
        objectName: "templateNameDialog"
    }

    ConfirmationDialog {
        id: confirm
        objectName: "deleteTemplateDialog"
    }
}
