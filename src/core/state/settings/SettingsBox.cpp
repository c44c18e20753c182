/*
 * Gives static access to the store's settings box: each call reuses the open box or opens it
 * through the database manager, then forwards one get, put or remove. Two helpers check stored
 * value types for the settings decoders.
 */
#include "SettingsBox.h"

#include "CoreLogging.h"
#include "data/box_store/Box.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseManager.h"

std::shared_ptr<Box> SettingsBox::open()
{
    BoxStore &store = DatabaseManager::store();
    // Reuses the open box; otherwise, as after all boxes were closed, it is opened again.
    if (store.isBoxOpen(kName))
        return store.box(kName);
    return DatabaseManager::openBox(kName);
}

std::optional<QVariant> SettingsBox::read(const QString &key)
{
    return open()->get(key);
}

void SettingsBox::write(const QString &key, const QVariant &value)
{
    open()->put(key, value);
}

void SettingsBox::remove(const QString &key)
{
    open()->remove(key);
}

std::optional<QStringList> SettingsBox::toStringList(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QStringList>())
        return value.toStringList();
    // A list of variants is accepted only if every element is a string; a single element of
    // another type rejects the whole list.
    if (value.metaType() != QMetaType::fromType<QVariantList>())
        return std::nullopt;
    QStringList out;
    for (const QVariant &item : value.toList()) {
        if (item.metaType() != QMetaType::fromType<QString>())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

bool SettingsBox::isDouble(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<double>();
}
