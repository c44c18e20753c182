#include "SharedStringCache.h"

#include "ValueReader.h"

#include <QByteArray>
#include <QHashFunctions>

#include <array>

namespace {

struct Slot
{
    QByteArray utf8;
    QString text;
};

// 512 slots of two small strings each: about 40 KB per thread that reads.
constexpr size_t kSlots = 512;

} // namespace

QString SharedStringCache::text(QByteArrayView utf8)
{
    if (utf8.size() > kMaxBytes)
        return ValueReader::decodeCheckedUtf8(utf8);
    thread_local std::array<Slot, kSlots> slots;
    Slot &slot = slots[qHash(utf8) % kSlots];
    if (slot.utf8.size() == utf8.size() && !slot.utf8.isNull() && QByteArrayView(slot.utf8) == utf8)
        return slot.text;
    slot.utf8 = utf8.toByteArray();
    slot.text = ValueReader::decodeCheckedUtf8(utf8);
    return slot.text;
}
