import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App

// The app's own chooser for one file to open or to save, in Hebrew and right
// to left. It stands in for the platform's dialogs, which are missing on some
// systems and fall back to an English, unthemed one there.
//
//   chooser.chooseOpenFile(title, extension, path => ...)
//   chooser.chooseSaveFile(title, suggestedName, extension, path => ...)
//
// The callback is called exactly once per request: with an absolute path,
// or "" when the user cancelled (the button, Esc). A second request while
// one is pending answers the first with "". Saving over an existing file
// asks first; the extension is appended when the user left it out.
//
// The folder shown is read through FolderListing; the chooser opens where
// the last one was left during this run of the program, else at home.
AppDialog {
    id: root

    /// "open" or "save", for the request in progress.
    property string mode: "open"
    /// The extension of the files offered, without the dot; empty for all.
    property string extension
    /// The name proposed when saving.
    property string suggestedName

    property var pendingCallback: null
    property bool hasAnswered: true

    readonly property bool saving: mode === "save"
    readonly property string selectedPath: entryList.currentItem && !entryList.currentItem.isFolder
                                           ? entryList.currentItem.path : ""

    function chooseOpenFile(title, extension, callback) {
        begin("open", title, "", extension, callback);
    }

    function chooseSaveFile(title, suggestedName, extension, callback) {
        begin("save", title, suggestedName, extension, callback);
    }

    function begin(mode, title, suggestedName, extension, callback) {
        const earlier = root.hasAnswered ? null : root.pendingCallback;
        root.mode = mode;
        root.title = title;
        root.suggestedName = suggestedName ?? "";
        root.extension = extension ?? "";
        root.pendingCallback = callback ?? null;
        root.hasAnswered = false;
        if (earlier)
            earlier("");

        // Files may have come and gone since the chooser last showed this
        // folder: every request reads it afresh.
        const start = listing.sessionFolder();
        const unchanged = listing.folder === start && listing.extension === root.extension;
        listing.extension = root.extension;
        root.goTo(start);
        if (unchanged)
            listing.refresh();
        nameField.text = root.suggestedName;
        nameError.text = "";
        root.open();
    }

    // Answers the pending request; later calls do nothing.
    function finish(path) {
        if (root.hasAnswered)
            return;
        root.hasAnswered = true;
        listing.rememberFolder(path.length > 0 ? listing.folderOf(path) : listing.folder);
        const callback = root.pendingCallback;
        root.pendingCallback = null;
        root.close();
        if (callback)
            callback(path);
    }

    function goTo(folder) {
        listing.folder = folder;
        pathField.text = listing.folder;
        pathError.text = "";
        entryList.currentIndex = -1;
        entryList.positionViewAtBeginning();
    }

    // A click: folders open, files are selected (and named, when saving).
    function select(index) {
        const item = entryList.itemAtIndex(index);
        if (!item)
            return;
        if (item.isFolder) {
            root.goTo(item.path);
            return;
        }
        entryList.currentIndex = index;
        entryList.forceActiveFocus();
        if (root.saving)
            nameField.text = item.name;
    }

    // A double click or Enter: folders open, files are chosen.
    function activate(index) {
        const item = entryList.itemAtIndex(index);
        if (!item)
            return;
        if (item.isFolder)
            root.goTo(item.path);
        else if (root.saving)
            root.save(item.path);
        else
            root.finish(item.path);
    }

    // What the path field holds: a folder is entered, a file is chosen (or,
    // when saving, written over after asking), a new name in an existing
    // folder is saved to.
    function followPath(text) {
        const target = listing.resolve(listing.folder, text);
        if (target.length === 0)
            return;
        if (listing.isFolder(target)) {
            root.goTo(target);
        } else if (root.saving && listing.isFolder(listing.folderOf(target))) {
            root.save(target);
        } else if (!root.saving && listing.isFile(target)) {
            root.finish(target);
        } else {
            pathError.text = root.saving ? "התיקייה לא נמצאה" : "הקובץ לא נמצא";
        }
    }

    function confirm() {
        if (root.saving)
            root.save(nameField.text);
        else if (root.selectedPath.length > 0)
            root.finish(root.selectedPath);
    }

    function save(typed) {
        let target = listing.resolve(listing.folder, typed);
        if (target.length === 0) {
            nameError.text = "יש להקליד שם קובץ";
            return;
        }
        if (listing.isFolder(target)) {
            root.goTo(target);
            nameField.text = root.suggestedName;
            return;
        }
        const folder = listing.folderOf(target);
        target = listing.joinPath(folder, listing.withExtension(listing.fileNameOf(target),
                                                                 root.extension));
        if (!listing.isFolder(folder)) {
            nameError.text = "התיקייה לא נמצאה";
            return;
        }
        if (listing.isFolder(target)) {
            nameError.text = "קיימת תיקייה בשם הזה";
            return;
        }
        if (listing.exists(target)) {
            const mark = String.fromCharCode(0x200E);
            replaceDialog.show("החלפת קובץ",
                               "הקובץ " + mark + listing.fileNameOf(target) + mark
                               + " כבר קיים. להחליף אותו?",
                               "החלף",
                               answer => {
                                   if (answer === true)
                                       root.finish(target);
                                   else
                                       nameField.forceActiveFocus();
                               });
            return;
        }
        root.finish(target);
    }

    width: Math.min(680, parent ? parent.width - 48 : 680)
    height: Math.min(620, parent ? parent.height - 48 : 620)
    // A click beside the chooser must not throw away the way to a folder.
    closePolicy: Popup.CloseOnEscape

    onAboutToHide: finish("")
    onOpened: {
        if (root.saving) {
            nameField.forceActiveFocus();
            // The name is selected without its extension, ready to retype.
            const name = nameField.text;
            const suffix = "." + root.extension;
            const keep = root.extension.length > 0
                         && name.toLowerCase().endsWith(suffix.toLowerCase())
                         ? name.length - suffix.length : name.length;
            nameField.select(0, keep);
        } else {
            entryList.forceActiveFocus();
        }
    }

    FolderListing {
        id: listing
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
                tooltip: "לתיקייה שמעל"
                enabled: listing.canGoUp
                onClicked: root.goTo(listing.parentFolder)
            }

            Repeater {
                model: listing.places

                delegate: ToolButton {
                    required property var modelData

                    objectName: "place:" + modelData.path
                    text: modelData.label
                    icon.source: modelData.path === listing.homeFolder ? "../icons/home.svg"
                                                                      : "../icons/folder.svg"
                    icon.width: 20
                    icon.height: 20
                    icon.color: Theme.onSurface
                    font.pixelSize: 14 * Theme.textScale
                    highlighted: listing.folder === modelData.path
                    ToolTip.visible: hovered
                    ToolTip.text: "מעבר אל " + listing.displayPath(modelData.path)
                    ToolTip.delay: 500
                    onClicked: root.goTo(modelData.path)
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }

        TextField {
            id: pathField
            objectName: "pathField"
            Layout.fillWidth: true
            // A path reads left to right, like an address, in a Hebrew
            // screen too.
            LayoutMirroring.enabled: false
            horizontalAlignment: TextInput.AlignLeft
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            selectByMouse: true
            placeholderText: "נתיב"
            onTextEdited: pathError.text = ""
            onAccepted: root.followPath(text)
        }

        Label {
            id: pathError
            objectName: "pathError"
            Layout.fillWidth: true
            visible: text.length > 0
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
                model: listing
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

                Keys.onReturnPressed: root.activate(currentIndex)
                Keys.onEnterPressed: root.activate(currentIndex)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Backspace) {
                        if (listing.canGoUp)
                            root.goTo(listing.parentFolder);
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
                    width: ListView.view.width
                    leftPadding: mirrored ? 16 + barSpace : 16
                    rightPadding: mirrored ? 16 : 16 + barSpace
                    highlighted: ListView.isCurrentItem
                    focusPolicy: Qt.NoFocus

                    onClicked: root.select(index)
                    // Only on what the first click selected: a double click
                    // on a folder opens it at the first click, and the second
                    // must not choose whatever lies under the pointer in the
                    // folder that appeared.
                    onDoubleClicked: {
                        if (!isFolder && ListView.view.currentIndex === index)
                            root.activate(index);
                    }

                    contentItem: RowLayout {
                        spacing: 12

                        TintedIcon {
                            iconName: entry.isFolder ? "folder" : "file"
                            size: 24
                            color: entry.isFolder ? Theme.primary : Theme.onSurface
                            opacity: entry.isFolder ? 1 : 0.7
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
                    }
                }
            }

            Label {
                objectName: "emptyText"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: listing.count === 0 && listing.error.length === 0
                text: "אין כאן קבצים מתאימים"
                color: Theme.onSurface
                opacity: 0.6
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Label {
                objectName: "folderError"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: listing.error.length > 0
                text: listing.error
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
                text: "שם הקובץ"
                color: Theme.onSurface
                Layout.alignment: Qt.AlignVCenter
            }

            TextField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                selectByMouse: true
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onTextEdited: nameError.text = ""
                onAccepted: root.save(text)
            }
        }

        Label {
            id: nameError
            objectName: "nameError"
            Layout.fillWidth: true
            visible: root.saving && text.length > 0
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
                text: "ביטול"
                flat: true
                onClicked: root.finish("")
            }
            Button {
                objectName: "chooserConfirmButton"
                text: root.saving ? "שמור" : "פתח"
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                enabled: root.saving ? nameField.text.trim().length > 0
                                     : root.selectedPath.length > 0
                onClicked: root.confirm()
            }
        }
    }
}
