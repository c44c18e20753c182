#include "BookTemplate.h"

BookTemplate::BookTemplate(BookTemplateFields fields)
    : BookTemplateFields(std::move(fields))
{
}

BookTemplate BookTemplate::copyWith(const std::function<void(BookTemplateFields &)> &edit) const
{
    BookTemplateFields fields = *this;
    edit(fields);
    fields.id = id;
    return BookTemplate(std::move(fields));
}
