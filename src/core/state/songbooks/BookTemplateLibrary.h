#pragma once

#include "data/records/BookTemplate.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The songbook templates as the program holds them: read from the store on
// first use, the default template always among them (BookTemplateRepository).
// Every write reaches the store first (an exception changes nothing here),
// then the list is read again and templatesChanged is emitted.
class BookTemplateLibrary : public QObject
{
    Q_OBJECT

public:
    explicit BookTemplateLibrary(QObject *parent = nullptr);
    ~BookTemplateLibrary() override;

    // The default first, then the stored ones in key order. A store that
    // cannot be read leaves the built-in default alone and error() says why.
    const QList<std::shared_ptr<const BookTemplate>> &templates();
    // The template with this id, or null.
    std::shared_ptr<const BookTemplate> byId(const QString &id);
    QString error() const { return m_error; }

    // Stores the template under its id (a fresh id when it has none) and
    // returns the id. Throws the store's error.
    QString save(const BookTemplate &bookTemplate);
    // Removes the stored template; removing the default restores the
    // built-in one. Throws the store's error.
    void remove(const QString &id);

    // Reads the templates again (after a restore).
    void reload();

Q_SIGNALS:
    void templatesChanged();

private:
    void ensureLoaded();

    bool m_loaded = false;
    QList<std::shared_ptr<const BookTemplate>> m_templates;
    QString m_error;
};
