/*
 * Holds the list of every shortcut, built by load() from the defaults and from stored custom-chord
 * entries. update() and reset() persist through ShortcutRepository before replacing the entry in
 * the list. Every list change goes through setShortcuts(), which emits changed and then rebuilds
 * the per-custom-chord list. That rebuild also runs whenever the library's custom chords change.
 */
#include "ShortcutMap.h"

#include "CoreLogging.h"
#include "ShortcutDispatch.h"
#include "data/records/DefaultShortcuts.h"
#include "data/repositories/ShortcutRepository.h"
#include "state/library/SongLibrary.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

ShortcutMap::ShortcutMap(SongLibrary &library, QObject *parent)
    : QObject(parent)
    , m_library(library)
{
    // Connected before the first rebuild so no change of the chords is missed; until load() runs,
    // each chord gets an unbound placeholder.
    connect(&m_library, &SongLibrary::customChordsChanged, this,
            &ShortcutMap::rebuildCustomChordShortcuts);
    rebuildCustomChordShortcuts();
}

ShortcutMap::~ShortcutMap() = default;

void ShortcutMap::load()
{
    QMap<QString, ShortcutDefinition> stored;
    try {
        // If reading fails, stored stays empty and every default applies.
        stored = ShortcutRepository().getAll();
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "the stored shortcuts could not be read, defaults in force:"
                           << e.what();
    }
    QList<ShortcutDefinition> shortcuts;
    for (const ShortcutDefinition &definition : DefaultShortcuts::all()) {
        // A built-in shortcut is named as the program names it now: the
        // label stored with it may be an older program's (the two nudges'
        // once said the opposite direction).
        ShortcutDefinition entry = stored.value(definition.id, definition);
        entry.label = definition.label;
        shortcuts.append(entry);
    }
    // QMap iterates in the store's key order (UTF-16 code units).
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // Beyond the defaults only custom-chord entries are added, including those of deleted
        // chords; a stored id of neither kind is ignored.
        if (it.key().startsWith(ShortcutDispatch::kCustomChordPrefix))
            shortcuts.append(it.value());
    }
    m_loaded = true;
    setShortcuts(std::move(shortcuts));
}

std::optional<ShortcutDefinition> ShortcutMap::shortcut(const QString &id) const
{
    for (const ShortcutDefinition &definition : m_shortcuts) {
        if (definition.id == id)
            return definition;
    }
    return std::nullopt;
}

QString ShortcutMap::labelOf(const QString &id) const
{
    const auto found = shortcut(id);
    // An unknown id serves as its own label.
    return found ? found->label : id;
}

std::optional<QString> ShortcutMap::update(const ShortcutDefinition &definition)
{
    for (const ShortcutDefinition &other : m_shortcuts) {
        // A different id with the same key and flags is a conflict: that id is returned and
        // nothing is saved.
        if (other.id != definition.id && other == definition)
            return other.id;
    }
    // Saved before the list is touched, so an exception from save leaves the list unchanged.
    ShortcutRepository().save(definition);
    QList<ShortcutDefinition> shortcuts = m_shortcuts;
    const auto at = std::find_if(shortcuts.begin(), shortcuts.end(),
                                 [&](const auto &entry) { return entry.id == definition.id; });
    if (at != shortcuts.end())
        *at = definition;
    else
        shortcuts.append(definition);
    setShortcuts(std::move(shortcuts));
    return std::nullopt;
}

void ShortcutMap::reset(const QString &id)
{
    ShortcutRepository().reset(id);
    QList<ShortcutDefinition> shortcuts = m_shortcuts;
    const auto at = std::find_if(shortcuts.begin(), shortcuts.end(),
                                 [&](const auto &entry) { return entry.id == id; });
    // A built-in id returns to its default; an id with no default, such as a custom chord's, is
    // removed from the list.
    if (const auto fallback = DefaultShortcuts::getById(id)) {
        if (at != shortcuts.end())
            *at = *fallback;
        else
            shortcuts.append(*fallback);
    } else if (at != shortcuts.end()) {
        shortcuts.erase(at);
    }
    setShortcuts(std::move(shortcuts));
}

QString ShortcutMap::customChordLabel(const QString &chordName)
{
    // The prefix is translated in the "ShortcutMap" context; the chord name is appended as it is.
    return QCoreApplication::translate("ShortcutMap", "אקורד מותאם: ") + chordName;
}

void ShortcutMap::setShortcuts(QList<ShortcutDefinition> shortcuts)
{
    m_shortcuts = std::move(shortcuts);
    Q_EMIT changed();
    // Rebuilt after every change so the custom-chord list shows the new bindings.
    rebuildCustomChordShortcuts();
}

void ShortcutMap::rebuildCustomChordShortcuts()
{
    QList<ShortcutDefinition> list;
    for (const auto &chord : m_library.customChords()) {
        const QString id = ShortcutDispatch::kCustomChordPrefix.toString() + chord->id;
        // The existing entry for this chord, or an unbound placeholder with key 0 labelled with
        // the chord's name.
        list.append(
            shortcut(id).value_or(ShortcutDefinition(id, customChordLabel(chord->name), 0)));
    }
    m_customChordShortcuts = std::move(list);
    Q_EMIT customChordShortcutsChanged();
}
