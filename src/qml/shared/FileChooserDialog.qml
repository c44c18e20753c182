import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The app's own chooser for one file to open or to save, in Hebrew and right
// to left. It stands in for the platform's dialogs, which are missing on some
// systems and fall back to an English, unthemed one there.
//
//   chooser.chooseOpenFile(title, extension, path => ...)
//   chooser.chooseSaveFile(title, suggestedName, extension, path => ...)
//   chooser.chooseSaveFolder(title, suggestedName, path => ...)
//
// The callback is called exactly once per request: with an absolute path,
// or "" when the user cancelled (the button, Esc). A second request while
// one is pending answers the first with "". Saving over an existing file
// asks first; the extension is appended when the user left it out.
//
// The folder shown is read through FolderListing; the chooser opens where
// the last one was left during this run of the program, else at home. What
// a click, a typed path or a confirm leads to is decided by FileChooser;
// this file draws its state and forwards the user's moves to it.
AppDialog {
    id: root

    readonly property bool saving: chooser.mode === FileChooser.Save
                                   || chooser.mode === FileChooser.SaveFolder

    property var pendingCallback: null
    /// The extensions a file may be saved with, the first the default.
    readonly property var saveKinds: chooser.extension.split(" ").filter(e => e.length > 0)

    // The name a user knows a kind of file by.
    function kindLabel(extension) {
        const known = { "json": "Tunevault JSON (.json)", "cho": "ChordPro (.cho)" };
        return known[extension] ?? "." + extension;
    }

    function chooseOpenFile(title, extension, callback) {
        begin(FileChooser.Open, title, "", extension, callback);
    }

    function chooseSaveFile(title, suggestedName, extension, callback) {
        begin(FileChooser.Save, title, suggestedName, extension, callback);
    }

    // Several files; the callback gets a list (empty for a cancel).
    function chooseOpenFiles(title, extension, callback) {
        begin(FileChooser.OpenMany, title, "", extension, callback);
    }

    // Several files and folders; the callback gets a list (empty for a
    // cancel).
    function chooseOpenFilesAndFolders(title, extension, callback) {
        begin(FileChooser.OpenFilesAndFolders, title, "", extension, callback);
    }

    // A folder to be made, or reused when it exists.
    function chooseSaveFolder(title, suggestedName, callback) {
        begin(FileChooser.SaveFolder, title, suggestedName, "", callback);
    }

    function begin(mode, title, suggestedName, extension, callback) {
        // A request still pending is answered "" here, to its own callback.
        chooser.begin(mode, suggestedName ?? "", extension ?? "");
        root.pendingCallback = callback ?? null;
        root.title = title;
        root.open();
    }

    // A click on a row; a file it made current takes the keys.
    function pick(row) {
        chooser.pickEntry(row);
        if (chooser.currentRow === row)
            entryList.forceActiveFocus();
    }

    FileChooser {
        id: chooser

        onPendingChanged: {
            if (!chooser.pending)
                root.close();
        }
        onAnswered: path => {
            const callback = root.pendingCallback;
            root.pendingCallback = null;
            if (callback)
                callback(chooser.opensMany ? chooser.answeredPaths : path);
        }
        onFolderEntered: entryList.positionViewAtBeginning()
        onReplaceRequested: (title, message, confirmText) => {
            replaceDialog.show(title, message, confirmText, answer => {
                chooser.answerReplace(answer === true);
                if (answer !== true)
                    nameField.forceActiveFocus();
            });
        }
        // The fields tell the chooser every change of their text and take
        // its text only when it differs, so the cursor stays where it is.
        onPathTextChanged: {
            if (pathField.text !== chooser.pathText)
                pathField.text = chooser.pathText;
        }
        onNameChanged: {
            if (nameField.text !== chooser.name)
                nameField.text = chooser.name;
        }
        onCurrentRowChanged: entryList.currentIndex = chooser.currentRow
    }

    width: Math.min(680, parent ? parent.width - 48 : 680)
    height: Math.min(620, parent ? parent.height - 48 : 620)
    // A click beside the chooser must not throw away the way to a folder.
    closePolicy: Popup.CloseOnEscape

    onAboutToHide: chooser.cancel()
    onOpened: {
        if (root.saving) {
            nameField.forceActiveFocus();
            // The name is selected without its extension, ready to retype.
            nameField.select(0, chooser.nameStemLength);
        } else {
            entryList.forceActiveFocus();
        }
    }

    ConfirmationDialog {
        id: replaceDialog
        objectName: "replaceDialog"
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 2

            ToolIconButton {
                objectName: "upButton"
                iconName: "arrow_up"
                tooltip: qsTr("לתיקייה שמעל")
                enabled: chooser.listing.canGoUp
                onClicked: chooser.goUp()
            }

            Repeater {
                model: chooser.listing.places

                delegate: ToolButton {
                    required property var modelData

                    objectName: "place:" + modelData.path
                    Accessible.name: ToolTip.text
                    Accessible.role: Accessible.Button
                    text: modelData.label
                    icon.source: modelData.path === chooser.listing.homeFolder
                                 ? "../icons/home.svg" : "../icons/folder.svg"
                    icon.width: 20
                    icon.height: 20
                    icon.color: Theme.onSurface
                    font.pixelSize: 14 * Theme.textScale
                    highlighted: chooser.listing.folder === modelData.path
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("מעבר אל %1").arg(chooser.listing.displayPath(modelData.path))
                    ToolTip.delay: 500
                    onClicked: chooser.enterFolder(modelData.path)
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }

        TextField {
            id: pathField
            objectName: "pathField"
            Accessible.name: placeholderText
            Accessible.role: Accessible.EditableText
            Layout.fillWidth: true
            // A path reads left to right, like an address, in a Hebrew
            // screen too.
            LayoutMirroring.enabled: false
            horizontalAlignment: TextInput.AlignLeft
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            selectByMouse: true
            placeholderText: qsTr("נתיב")
            onTextChanged: chooser.pathText = text
            onAccepted: chooser.followPath()
        }

        Label {
            objectName: "checkedCount"
            Layout.fillWidth: true
            visible: chooser.opensMany
            text: chooser.checkedPaths.length > 0
                  ? (chooser.mode === FileChooser.OpenFilesAndFolders
                     ? HebrewCount.form(chooser.checkedPaths.length, qsTr("נבחר פריט אחד"),
                                        qsTr("נבחרו %1 פריטים"))
                     : HebrewCount.form(chooser.checkedPaths.length, qsTr("נבחר קובץ אחד"),
                                        qsTr("נבחרו %1 קבצים")))
                  : chooser.mode === FileChooser.OpenFilesAndFolders
                    ? qsTr("לחיצה על קובץ מסמנת אותו; תיקייה מסמנים בתיבה שבשורה שלה (או ב־Space)")
                    : qsTr("לחיצה על קובץ מסמנת אותו; אפשר לסמן כמה")
            color: Theme.onSurface
            opacity: 0.7
            font.pixelSize: 13 * Theme.textScale
            horizontalAlignment: Text.AlignLeft
        }

        Label {
            objectName: "pathError"
            Layout.fillWidth: true
            visible: text.length > 0
            text: chooser.pathError
            color: Theme.error
            font.pixelSize: 13 * Theme.textScale
            horizontalAlignment: Text.AlignLeft
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.18)

            ListView {
                id: entryList
                objectName: "entryList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: chooser.listing
                currentIndex: -1
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                highlightMoveDuration: 0
                // Shown while there is more than fits, not only while
                // scrolling: the cut-off row alone does not say so.
                ScrollBar.vertical: ScrollBar {
                    id: entryBar
                    policy: size < 1.0 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                // Moved by the keys too: the chooser follows.
                onCurrentIndexChanged: chooser.currentRow = currentIndex
                Keys.onReturnPressed: chooser.activateEntry(currentIndex)
                Keys.onEnterPressed: chooser.activateEntry(currentIndex)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Backspace) {
                        chooser.goUp();
                        event.accepted = true;
                    } else if (event.key === Qt.Key_Space && chooser.opensMany) {
                        chooser.toggleEntry(currentIndex);
                        event.accepted = true;
                    }
                }

                delegate: ItemDelegate {
                    id: entry

                    required property int index
                    required property string name
                    required property string path
                    required property bool isFolder
                    required property string detail

                    // Room for the scroll bar, which lies over the rows at
                    // their end edge.
                    readonly property real barSpace: entryBar.size < 1.0 ? entryBar.width : 0

                    objectName: "entry:" + name
                    Accessible.name: name
                    Accessible.role: Accessible.ListItem
                    width: ListView.view.width
                    leftPadding: mirrored ? 16 + barSpace : 16
                    rightPadding: mirrored ? 16 : 16 + barSpace
                    highlighted: ListView.isCurrentItem
                    focusPolicy: Qt.NoFocus

                    onClicked: root.pick(index)
                    onDoubleClicked: chooser.doubleClickEntry(index)

                    contentItem: RowLayout {
                        spacing: 12

                        TintedIcon {
                            objectName: "entryIcon"
                            // A checked entry shows a check in place of its icon.
                            readonly property bool checked: chooser.checkedPaths.includes(entry.path)
                            iconName: entry.isFolder ? "folder" : checked ? "check" : "file"
                            size: 24
                            color: entry.isFolder || checked ? Theme.primary : Theme.onSurface
                            opacity: entry.isFolder || checked ? 1 : 0.7
                            Layout.alignment: Qt.AlignVCenter
                        }

                        ColumnLayout {
                            spacing: 0
                            Layout.fillWidth: true

                            Label {
                                objectName: "entryName"
                                text: entry.name
                                color: Theme.onSurface
                                elide: Text.ElideMiddle
                                horizontalAlignment: Text.AlignLeft
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "entryDetail"
                                text: entry.detail
                                color: Theme.onSurface
                                opacity: 0.6
                                font.pixelSize: 12 * Theme.textScale
                                horizontalAlignment: Text.AlignLeft
                                Layout.fillWidth: true
                            }
                        }

                        // A folder is chosen whole here; a click on its
                        // name still opens it.
                        CheckBox {
                            objectName: "folderCheck"
                            visible: entry.isFolder
                                     && chooser.mode === FileChooser.OpenFilesAndFolders
                            checked: chooser.checkedPaths.includes(entry.path)
                            focusPolicy: Qt.NoFocus
                            padding: 0
                            Accessible.name: qsTr("בחירת התיקייה %1").arg(entry.name)
                            Accessible.role: Accessible.CheckBox
                            onToggled: chooser.toggleEntry(entry.index)
                            Layout.alignment: Qt.AlignVCenter
                        }
                    }
                }
            }

            Label {
                objectName: "emptyText"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: chooser.listing.count === 0 && chooser.listing.error.length === 0
                text: qsTr("אין כאן קבצים מתאימים")
                color: Theme.onSurface
                opacity: 0.6
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Label {
                objectName: "folderError"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: chooser.listing.error.length > 0
                text: chooser.listing.error
                color: Theme.error
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.saving
            spacing: 12

            Label {
                text: qsTr("שם הקובץ")
                color: Theme.onSurface
                Layout.alignment: Qt.AlignVCenter
            }

            InputField {
                id: nameField
                objectName: "nameField"
                Accessible.name: qsTr("שם הקובץ")
                Accessible.role: Accessible.EditableText
                Layout.fillWidth: true
                selectByMouse: true
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onTextChanged: chooser.name = text
                onAccepted: chooser.confirm()
            }
        }

        // Saving as one of several kinds: the kind is the name's extension,
        // and choosing a kind puts its extension on the name.
        RowLayout {
            Layout.fillWidth: true
            visible: root.saving && root.saveKinds.length > 1
            spacing: 12

            Label {
                text: qsTr("סוג הקובץ")
                color: Theme.onSurface
                Layout.alignment: Qt.AlignVCenter
            }

            ComboBox {
                id: kindBox
                objectName: "saveKindBox"
                Accessible.name: qsTr("סוג הקובץ")
                Accessible.role: Accessible.ComboBox
                Layout.fillWidth: true
                model: root.saveKinds.map(ext => root.kindLabel(ext))
                currentIndex: Math.max(0, root.saveKinds.indexOf(
                                           chooser.listing.matchedExtension(chooser.name,
                                                                            chooser.extension)
                                           .toLowerCase()))
                onActivated: index => {
                    const stem = chooser.name.substring(0, chooser.nameStemLength);
                    chooser.name = stem + "." + root.saveKinds[index];
                }
            }
        }

        Label {
            objectName: "nameError"
            Layout.fillWidth: true
            visible: root.saving && text.length > 0
            text: chooser.nameError
            color: Theme.error
            font.pixelSize: 13 * Theme.textScale
            horizontalAlignment: Text.AlignLeft
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        RowLayout {
            id: buttons
            // Written left-to-right; mirroring puts the buttons at the
            // dialog's end edge with "ביטול" first in reading order.
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 4

            Button {
                objectName: "chooserCancelButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("ביטול")
                flat: true
                onClicked: chooser.cancel()
            }
            Button {
                objectName: "chooserConfirmButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: root.saving ? qsTr("שמור") : qsTr("פתח")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                enabled: chooser.canConfirm
                onClicked: chooser.confirm()
            }
        }
    }
}
