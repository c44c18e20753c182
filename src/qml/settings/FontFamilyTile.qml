import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The family of song text: the default, the built-in families and the
// user's own, each drawn in itself; the user's own marked with a star, and
// the chosen one of them removable.
SettingsRow {
    id: root
    objectName: "fontFamilyRow"

    readonly property string defaultValue: "__default__"
    // What the drop-down offers, in order: the default, the built-in
    // families, the user's own.
    readonly property var choices: {
        const list = [{ value: root.defaultValue, text: qsTr("ברירת מחדל"), custom: false }];
        for (const name of Settings.builtInFonts)
            list.push({ value: name, text: name, custom: false });
        for (const name of Settings.customFonts)
            list.push({ value: name, text: name, custom: true });
        return list;
    }
    // The chosen family when it is offered; otherwise the default is shown.
    readonly property int shownIndex: {
        if (Settings.fontFamily.length === 0)
            return 0;
        const i = choices.findIndex(choice => choice.value === Settings.fontFamily);
        return i < 0 ? 0 : i;
    }
    // Read through the bounds: while the lists change, the index may still be
    // the one of a longer list.
    readonly property var shownChoice: choices[Math.min(shownIndex, choices.length - 1)]
    readonly property bool customShown: shownChoice.custom

    iconName: "font"
    title: qsTr("גופן")
    subtitle: shownIndex === 0 ? qsTr("ברירת מחדל") : shownChoice.text

    // The buttons first, so the drop-down ends at the row's end edge, in
    // line with the other drop-down of the screen.
    ToolIconButton {
        objectName: "addFontButton"
        iconName: "add_circle"
        tooltip: qsTr("הוסף פונט מותאם")
        onClicked: addFontDialog.ask()
    }

    ToolIconButton {
        objectName: "removeFontButton"
        visible: root.customShown
        iconName: "remove_circle"
        tooltip: qsTr("הסר פונט מותאם")
        // Removing the chosen family returns the row to the default.
        onClicked: Settings.removeCustomFont(root.shownChoice.value)
    }

    ComboBox {
        id: combo
        objectName: "fontFamilyCombo"
        Accessible.name: qsTr("גופן טקסט השירים")
        Accessible.role: Accessible.ComboBox
        model: root.choices
        textRole: "text"
        valueRole: "value"
        currentIndex: root.shownIndex
        implicitWidth: root.choiceWidth
        onActivated: index => {
            const value = root.choices[index].value;
            Settings.fontFamily = value === root.defaultValue ? "" : value;
        }

        contentItem: Label {
            leftPadding: 12
            rightPadding: combo.indicator.width + 4
            text: combo.displayText
            font.family: root.shownIndex === 0 || !InstalledFonts.has(combo.displayText)
                         ? Theme.fontFamily : combo.displayText
            font.pixelSize: 15 * Theme.textScale
            color: Theme.onSurface
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }

        delegate: ItemDelegate {
            id: choice
            required property var modelData
            required property int index
            width: ListView.view ? ListView.view.width : implicitWidth
            // A family the system lacks is drawn in the interface font, dimmed.
            readonly property bool installed: choice.index === 0
                                              || InstalledFonts.has(choice.modelData.text)
            highlighted: combo.highlightedIndex === index
            contentItem: RowLayout {
                spacing: 6
                Label {
                    text: choice.modelData.text
                    font.family: choice.index === 0 || !choice.installed ? Theme.fontFamily
                                                                         : choice.modelData.text
                    opacity: choice.installed ? 1 : 0.55
                    font.pixelSize: 15 * Theme.textScale
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                TintedIcon {
                    visible: choice.modelData.custom
                    iconName: "star"
                    size: 14
                    color: "#FFB300"
                }
            }
        }
    }

    AddFontDialog {
        id: addFontDialog
        objectName: "addFontDialog"
        // Added to the list, not chosen.
        onFontNamed: name => Settings.addCustomFont(name)
    }
}
