#pragma once

#include "SongExchange.h"

#include <QByteArray>
#include <QList>
#include <QString>

class SongRepository;
class TagRepository;

// One song file on its way in, whatever its kind: read and checked whole by
// prepare(), which changes nothing, then added to the library by
// importInto(). The kind is chosen by the file's name and then its content:
//
// - JSON: a ".json" name, or text that opens with a list of objects.
// - ChordPro: ".cho", ".chopro", ".chordpro", ".crd", ".pro"; or text with a
//   ChordPro directive such as {title: ...} or {soc}.
// - Chords over lyrics: text that looks like a sheet of chord lines over
//   lyric lines, whatever its name (".txt" most often).
// - Any other text with chords in brackets is ChordPro without directives;
//   text with none at all is read as a sheet (lyrics alone).
//
// Text files are decoded by TextDecoder (UTF-8, UTF-16, the 8-bit pages).
class SongFileImport
{
public:
    enum class Format { Json, ChordPro, ChordsOverLyrics };

    // Throws SongExchange::InvalidFile: not text, not a JSON list, or a
    // text file without any song in it.
    static SongFileImport prepare(const QString &fileName, const QByteArray &bytes);

    // The kind, by name and content; never throws (bytes that are no text
    // go to the sheet reader, whose decoding then refuses them).
    static Format formatOf(const QString &fileName, const QByteArray &bytes);
    static bool isChordProName(const QString &fileName);
    // The extensions the import's file chooser offers, without dots.
    static QStringList extensions();

    Format format() const { return m_format; }
    // The songs of a text file (none for JSON, whose songs are read as they
    // are imported).
    const QList<Song> &songs() const { return m_songs; }

    // Throws SongExchange::WriteFailed; the store's errors while reading the
    // library come through as they are.
    SongExchange::ImportResult importInto(const SongRepository &songs,
                                          const TagRepository &tags) const;

private:
    SongFileImport() = default;

    Format m_format = Format::Json;
    // A JSON file stays as its bytes, checked, and is built one song at a
    // time as it is imported.
    QByteArray m_bytes;
    QList<Song> m_songs;
};
