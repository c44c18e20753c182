import QtQuick
import QtQuick.Controls

// A drop-down that shows a stored choice. Its entries are texts in the
// interface language, so they are built again when the language changes,
// and a ComboBox given a new model goes back to its first entry while a
// binding of currentIndex is not evaluated again: the choice would read
// wrong after a switch. So the entry shown is bound to `choice` once more
// after every new model.
ComboBox {
    id: root

    /// The index of the entry in effect.
    property int choice: 0

    currentIndex: choice
    onModelChanged: Qt.callLater(root.showChoice)

    function showChoice() {
        currentIndex = Qt.binding(() => root.choice);
    }
}
