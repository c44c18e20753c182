#pragma once

#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// What the user decided in the tag dialog over several songs at once: for
// each tag they touched, whether it was left ticked, in the order first
// touched. The tags common to every song start ticked, so "apply" without
// a change leaves every song as it was.
//
// Applied to one song's tags, in entry order: a ticked tag is appended when
// the song lacks it, an unticked one loses its first occurrence. Tags never
// touched (and not common) stay as each song has them, which is what makes
// the dialog safe over songs whose tags differ.
class TagChoices
{
public:
    TagChoices() = default;
    // Every common tag ticked, in the given order.
    explicit TagChoices(const QStringList &commonTagIds);

    // The ids of the tags, in `tags` order, that every one of `songs`
    // carries. With no songs, every tag counts as common.
    static QStringList commonTagIds(const QList<std::shared_ptr<const Song>> &songs,
                                    const QList<std::shared_ptr<const Tag>> &tags);

    // Records a row's new state; a tag touched for the first time goes to
    // the end.
    void setTicked(const QString &tagId, bool ticked);
    // A tag without an entry is not ticked.
    bool isTicked(const QString &tagId) const;
    QStringList tickedIds() const;
    const QList<std::pair<QString, bool>> &entries() const { return m_entries; }

    // The tag list a song with `songTags` ends up with.
    QStringList applyTo(const QStringList &songTags) const;

private:
    QList<std::pair<QString, bool>> m_entries;
};
