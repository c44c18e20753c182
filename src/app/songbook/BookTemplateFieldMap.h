#pragma once

#include "data/records/BookTemplate.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// A template's layout fields as the screen edits them: a flat map from a
// field's name to a plain value (text, number, boolean), the index options
// and the four margins included. The template's sections are not in it: a
// songbook takes its songs from the screen's choice, not from the template.
//
// Each key is a field name of BookTemplateFields or IndexOptions, except
// the margins ("marginLeft", "marginTop", "marginRight", "marginBottom"),
// and the optional image paths, which are "" for none.
class BookTemplateFieldMap
{
public:
    // Every key, in the order of the stored fields.
    static const QStringList &keys();

    static QVariantMap toMap(const BookTemplate &bookTemplate);

    // The template with one field replaced. A key it does not know, or a
    // value that does not convert to the field's type (a text where a number
    // belongs, a number that is not finite), gives nullopt: the screen's
    // controls only send what fits, so anything else is refused whole.
    // Numbers are brought into the range the layout can use (margins and
    // sizes are never negative, counts are whole and small) rather than
    // refused, so a field being typed never rejects a keystroke.
    static std::optional<BookTemplate> withField(const BookTemplate &bookTemplate,
                                                 const QString &key, const QVariant &value);
};
