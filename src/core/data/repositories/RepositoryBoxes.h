#pragma once

#include "data/box_store/BoxRecord.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Box;

// The boxes behind the repositories, each opened for its one record kind,
// and the small conversions between stored values and records that every
// repository needs.
class RepositoryBoxes
{
public:
    static std::shared_ptr<Box> songs();
    // Starts reading the songs box on another thread, for a caller with
    // other work to do before it needs the songs (the window being built);
    // `then` runs there with the box (see BoxStore::openBoxInBackground).
    static void openSongsInBackground(std::function<void(const std::shared_ptr<const Box> &)> then);
    static std::shared_ptr<Box> playlists();
    static std::shared_ptr<Box> tags();
    static std::shared_ptr<Box> customChords();
    static std::shared_ptr<Box> shortcuts();
    static std::shared_ptr<Box> bookTemplates();

    // Every value of the box that is a record of type R, in key order: the
    // box's own objects, which nobody can change.
    template <class R>
    static QList<std::shared_ptr<const R>> recordsOf(const QVariantList &values)
    {
        QList<std::shared_ptr<const R>> out;
        out.reserve(values.size());
        for (const QVariant &value : values) {
            if (auto record = std::dynamic_pointer_cast<const R>(value.value<BoxRecordPtr>()))
                out.append(std::move(record));
        }
        return out;
    }

    // A stored value of the box as a record of type R; null when it is
    // absent or something else.
    template <class R>
    static std::shared_ptr<const R> recordOf(const std::optional<QVariant> &value)
    {
        if (!value)
            return nullptr;
        return std::dynamic_pointer_cast<const R>(value->value<BoxRecordPtr>());
    }

    // A record as a box value: a copy of it, shared from now on.
    template <class R>
    static QVariant wrap(const R &record)
    {
        return QVariant::fromValue<BoxRecordPtr>(std::make_shared<R>(record));
    }
};
