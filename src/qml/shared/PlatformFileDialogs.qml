import QtQuick
import QtQuick.Dialogs
import Tunevault.App
import Tunevault.Ui

// The file dialogs every screen asks through: the platform's own where it
// has them, the program's FileChooserDialog where it has none. Which one is
// FileDialogs.native's decision, made once in C++ from what the platform
// reports; this file only follows it. The only file that imports
// QtQuick.Dialogs.
//
//   dialogs.chooseOpenFile(title, extension, path => ...)
//   dialogs.chooseSaveFile(title, suggestedName, extension, path => ...)
//   dialogs.chooseSaveFolder(title, suggestedName, path => ...)
//   dialogs.chooseOpenFiles(title, extension, paths => ...)
//   dialogs.chooseOpenFilesAndFolders(title, extension, paths => ...)
//
// Every callback is called exactly once: with local paths, or "" (an empty
// list) when the user cancelled.
Item {
    id: root

    /// Whether the platform's dialogs are used (for tests and screenshots).
    readonly property bool usesNative: FileDialogs.native
    /// The program's own chooser, where it is used.
    readonly property alias ownChooser: ownChooser

    function chooseOpenFile(title, extension, callback) {
        if (!root.usesNative) {
            ownChooser.chooseOpenFile(title, extension, callback);
            return;
        }
        openNative(FileDialog.OpenFile, title, "", extension,
                   dialog => callback(FileDialogs.localPath(dialog.selectedFile)), callback);
    }

    function chooseOpenFiles(title, extension, callback) {
        if (!root.usesNative) {
            ownChooser.chooseOpenFiles(title, extension, callback);
            return;
        }
        openNative(FileDialog.OpenFiles, title, "", extension,
                   dialog => callback(dialog.selectedFiles.map(url => FileDialogs.localPath(url))
                                                          .filter(path => path.length > 0)),
                   () => callback([]));
    }

    // Files and whole folders. The platform's dialogs choose either files
    // or one folder, never both at once: there they offer files.
    function chooseOpenFilesAndFolders(title, extension, callback) {
        if (!root.usesNative) {
            ownChooser.chooseOpenFilesAndFolders(title, extension, callback);
            return;
        }
        chooseOpenFiles(title, extension, callback);
    }

    function chooseSaveFile(title, suggestedName, extension, callback) {
        if (!root.usesNative) {
            ownChooser.chooseSaveFile(title, suggestedName, extension, callback);
            return;
        }
        openNative(FileDialog.SaveFile, title, suggestedName, extension,
                   dialog => callback(FileDialogs.localPath(dialog.selectedFile)), callback);
    }

    // A folder to be made, or reused when it exists (a backup).
    function chooseSaveFolder(title, suggestedName, callback) {
        if (!root.usesNative) {
            ownChooser.chooseSaveFolder(title, suggestedName, callback);
            return;
        }
        openNative(FileDialog.SaveFile, title, suggestedName, "",
                   dialog => callback(FileDialogs.localPath(dialog.selectedFile)), callback);
    }

    // "json cho" is several kinds at once: to open, one filter for them all;
    // to save, one for each, so the user picks the kind.
    function nameFilters(mode, extension) {
        const extensions = extension.split(" ").filter(e => e.length > 0);
        if (extensions.length === 0)
            return ["*"];
        const patterns = extensions.map(e => "*." + e);
        return (mode === FileDialog.SaveFile ? patterns : [patterns.join(" ")]).concat(["*"]);
    }

    function withFirstExtension(name, extension) {
        const first = extension.split(" ").filter(e => e.length > 0)[0];
        if (!first || name.toLowerCase().endsWith("." + first))
            return name;
        return name + "." + first;
    }

    // One native dialog per request, gone once it answered.
    function openNative(mode, title, suggestedName, extension, onAccepted, onRejected) {
        const dialog = nativeDialog.createObject(root, {
            fileMode: mode,
            title: title,
            nameFilters: root.nameFilters(mode, extension),
            currentFolder: FileDialogs.startFolder()
        });
        if (suggestedName)
            dialog.selectedFile = FileDialogs.urlOf(
                        FileDialogs.localPath(FileDialogs.startFolder()) + "/"
                        + root.withFirstExtension(suggestedName, extension));
        dialog.accepted.connect(() => { onAccepted(dialog); dialog.destroy(); });
        dialog.rejected.connect(() => { onRejected(mode === FileDialog.OpenFiles ? [] : "");
                                        dialog.destroy(); });
        dialog.open();
    }

    Component {
        id: nativeDialog
        FileDialog {}
    }

    FileChooserDialog {
        id: ownChooser
        objectName: "fileChooser"
    }
}
