/*
 * Keeps a working tag selection for a song apart from the song itself. start() fills the row model
 * from the library's tags and copies the song's current tags through the `songTags` callback.
 * setPicked() and createTag() then edit only that copy, and confirm() passes it to the `store`
 * callback. A tag made in createTag() is saved to the library at once, added as the last row and
 * ticked. Each change of the selection emits pickedChanged.
 */
#include "TagPicker.h"

#include "UserMessages.h"
#include "data/records/RecordId.h"
#include "data/records/Tag.h"
#include "library/TagListModel.h"
#include "state/library/SongLibrary.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <utility>

TagPicker::TagPicker(SongLibrary &library, std::function<QStringList()> songTags,
                     std::function<void(const QStringList &)> store, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_songTags(std::move(songTags))
    , m_store(std::move(store))
    , m_tags(new TagListModel(this))
{
}

void TagPicker::start()
{
    m_tags->setEntries(TagListModel::entriesOfAll(m_library.tags()));
    m_picked = m_songTags();
    Q_EMIT pickedChanged();
}

void TagPicker::setPicked(const QString &tagId, bool picked)
{
    // When the requested state already holds, the method returns without a signal, so ticking an
    // id that is already picked never adds it a second time.
    if (picked == m_picked.contains(tagId))
        return;
    if (picked)
        m_picked.append(tagId);
    else
        m_picked.removeAll(tagId);
    Q_EMIT pickedChanged();
}

void TagPicker::confirm()
{
    m_store(m_picked);
}

QString TagPicker::createTag(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A name is refused when either the rows or the library already hold it. The library test
    // compares exactly, so "rock" beside an existing "Rock" counts as new.
    if (trimmed.isEmpty() || m_tags->containsName(trimmed)
        || std::ranges::any_of(m_library.tags(),
                               [&trimmed](const auto &tag) { return tag->name == trimmed; }))
        return {};

    const Tag tag(RecordId::generate(), trimmed);
    // The rows and the selection are touched only after the save succeeds, so a failed save leaves
    // the picker as it was and returns "".
    try {
        m_library.saveTag(tag);
    } catch (const std::exception &e) {
        // The editor's context: the text was translated there before.
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("SongEditor", "שגיאה ביצירת התגית: "), e);
        return {};
    }
    m_tags->append(TagListModel::entryOf(tag));
    m_picked.append(tag.id);
    Q_EMIT pickedChanged();
    return tag.id;
}
