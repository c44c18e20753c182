/*
 * Static helpers that apply the tag screen's rules before a write reaches SongLibrary. Names are
 * trimmed and refused when blank, colours are filtered through the palette, and a delete takes the
 * tag off every song before removing the tag itself. songsCarrying() supplies the count that
 * deleteQuestion() turns into the confirmation text.
 */
#include "TagManagement.h"

#include "data/records/RecordId.h"
#include "data/records/Tag.h"
#include "state/library/SongLibrary.h"
#include "text/HebrewCount.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// Any string outside the palette, "" included, becomes no colour, so an unknown colour is stored
// as none rather than rejected.
std::optional<QString> colorOf(const QString &color)
{
    if (TagManagement::palette().contains(color))
        return color;
    return std::nullopt;
}

} // namespace

const QStringList &TagManagement::palette()
{
    // A function-local static, built on the first call and shared by every later one.
    static const QStringList colors{u"#E53935"_s, u"#D81B60"_s, u"#8E24AA"_s, u"#3949AB"_s,
                                    u"#1E88E5"_s, u"#00ACC1"_s, u"#43A047"_s, u"#F4511E"_s,
                                    u"#FB8C00"_s, u"#F9A825"_s, u"#6D4C41"_s, u"#546E7A"_s};
    return colors;
}

std::optional<QString> TagManagement::create(SongLibrary &library, const QString &name,
                                             const QString &color)
{
    const QString trimmed = name.trimmed();
    // A whitespace-only name returns before an id is generated, so nothing is written.
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString id = RecordId::generate();
    library.saveTag(Tag(id, trimmed, colorOf(color)));
    return id;
}

bool TagManagement::edit(SongLibrary &library, const QString &tagId, const QString &name,
                         const QString &color)
{
    const QString trimmed = name.trimmed();
    // An id the library no longer holds is refused, so edit() never creates a tag through
    // saveTag().
    if (trimmed.isEmpty() || !library.tag(tagId))
        return false;
    // Built afresh rather than copied: a copy cannot drop a colour.
    library.saveTag(Tag(tagId, trimmed, colorOf(color)));
    return true;
}

int TagManagement::songsCarrying(const SongLibrary &library, const QString &tagId)
{
    int count = 0;
    for (const auto &song : library.songs())
        count += song->tags.contains(tagId) ? 1 : 0;
    return count;
}

QString TagManagement::deleteQuestion(const QString &tagName, int count)
{
    // With no songs affected, a plain question that holds no number.
    if (count == 0)
        return QCoreApplication::translate("TagManagement", "האם למחוק את התגית \"%1\"?")
            .arg(tagName);
    // The count goes in first (%1), the name after it: a name is typed by
    // the user and may hold "%1" itself.
    return HebrewCount::form(count,
                             QCoreApplication::translate("TagManagement",
                                                         "פעולה זו תסיר את התגית \"%2\" משיר אחד."),
                             QCoreApplication::translate(
                                 "TagManagement", "פעולה זו תסיר את התגית \"%2\" מ-%1 שירים."))
        .arg(tagName);
}

void TagManagement::remove(SongLibrary &library, const QString &tagId)
{
    // Songs first: if this throws, the tag record still exists and the delete can be tried again.
    library.removeTagFromAllSongs(tagId);
    library.removeTag(tagId);
}
