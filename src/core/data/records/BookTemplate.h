#pragma once

#include "BookTemplateFields.h"
#include "data/box_store/BoxRecord.h"

#include <functional>

// A songbook template: how a songbook is laid out on pages for export, and
// its sections in book order. A stored record, like a song; the fields are
// BookTemplateFields'.
class BookTemplate : public BoxRecord, public BookTemplateFields
{
public:
    explicit BookTemplate(BookTemplateFields fields);

    // A copy changed by `edit`; the id is kept whatever `edit` does.
    // Sections are immutable and shared, so the copy's list is its own.
    BookTemplate copyWith(const std::function<void(BookTemplateFields &)> &edit) const;
};
