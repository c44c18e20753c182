#pragma once

#include "FileProblem.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <stdexcept>

class SongRepository;
class TagRepository;

// The song file: a JSON array of song objects with tags by name, so songs
// keep their tags when they move between libraries. No dialogs here: the
// bytes in and out, and the rules of an import.
class SongExchange
{
public:
    // A file that is not UTF-8, not JSON, or not an array, in English and
    // in Hebrew (FileProblem).
    class InvalidFile : public FileProblem
    {
    public:
        using FileProblem::FileProblem;
    };

    // A file that could not be read whole: it cannot be opened, or it holds
    // more than kMaxFileBytes.
    class UnreadableFile : public FileProblem
    {
    public:
        using FileProblem::FileProblem;
    };

    // "Not JSON, at byte `at`", as a dialog says it.
    static QString notJsonText(std::size_t at);

    // The most a song file may hold: far above a real library's export
    // (20,000 songs come to about 50 MB) and low enough that a wrong file (a
    // disk image, /dev/zero) is refused instead of filling the memory.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

    struct ImportResult
    {
        int imported = 0;
        int skipped = 0;
    };

    // The store refused a write (a full disk, a file-size limit): the import
    // stopped there. result() counts what was stored and skipped before it;
    // what was stored stays.
    class WriteFailed : public std::runtime_error
    {
    public:
        WriteFailed(const QString &message, ImportResult result)
            : std::runtime_error(message.toStdString())
            , m_message(message)
            , m_result(result)
        {
        }

        QString message() const { return m_message; }
        ImportResult result() const { return m_result; }

    private:
        QString m_message;
        ImportResult m_result;
    };

    // The file's bytes: a JSON array, two spaces per level, keys in the
    // record's order, non-ASCII text as it is, no line break at the end. Each
    // tag id becomes the name of the stored tag with that id, or stays the id
    // when no such tag exists.
    static QByteArray exportBytes(const QList<std::shared_ptr<const Song>> &songs,
                                  const QList<std::shared_ptr<const Tag>> &tags);

    // The bytes of the file at `path`. A regular file above `maxBytes` is
    // refused by its size, before it is read; a pipe or a device is read up
    // to `maxBytes` and refused when more comes. Throws UnreadableFile.
    static QByteArray readFile(const QString &path, qint64 maxBytes = kMaxFileBytes);

    // Adds the songs of a file the library does not have yet. Tags are
    // matched by id, then by name; a name that matches nothing becomes one
    // new tag. A song whose id is known is skipped (its new tags stay); an
    // element that is not a song, or whose id is too long to be a key, is
    // skipped, and the import goes on. Throws InvalidFile before changing
    // anything for a file that is not a JSON array, and WriteFailed when the
    // store refuses a write: a failure of the disk is not the song's, and
    // going on would only report the rest as skipped. The store's errors
    // while reading the library come through as they are.
    static ImportResult importBytes(const QByteArray &bytes, const SongRepository &songs,
                                    const TagRepository &tags);

    // The two halves of importBytes: the checks that refuse a file before
    // anything changes, and the import of a file that passed them, so
    // several files can all be checked before any is imported. Neither
    // holds the file as a JSON document: the check builds nothing and the
    // import builds one element at a time, so a file of a million small
    // songs takes memory in proportion to its bytes, not to a tree of them.
    static void checkSongList(QByteArrayView bytes);
    static ImportResult importSongList(QByteArrayView bytes, const SongRepository &songs,
                                       const TagRepository &tags);

    // Each element of a file that passed checkSongList, in order, built
    // alone and handed over before the next is read. What `element` throws
    // ends the walk and comes through as it is.
    static void forEachElement(QByteArrayView bytes,
                               const std::function<void(const nlohmann::ordered_json &)> &element);

    // Adds songs read from a file without ids (ChordPro, a plain sheet),
    // whose ids are all new. A song the library already has, equal in
    // title, artist and versions (names and texts, in order), is skipped,
    // so importing a file twice does not double the library; so is a second
    // copy within the same import. Throws WriteFailed as importBytes does.
    static ImportResult importNewSongs(const QList<Song> &read, const SongRepository &songs);
};
