#pragma once

#include "data/records/BookTemplate.h"
#include "data/records/Song.h"
#include "data/records/SongEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The choices a songbook makes per song, and the order of its indexes:
// pure functions, so the rules are tested without drawing a page.
class SongbookRules
{
public:
    SongbookRules() = delete;

    // The version printed for an entry: the entry's own version when the
    // song has it, else the template's versionToExport when the song has
    // it, else the song's first version. Empty when the song has none.
    static QString versionToPrint(const Song &song, const SongEntry *entry,
                                  const BookTemplate &bookTemplate);
    // Semitones to move the printed version by: the entry's own, else the
    // template's exportTransposeSteps; folded into -11..11.
    static int transposeSteps(const SongEntry *entry, const BookTemplate &bookTemplate);
    // Whether a song of `lineCount` lines is set in two columns: the
    // entry's own choice when it has one; else when the template allows two
    // columns and the song has at least twoColumnThreshold lines (a
    // threshold of 0 or less: every song).
    static bool twoColumns(const SongEntry *entry, const BookTemplate &bookTemplate, int lineCount);

    // The first line that is sung: the first line that is neither blank
    // nor a section title, with its chords taken out and its white space
    // simplified. Empty when there is none.
    static QString firstLine(const QString &chordText);

    // Hebrew alphabetical order (the he collation, numbers by value), the
    // order of the book's indexes and of "all songs" in the command line.
    // Stable: equal texts keep their order.
    static QList<std::shared_ptr<const Song>>
    sortedByTitle(QList<std::shared_ptr<const Song>> songs);
    static bool titleLess(const QString &a, const QString &b);
    // The letter an index groups a text under: its first letter, a final
    // form as its plain letter (ך as כ); "#" for a text that starts with no
    // letter.
    static QString indexLetter(const QString &text);
};
