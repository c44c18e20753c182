/*
 * Keeps the template list loaded lazily. templates() and byId() go through ensureLoaded(), which
 * reads the store only once, and save() and remove() write through a fresh BookTemplateRepository
 * before reload() reads the whole list again and emits templatesChanged. A failed read leaves a
 * one-item list holding the repository's default template, and error() keeps the exception text.
 */
#include "BookTemplateLibrary.h"

#include "data/records/RecordId.h"
#include "data/repositories/BookTemplateRepository.h"

#include <exception>

BookTemplateLibrary::BookTemplateLibrary(QObject *parent)
    : QObject(parent)
{
}

BookTemplateLibrary::~BookTemplateLibrary() = default;

void BookTemplateLibrary::ensureLoaded()
{
    if (!m_loaded)
        reload();
}

void BookTemplateLibrary::reload()
{
    // Set before the read, so a failing read is not retried on every templates() call; only an
    // explicit reload() tries again.
    m_loaded = true;
    try {
        m_templates = BookTemplateRepository().getAll();
        m_error.clear();
    } catch (const std::exception &e) {
        m_templates = {
            std::make_shared<const BookTemplate>(BookTemplateRepository::defaultTemplate())};
        m_error = QString::fromUtf8(e.what());
    }
    Q_EMIT templatesChanged();
}

const QList<std::shared_ptr<const BookTemplate>> &BookTemplateLibrary::templates()
{
    ensureLoaded();
    return m_templates;
}

std::shared_ptr<const BookTemplate> BookTemplateLibrary::byId(const QString &id)
{
    for (const auto &bookTemplate : templates()) {
        if (bookTemplate->id == id)
            return bookTemplate;
    }
    return nullptr;
}

QString BookTemplateLibrary::save(const BookTemplate &bookTemplate)
{
    // With no id, a copy gets a generated one, so the caller's template stays untouched and the
    // new id is what comes back. If the repository's save throws, reload() never runs and the list
    // stays as it was.
    if (bookTemplate.id.isEmpty()) {
        BookTemplate withId(bookTemplate);
        withId.id = RecordId::generate();
        BookTemplateRepository().save(withId);
        reload();
        return withId.id;
    }
    BookTemplateRepository().save(bookTemplate);
    reload();
    return bookTemplate.id;
}

void BookTemplateLibrary::remove(const QString &id)
{
    BookTemplateRepository().remove(id);
    reload();
}
