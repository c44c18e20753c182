#pragma once

#include "data/records/Song.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// Writes songs as ChordPro that other chord programs read and that
// ChordProReader reads back into the same songs: title, artist, key, and
// every version with its name, text and key.
//
// Each song is one block, the blocks parted by {new_song}. A "## label"
// header opens a section named by its label ({start_of_chorus: פזמון},
// {start_of_verse: Verse 2}), closed before the next header or at the
// version's end. A "Capo: 2" line is written as the directive it came
// from. A song of more than one version, or whose one version is
// not the default or has a key, marks each version with
// {x_tunevault_version: name}, followed by {key: ...} for the version's own
// key. A text line that would read back as something else (a line starting
// with "#", a directive of ChordPro's own, a header the reader would
// respell, a blank line at either end) is carried by {x_tunevault_line: ...}.
//
// Not written: tags, scroll speed, dates, and keys of versions the song no
// longer has. A song with no versions at all reads back with one empty one.
class ChordProWriter
{
public:
    static QString write(const QList<std::shared_ptr<const Song>> &songs);
    // The file: UTF-8 without a mark, "\n" line endings.
    static QByteArray exportBytes(const QList<std::shared_ptr<const Song>> &songs);
};
