#include "SongVersions.h"

std::optional<OrderedStringMap> SongVersions::add(const OrderedStringMap &versions,
                                                  const QString &name,
                                                  const std::optional<QString> &copyFrom)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || versions.contains(trimmed))
        return std::nullopt;
    // A source deleted while the dialog was open gives an empty version
    // rather than no version at all.
    const QString text = copyFrom ? versions.value(*copyFrom) : QString();
    OrderedStringMap result = versions;
    result.insert(trimmed, text);
    return result;
}

std::optional<OrderedStringMap> SongVersions::rename(const OrderedStringMap &versions,
                                                     const QString &oldName, const QString &newName)
{
    const QString trimmed = newName.trimmed();
    if (trimmed.isEmpty() || trimmed == oldName || versions.contains(trimmed)
        || !versions.contains(oldName))
        return std::nullopt;
    OrderedStringMap result;
    for (const auto &[name, text] : versions)
        result.insert(name == oldName ? trimmed : name, text);
    return result;
}

std::optional<OrderedStringMap> SongVersions::remove(const OrderedStringMap &versions,
                                                     const QString &name)
{
    // The bin is disabled with one version; a song keeps at least one here.
    if (versions.size() < 2 || !versions.contains(name))
        return std::nullopt;
    OrderedStringMap result = versions;
    result.remove(name);
    return result;
}

OrderedStringMap SongVersions::keysAfterAdd(const OrderedStringMap &keys, const QString &name,
                                            const std::optional<QString> &copyFrom)
{
    OrderedStringMap result = keysAfterRemove(keys, name.trimmed());
    // A source without an entry of its own plays in the original key, and so
    // does its copy without one; an emptied entry is copied as it is.
    if (copyFrom && keys.contains(*copyFrom))
        result.insert(name.trimmed(), keys.value(*copyFrom));
    return result;
}

OrderedStringMap SongVersions::keysAfterRename(const OrderedStringMap &keys, const QString &oldName,
                                               const QString &newName)
{
    const QString trimmed = newName.trimmed();
    OrderedStringMap result;
    for (const auto &[name, key] : keys) {
        if (name == trimmed)
            continue;
        result.insert(name == oldName ? trimmed : name, key);
    }
    return result;
}

OrderedStringMap SongVersions::keysAfterRemove(const OrderedStringMap &keys, const QString &name)
{
    OrderedStringMap result = keys;
    result.remove(name);
    return result;
}
