#pragma once

#include "data/records/BookTemplate.h"

#include <QList>
#include <QString>

#include <memory>

// The songbook templates, in the box "book_templates" under their ids.
// Stateless, like every repository.
//
// One template is built in: defaultTemplate(), under the id "default". It is
// listed and found even when the box is empty, and a template the user saves
// under that id takes its place; removing that stored one brings the
// built-in one back.
class BookTemplateRepository
{
public:
    static QString defaultTemplateId();
    // A4 portrait, 2 cm margins, one column, no cover, a table of contents
    // and an alphabetical index, page numbers at the bottom centre, songs in
    // their first version as written. No sections: a book's songs are
    // chosen when it is made.
    static BookTemplate defaultTemplate();

    // The default template first (stored or built in), then the stored
    // ones in key order.
    QList<std::shared_ptr<const BookTemplate>> getAll() const;
    // Null when absent (the default is never absent); never throws.
    std::shared_ptr<const BookTemplate> getById(const QString &id) const;
    // The first template of getAll() whose name is `name`, or whose id is
    // when no name matches; null when none does.
    std::shared_ptr<const BookTemplate> findByName(const QString &name) const;
    void save(const BookTemplate &bookTemplate) const;
    void remove(const QString &id) const;
};
