#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class SongLibrary;

// The rules of the tag management screen, over the library that holds the
// tags and songs: the colours a tag may take, names trimmed and never
// empty, the question before a delete, and a delete that first takes the
// tag off every song. Writes throw the store's error and change nothing
// then (SongLibrary's rule).
class TagManagement
{
public:
    TagManagement() = delete;

    // The twelve colours offered, in order, as stored ("#" and six
    // upper-case hex digits).
    static const QStringList &palette();

    // A new tag with a fresh id; none (and nothing written) when the name is
    // blank. A colour outside the palette is stored as none.
    static std::optional<QString> create(SongLibrary &library, const QString &name,
                                         const QString &color);
    // The tag's new name and colour; "" clears the colour. False (nothing
    // written) for a blank name or a tag that is gone.
    static bool edit(SongLibrary &library, const QString &tagId, const QString &name,
                     const QString &color);

    // How many songs carry the tag.
    static int songsCarrying(const SongLibrary &library, const QString &tagId);
    // The question asked before deleting a tag carried by `count` songs.
    static QString deleteQuestion(const QString &tagName, int count);
    // Takes the tag off every song, then deletes it.
    static void remove(SongLibrary &library, const QString &tagId);
};
