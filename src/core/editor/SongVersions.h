#pragma once

#include "data/records/OrderedStringMap.h"

#include <QString>

#include <optional>

// The editor's changes to a song's list of versions. Each gives the whole new
// list to store, or nothing when the change is refused; a refused name is
// dropped without a word, because the dialog that asked for it has already
// closed. Key entries are never touched here: a new version has none, and a
// deleted or renamed version's entry stays under its old name.
class SongVersions
{
public:
    SongVersions() = delete;

    // `name` trimmed, added at the end with the text of `copyFrom` (when that
    // version exists) or empty. Refused when the trimmed name is empty or
    // already a version (names compare exactly).
    static std::optional<OrderedStringMap> add(const OrderedStringMap &versions,
                                               const QString &name,
                                               const std::optional<QString> &copyFrom);

    // The version `oldName` under `newName` trimmed, in the same place with
    // the same text. Refused when the new name is empty, is the old one, is
    // another version's, or `oldName` is not a version.
    static std::optional<OrderedStringMap> rename(const OrderedStringMap &versions,
                                                  const QString &oldName, const QString &newName);

    // Without `name`. Refused for the last remaining version or a name that
    // is not a version.
    static std::optional<OrderedStringMap> remove(const OrderedStringMap &versions,
                                                  const QString &name);
};
