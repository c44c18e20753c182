#pragma once

#include "data/records/ShortcutDefinition.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

class ShortcutCapture;
class ShortcutMap;

// The rows of the shortcut settings screen, and what the screen does with
// them. First every shortcut of the map in its order (a bound custom-chord
// shortcut among them); then, when the library has custom chords, one row
// per custom chord in the library's order (section "customChords"), bound or
// not.
//
// A change goes to the shortcut map. A combination another shortcut has
// already is refused: nothing is stored and `clashed` carries the message
// naming that shortcut. A store failure is reported through UserMessages.
class ShortcutListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    /// Whether the library has custom chords (and so the second section).
    Q_PROPERTY(bool hasCustomChords READ hasCustomChords NOTIFY hasCustomChordsChanged)

public:
    enum Role {
        /// The shortcut's id, e.g. "chord_1" or "custom_chord_" and an id.
        ShortcutIdRole = Qt::UserRole + 1,
        /// The action's Hebrew name.
        LabelRole,
        /// The combination as shown: "Ctrl+Arrow Left", or "לא מוגדר".
        KeysRole,
        /// The logical key id and the three flags, for the capture dialog.
        LogicalKeyRole,
        CtrlRole,
        AltRole,
        ShiftRole,
        /// "shortcuts" for the first section, "customChords" for the second.
        SectionRole,
    };
    Q_ENUM(Role)

    // The program's shortcut map.
    explicit ShortcutListModel(QObject *parent = nullptr);
    explicit ShortcutListModel(ShortcutMap &shortcuts, QObject *parent = nullptr);
    ~ShortcutListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasCustomChords() const;

    // Binds the capture's shortcut to its captured combination (nothing
    // without a capture).
    Q_INVOKABLE void save(ShortcutCapture *capture);
    // Back to the default, or unbound for a custom chord's shortcut.
    Q_INVOKABLE void reset(const QString &shortcutId);

    // "לא מוגדר" for no key, else the combination.
    static QString keysText(const ShortcutDefinition &definition);
    // The refusal of a combination that the shortcut named `label` has.
    static QString clashMessage(const QString &label);

Q_SIGNALS:
    void hasCustomChordsChanged();
    // A combination was refused; the message says which shortcut has it.
    void clashed(const QString &message);

private:
    struct Row
    {
        ShortcutDefinition definition;
        bool customChordSection;
    };
    void rebuild();
    void bind(const ShortcutDefinition &definition);

    ShortcutMap &m_shortcuts;
    QList<Row> m_rows;
};
