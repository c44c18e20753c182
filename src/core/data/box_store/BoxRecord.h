#pragma once

#include "BoxKey.h"

#include <QMetaType>

#include <memory>
#include <optional>

class Box;

// The base of every record kept in a box. A stored record is one shared
// object: reading its key returns this same object every time, and changing
// it changes what later reads see, without writing anything until it is put
// again (save()).
//
// A record remembers the box and key it is stored under, so it belongs to at
// most one place: putting it into a second box, or under a second key, is
// refused. It forgets them when its entry is replaced or deleted.
class BoxRecord
{
public:
    BoxRecord() = default;
    // A copy is a new record: it is stored nowhere until it is put. This is
    // what lets records be values (copyWith) while the stored object keeps
    // its place; assigning into a stored record keeps that record's place.
    BoxRecord(const BoxRecord &) {}
    BoxRecord &operator=(const BoxRecord &) { return *this; }
    virtual ~BoxRecord();

    bool isInBox() const;
    std::optional<BoxKey> key() const { return m_key; }
    std::shared_ptr<Box> box() const { return m_box.lock(); }

    // Puts this record again under its key. Throws BoxError when it is
    // stored in no box or its box has been closed.
    void save();

private:
    friend class Box;
    std::weak_ptr<Box> m_box;
    std::optional<BoxKey> m_key;
};

using BoxRecordPtr = std::shared_ptr<BoxRecord>;
Q_DECLARE_METATYPE(BoxRecordPtr)
