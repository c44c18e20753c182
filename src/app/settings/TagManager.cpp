#include "TagManager.h"

#include "TagValues.h"
#include "shell/UserMessages.h"
#include "state/AppState.h"
#include "state/tags/TagManagement.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace {
const QString kTagSaveFailed = u"שגיאה בשמירת התגית: "_s;
const QString kDeleteFailed = u"שגיאה במחיקת התגית: "_s;
} // namespace

TagManager::TagManager(QObject *parent)
    : QObject(parent)
    , m_library(AppState::instance().library())
{
    connect(&m_library, &SongLibrary::tagsChanged, this, &TagManager::tagsChanged);
    connect(&m_library, &SongLibrary::statusChanged, this, &TagManager::statusChanged);
    m_library.ensureLoaded();
}

QVariantList TagManager::tags() const
{
    return TagValues::ofAll(m_library.tags());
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
        UserMessages::instance()->reportFailure(kTagSaveFailed, e);
    }
    return true;
}

bool TagManager::edit(const QString &tagId, const QString &name, const QString &color)
{
    if (name.trimmed().isEmpty())
        return false;
    try {
        TagManagement::edit(m_library, tagId, name, color);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(kTagSaveFailed, e);
    }
    return true;
}

QString TagManager::deleteQuestion(const QString &tagId) const
{
    const auto tag = m_library.tag(tagId);
    return TagManagement::deleteQuestion(tag ? tag->name : QString(),
                                         TagManagement::songsCarrying(m_library, tagId));
}

void TagManager::remove(const QString &tagId)
{
    try {
        TagManagement::remove(m_library, tagId);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(kDeleteFailed, e);
    }
}
