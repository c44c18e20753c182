#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Every box of the data folder, in one place: its name, the record type it
// is opened with, and what a value of it must be. The repositories open
// their boxes from here, and a backup copies (and a restore accepts) these
// boxes and no other file.
class BoxTable
{
public:
    BoxTable() = delete;

    struct Entry
    {
        QString name;       // "songs"; the file is "songs.hive"
        QString recordType; // the record kind, "" for plain values
        // Whether a live value belongs in this box: a record of its own kind,
        // a text in "shortcuts", a plain value in "settings". A file of
        // another box under this name fails it even when every frame is sound.
        bool (*holds)(const QVariant &value);
    };

    static const QList<Entry> &entries();
    // Null when no box has that name.
    static const Entry *find(const QString &name);
    static QStringList names();
    // "songs" -> "songs.hive".
    static QString fileNameOf(const QString &boxName);

    static const Entry &songs();
    static const Entry &playlists();
    static const Entry &tags();
    static const Entry &customChords();
    static const Entry &shortcuts();
    static const Entry &settings();
    static const Entry &bookTemplates();
};
