/*
 * Keeps the fixed list of boxes in one function-local static table, each with its name, record
 * kind and a predicate for whether a live value belongs in it. Name lookups scan that table, and
 * the named accessors return entries by position, so the table's order and the accessors must
 * change together.
 */
#include "BoxTable.h"

#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxRecord.h"
#include "data/records/BookTemplate.h"
#include "data/records/CustomChord.h"
#include "data/records/Playlist.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"

using namespace Qt::StringLiterals;

namespace BoxTableKinds {

template <class R>
bool holdsRecord(const QVariant &value)
{
    // value<BoxRecordPtr>() is null when the value holds no record pointer, and the cast is null
    // for a record of another kind, so both fail.
    return std::dynamic_pointer_cast<const R>(value.value<BoxRecordPtr>()) != nullptr;
}

bool holdsText(const QVariant &value)
{
    // Exact metatype match: a byte array or a number fails even where it would convert to text.
    return value.metaType() == QMetaType::fromType<QString>();
}

bool holdsPlainValue(const QVariant &value)
{
    // Anything that is not a non-null record pointer passes, including an empty QVariant.
    return value.value<BoxRecordPtr>() == nullptr;
}

} // namespace BoxTableKinds

const QList<BoxTable::Entry> &BoxTable::entries()
{
    using namespace BoxTableKinds;
    // Built once on the first call, so references and pointers into it stay valid for the rest of
    // the run.
    static const QList<Entry> table{
        {u"songs"_s, u"Song"_s, holdsRecord<Song>},
        {u"playlists"_s, u"Playlist"_s, holdsRecord<Playlist>},
        {u"tags"_s, u"Tag"_s, holdsRecord<Tag>},
        {u"custom_chords"_s, u"CustomChord"_s, holdsRecord<CustomChord>},
        // The JSON texts of the user's shortcuts, not records.
        {u"shortcuts"_s, {}, holdsText},
        {u"settings"_s, {}, holdsPlainValue},
        {u"book_templates"_s, u"BookTemplate"_s, holdsRecord<BookTemplate>},
    };
    return table;
}

const BoxTable::Entry *BoxTable::find(const QString &name)
{
    for (const Entry &entry : entries()) {
        // Exact, case-sensitive comparison.
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

QStringList BoxTable::names()
{
    QStringList out;
    for (const Entry &entry : entries())
        out.append(entry.name);
    return out;
}

QString BoxTable::fileNameOf(const QString &boxName)
{
    return boxName + QLatin1StringView(BoxFormat::kDataSuffix);
}

// Fixed positions in entries(): reordering the table changes what each accessor returns.
const BoxTable::Entry &BoxTable::songs()
{
    return entries()[0];
}
const BoxTable::Entry &BoxTable::playlists()
{
    return entries()[1];
}
const BoxTable::Entry &BoxTable::tags()
{
    return entries()[2];
}
const BoxTable::Entry &BoxTable::customChords()
{
    return entries()[3];
}
const BoxTable::Entry &BoxTable::shortcuts()
{
    return entries()[4];
}
const BoxTable::Entry &BoxTable::settings()
{
    return entries()[5];
}
const BoxTable::Entry &BoxTable::bookTemplates()
{
    return entries()[6];
}
