/*
 * Backs the tag management screen with a TagListModel kept in step with the library's tags, the
 * palette, and create, edit and remove actions through TagManagement. Each store failure is
 * reported through UserMessages.
 */
#include "TagManager.h"

#include "UserMessages.h"
#include "state/AppState.h"
#include "state/tags/TagManagement.h"

#include <QCoreApplication>

#include <exception>

using namespace Qt::StringLiterals;

namespace {
// Looked up when used, so the texts follow the translator installed at start.
QString tagSaveFailedText()
{
    return QCoreApplication::translate("TagManager", "שגיאה בשמירת התגית: ");
}
QString tagDeleteFailedText()
{
    return QCoreApplication::translate("TagManager", "שגיאה במחיקת התגית: ");
}
} // namespace

TagManager::TagManager(QObject *parent)
    : QObject(parent)
    , m_library(AppState::instance().library())
    , m_tags(new TagListModel(this))
{
    // Run once now and again on every tagsChanged, so the model starts filled and follows each
    // change.
    const auto readTags = [this] {
        m_tags->setEntries(TagListModel::entriesOfAll(m_library.tags()));
    };
    connect(&m_library, &SongLibrary::tagsChanged, this, readTags);
    readTags();
    connect(&m_library, &SongLibrary::statusChanged, this, &TagManager::statusChanged);
    m_library.ensureLoaded();
}

QStringList TagManager::palette() const
{
    return TagManagement::palette();
}

bool TagManager::create(const QString &name, const QString &color)
{
    if (name.trimmed().isEmpty())
        return false;
    try {
        TagManagement::create(m_library, name, color);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(tagSaveFailedText(), e);
    }
    // True even when the store threw: the name was acceptable, and the failure has already been
    // reported.
    return true;
}

bool TagManager::edit(const QString &tagId, const QString &name, const QString &color)
{
    if (name.trimmed().isEmpty())
        return false;
    try {
        TagManagement::edit(m_library, tagId, name, color);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(tagSaveFailedText(), e);
    }
    return true;
}

QString TagManager::deleteQuestion(const QString &tagId) const
{
    const auto tag = m_library.tag(tagId);
    // An unknown id gives an empty name; the songs carrying the tag still go into the question.
    return TagManagement::deleteQuestion(tag ? tag->name : QString(),
                                         TagManagement::songsCarrying(m_library, tagId));
}

void TagManager::remove(const QString &tagId)
{
    try {
        TagManagement::remove(m_library, tagId);
    } catch (const std::exception &e) {
        // Deletion failures get their own message prefix, unlike create and edit.
        UserMessages::instance()->reportFailure(tagDeleteFailedText(), e);
    }
}
