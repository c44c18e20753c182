#include "SharedStringCache.h"

#include "ValueReader.h"

#include <QByteArray>

#include <array>
#include <cstring>

namespace {

struct SharedStringSlot
{
    QByteArray utf8;
    QString text;
};

// 512 slots of two small strings each: about 40 KB per thread that reads.
constexpr size_t kSharedStringSlots = 512;

// FNV-1a, eight bytes a step: these strings are short, and a slot's choice
// needs spreading, not resistance to crafted collisions (a collision only
// costs a decode).
size_t sharedStringSlotOf(QByteArrayView utf8)
{
    quint64 hash = 0xcbf29ce484222325ull ^ static_cast<quint64>(utf8.size());
    qsizetype i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, utf8.data() + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    for (; i < utf8.size(); ++i)
        hash = (hash ^ static_cast<quint8>(utf8[i])) * 0x100000001b3ull;
    return static_cast<size_t>(hash ^ (hash >> 29)) % kSharedStringSlots;
}

} // namespace

QString SharedStringCache::text(QByteArrayView utf8)
{
    if (utf8.size() > kMaxBytes)
        return ValueReader::decodeCheckedUtf8(utf8);
    thread_local std::array<SharedStringSlot, kSharedStringSlots> slots;
    SharedStringSlot &slot = slots[sharedStringSlotOf(utf8)];
    if (slot.utf8.size() == utf8.size() && !slot.utf8.isNull() && QByteArrayView(slot.utf8) == utf8)
        return slot.text;
    slot.utf8 = utf8.toByteArray();
    slot.text = ValueReader::decodeCheckedUtf8(utf8);
    return slot.text;
}
