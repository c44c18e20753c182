#pragma once

#include <optional>

// How every record's copyWith treats one field of its Changes: a value given
// replaces the field, an absent one keeps it. A field that may itself be
// empty (a tag's colour, say) can be set this way but never cleared.
template <class Field, class Value>
void applyChange(Field &field, const std::optional<Value> &change)
{
    if (change)
        field = *change;
}

// The same for changes that are not needed afterwards.
template <class Field, class Value>
void applyChange(Field &field, std::optional<Value> &&change)
{
    if (change)
        field = std::move(*change);
}
