#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The lines of a song drawn as written: guitar tablature and the like,
// whose meaning is in its columns. They take a fixed-width font, read left
// to right whatever the song's language, and have no chords over them (a
// chord row over each string of a tab would only double its height).
//
// Such a line is
// - a string of a tab: a string's name, a bar, then at least three dashes
//   among fret numbers and playing marks ("e|--0--2--|", "G |-5h7-|"), as
//   chord sites and plain sheets write them;
// - or any line of a tab section: after a header named "Tab" or "טאב" (what
//   a ChordPro tab block becomes), up to the next blank line or header,
//   unless it carries chords.
class TabLines
{
public:
    TabLines() = delete;

    // The longest string line recognised; anything longer is not looked at.
    static constexpr qsizetype kLongestString = 1000;

    static bool isTabString(QStringView line);
    // For each of `lines` (a song's text split at line feeds), whether it is
    // drawn as written.
    static QList<bool> preformatted(const QStringList &lines);
};
