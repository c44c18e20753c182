import QtQuick
import QtQuick.Controls

// Fixture of scripts/check-translations.py: four texts a user reads that are
// not marked for translation, beside texts it must leave alone.
Column {
    Label { text: "שלום" }                            // found: Hebrew
    Label { text: 'Hello' }                           // found: Latin text shown
    Button { ToolTip.text: "Close" }                  // found
    TextField { placeholderText: `Search` }           // found
    Label { text: qsTr("שלום") }                      // marked
    Label { text: qsTr("a %1 b").arg("x") }           // marked; "x" is no text
    Label { objectName: "helloLabel" }                // a name, not a text
    // A comment with "עברית" and text: "Hello" is no text either.
    Label { text: "" }                                // nothing to read
    Label { text: "%1".arg(1) }                       // no letters
}
