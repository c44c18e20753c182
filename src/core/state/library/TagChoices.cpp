/*
 * Keeps the tag dialog's decisions as an ordered list of (id, ticked) pairs, each found by a
 * linear search. commonTagIds works out which tags every selected song carries, and the
 * constructor seeds the list with them ticked. setTicked then records the user's changes. applyTo
 * replays the entries, in order, over one song's tag list.
 */
#include "TagChoices.h"

#include <QSet>

#include <algorithm>

TagChoices::TagChoices(const QStringList &commonTagIds)
{
    for (const QString &id : commonTagIds)
        setTicked(id, true);
}

QStringList TagChoices::commonTagIds(const QList<std::shared_ptr<const Song>> &songs,
                                     const QList<std::shared_ptr<const Tag>> &tags)
{
    // Each song's tags become a set once, so every later test of a tag against a song is a hash
    // lookup rather than a scan of a list.
    QList<QSet<QString>> carried;
    carried.reserve(songs.size());
    for (const auto &song : songs)
        carried.append(QSet<QString>(song->tags.cbegin(), song->tags.cend()));
    QStringList common;
    for (const auto &tag : tags) {
        const bool everywhere =
            std::all_of(carried.cbegin(), carried.cend(),
                        [&tag](const auto &ids) { return ids.contains(tag->id); });
        // The contains check keeps a tag id that appears twice in tags from being listed twice.
        if (everywhere && !common.contains(tag->id))
            common.append(tag->id);
    }
    return common;
}

void TagChoices::setTicked(const QString &tagId, bool ticked)
{
    for (auto &entry : m_entries) {
        if (entry.first == tagId) {
            entry.second = ticked;
            return;
        }
    }
    m_entries.append({tagId, ticked});
}

bool TagChoices::isTicked(const QString &tagId) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == tagId)
            return entry.second;
    }
    return false;
}

QStringList TagChoices::tickedIds() const
{
    QStringList ids;
    for (const auto &entry : m_entries) {
        if (entry.second)
            ids.append(entry.first);
    }
    return ids;
}

QStringList TagChoices::applyTo(const QStringList &songTags) const
{
    QStringList tags = songTags;
    for (const auto &[id, ticked] : m_entries) {
        if (ticked) {
            if (!tags.contains(id))
                tags.append(id);
        } else {
            // removeOne takes only the first occurrence, so a song carrying an id twice keeps one
            // copy of it.
            tags.removeOne(id);
        }
    }
    return tags;
}
