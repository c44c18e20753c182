#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class ShortcutMap;
class SongLibrary;

// The rules of the custom chords screen, over the library that holds the
// chords. A chord's order is its place: a new chord takes the number of
// chords loaded (the end), a delete leaves the others' numbers alone (gaps,
// and after an addition equal numbers, can occur), and a reorder numbers
// them all 0, 1, 2, ... again. Names are trimmed and never empty; they need
// not be chord names, nor unique. Writes throw the store's error and change
// nothing then.
class CustomChordEditing
{
public:
    CustomChordEditing() = delete;

    // The new chord's id; none (nothing written) for a blank name.
    static std::optional<QString> add(SongLibrary &library, const QString &name);
    // Keeps the id and the order. False for a blank name or a chord that is
    // gone.
    static bool rename(SongLibrary &library, const QString &chordId, const QString &name);
    // The chord's own shortcut goes with it, so its keys are free again.
    static void remove(SongLibrary &library, ShortcutMap &shortcuts, const QString &chordId);

    // The ids after a drag from row `from` to row `to`, where `to` counts
    // the rows before the dragged one is taken out (a drop below the last
    // row is `to` == size). Positions out of range change nothing.
    static QStringList moved(const QStringList &ids, int from, int to);
    // Stores the shown order after such a drag.
    static void move(SongLibrary &library, int from, int to);

    // The question before a delete.
    static QString deleteQuestion(const QString &name);
};
