#pragma once

#include "data/records/ShortcutDefinition.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class SongLibrary;

// The editor's keyboard shortcuts as the program holds them, read from the
// box "shortcuts" once (AppState::shortcuts() creates and loads it) and
// changed only through update() and reset(), which store first.
//
// The map, in order: the nine built-in shortcuts in their default order,
// each as the user stored it or as its default, then every stored
// custom-chord shortcut ("custom_chord_" and the chord's id) in the store's
// key order.
//
// Beside it, one shortcut per custom chord of the library, in the library's
// order: the map's entry for that chord, or an unbound one (no key) labelled
// "אקורד מותאם: {name}". It follows the library's custom chords and the map.
class ShortcutMap : public QObject
{
    Q_OBJECT

public:
    explicit ShortcutMap(SongLibrary &library, QObject *parent = nullptr);
    ~ShortcutMap() override;

    // Reads the stored shortcuts and makes the map. A store that cannot be
    // read leaves the defaults in force (and says why in the log): the
    // editor keeps working, and the next write reports the failure.
    void load();
    bool isLoaded() const { return m_loaded; }

    // Empty until loaded.
    const QList<ShortcutDefinition> &shortcuts() const { return m_shortcuts; }
    std::optional<ShortcutDefinition> shortcut(const QString &id) const;
    // The label of the shortcut with this id; the id itself when the map has
    // none.
    QString labelOf(const QString &id) const;

    const QList<ShortcutDefinition> &customChordShortcuts() const { return m_customChordShortcuts; }

    // Binds definition.id to the definition's combination. When another
    // shortcut of the map already has that combination, nothing changes and
    // its id comes back. Otherwise the definition is stored, replaces the
    // map's entry in place (or joins the end) and nothing comes back.
    // Throws the store's error, changing nothing.
    std::optional<QString> update(const ShortcutDefinition &definition);
    // Forgets the stored definition: a built-in shortcut is back to its
    // default, a custom-chord shortcut leaves the map (and is unbound
    // again). Throws the store's error, changing nothing.
    void reset(const QString &id);

    // The custom-chord shortcut label for a chord of this name.
    static QString customChordLabel(const QString &chordName);

Q_SIGNALS:
    // The map is new or one entry changed.
    void changed();
    void customChordShortcutsChanged();

private:
    void setShortcuts(QList<ShortcutDefinition> shortcuts);
    void rebuildCustomChordShortcuts();

    SongLibrary &m_library;
    bool m_loaded = false;
    QList<ShortcutDefinition> m_shortcuts;
    QList<ShortcutDefinition> m_customChordShortcuts;
};
