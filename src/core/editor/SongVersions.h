#pragma once

#include "data/records/OrderedStringMap.h"

#include <QString>

#include <optional>

// The editor's changes to a song's list of versions. Each gives the whole new
// list to store, or nothing when the change is refused; a refused name is
// dropped without a word, because the dialog that asked for it has already
// closed.
//
// A version's key entry (versionKeys) belongs to the version: it follows a
// new name, goes with a deleted version, and an entry left under a name by
// an older program is never handed to a version that takes that name.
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

    // The key entries after each of those changes (the change accepted):
    // for a new name, the entry of the version its text was copied from
    // (the same text is in the same key) and none for an empty one; the old
    // name's entry, in its place, under the new one; none for a deleted name.
    static OrderedStringMap keysAfterAdd(const OrderedStringMap &keys, const QString &name,
                                         const std::optional<QString> &copyFrom);
    static OrderedStringMap keysAfterRename(const OrderedStringMap &keys, const QString &oldName,
                                            const QString &newName);
    static OrderedStringMap keysAfterRemove(const OrderedStringMap &keys, const QString &name);
};
