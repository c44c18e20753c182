/*
 * Adds, renames, removes and reorders custom chords in the song library, keeping each chord's
 * shortcut from outliving it, and builds the question asked before a deletion.
 */
#include "CustomChordEditing.h"

#include "data/records/CustomChord.h"
#include "data/records/RecordId.h"
#include "state/library/SongLibrary.h"
#include "state/shortcuts/ShortcutDispatch.h"
#include "state/shortcuts/ShortcutMap.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

std::optional<QString> CustomChordEditing::add(SongLibrary &library, const QString &name)
{
    // Names are stored trimmed, and a blank name adds no chord.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString id = RecordId::generate();
    // The new chord's position is the current count, so with three chords it gets position 3 and
    // goes last.
    library.saveCustomChord(CustomChord(id, trimmed, library.customChords().size()));
    return id;
}

bool CustomChordEditing::rename(SongLibrary &library, const QString &chordId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (const auto &chord : library.customChords()) {
        if (chord->id == chordId) {
            // Only the name is replaced in the copy; an id the library lacks returns false and
            // saves nothing.
            library.saveCustomChord(chord->copyWith({.name = trimmed}));
            return true;
        }
    }
    return false;
}

void CustomChordEditing::remove(SongLibrary &library, ShortcutMap &shortcuts,
                                const QString &chordId)
{
    library.removeCustomChord(chordId);
    // A chord's shortcut id is the custom-chord prefix followed by the chord's id, and it is reset
    // only when one is assigned.
    const QString shortcutId = ShortcutDispatch::kCustomChordPrefix.toString() + chordId;
    if (shortcuts.shortcut(shortcutId))
        shortcuts.reset(shortcutId);
}

QStringList CustomChordEditing::moved(const QStringList &ids, int from, int to)
{
    // `to` may equal the size, which means moving the chord to the end; any index out of range
    // returns the list unchanged.
    if (from < 0 || from >= ids.size() || to < 0 || to > ids.size())
        return ids;
    QStringList result = ids;
    const QString id = result.takeAt(from);
    // Taking the item out shifts later items up by one, so a later target drops by one. For
    // example, [a,b,c] with from 0 and to 2 gives [b,a,c], and with to 3 it gives [b,c,a].
    result.insert(to > from ? to - 1 : to, id);
    return result;
}

void CustomChordEditing::move(SongLibrary &library, int from, int to)
{
    QStringList ids;
    for (const auto &chord : library.customChords())
        ids.append(chord->id);
    const QStringList reordered = moved(ids, from, to);
    // When `to` equals `from` or `from + 1`, the order is unchanged and the library is not
    // written.
    if (reordered != ids)
        library.reorderCustomChords(reordered);
}

QString CustomChordEditing::deleteQuestion(const QString &name)
{
    // The question is translated under the "CustomChordEditing" context, and the chord's name
    // replaces %1.
    return QCoreApplication::translate("CustomChordEditing", "למחוק את \"%1\"?").arg(name);
}
