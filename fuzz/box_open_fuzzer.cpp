// Opens a box from arbitrary bytes. Whatever a file holds (a torn append, a
// flipped bit, a restore of something that never was a box), opening must
// end in an open box or a BoxError: never a crash, a hang, a leak or a read
// past the bytes. An opened box must then take a write, a deletion and a
// compaction, and reopen with the keys it had.
//
// Build and run through scripts/fuzz.sh.

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/Crc32.h"
#include "data/box_store/RecordEncoding.h"
#include "data/box_store/RecordRegistry.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"
#include "data/records/RecordEncodings.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace {

// One folder for the whole process: making a fresh one per input would cost
// more than most inputs take to open. tmpfs where there is one, because the
// store syncs on close and on compaction, and a real disk makes every
// iteration wait for it.
QString g_dir;

void removeFolder()
{
    if (!g_dir.isEmpty())
        QDir(g_dir).removeRecursively();
}

QString makeFolder()
{
    QList<QString> bases;
    if (QFileInfo(u"/dev/shm"_s).isWritable())
        bases.append(u"/dev/shm"_s);
    bases.append(QDir::tempPath());
    for (const QString &base : bases) {
        QByteArray pattern = QFile::encodeName(base + u"/tunevault-fuzz-XXXXXX"_s);
        if (mkdtemp(pattern.data()))
            return QFile::decodeName(pattern);
    }
    std::fprintf(stderr, "box_open_fuzzer: cannot create a scratch folder\n");
    std::abort();
}

void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size))
               != static_cast<qint64>(size)) {
        std::fprintf(stderr, "box_open_fuzzer: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "box_open_fuzzer: %s\n", what);
    std::abort();
}

void exerciseStore(const uint8_t *data, size_t size)
{
    // Left over from the previous input only if that one crashed the
    // process, but a stale compaction copy would change what opening does.
    QFile::remove(g_dir + u"/fuzz.hivec"_s);
    writeFile(g_dir + u"/fuzz.hive"_s, data, size);

    BoxStore store;
    store.init(g_dir);
    store.setDiagnostics([](const QString &) {});
    // The application's own nine record encodings: a real data folder's
    // bodies are what the fuzzer should reach.
    RecordEncodings::registerAll(store);

    std::shared_ptr<Box> box;
    try {
        box = store.openBox(u"fuzz"_s);
    } catch (const BoxError &) {
        if (store.isBoxOpen(u"fuzz"_s))
            fail("a box that failed to open is listed as open");
        return;
    }

    // A repair moves bytes, it never drops or invents any: what is left in
    // the box file and what was kept aside add up to the input. The kept
    // files go, or thousands of inputs would fill the folder.
    qint64 kept = 0;
    const QDir dir(g_dir);
    for (const QString &name : dir.entryList({u"fuzz.damaged-*"_s}, QDir::Files)) {
        kept += QFileInfo(dir.filePath(name)).size();
        QFile::remove(dir.filePath(name));
    }
    if (QFileInfo(dir.filePath(u"fuzz.hive"_s)).size() + kept != static_cast<qint64>(size))
        fail("a repair lost or made up bytes");

    for (const BoxKey &key : box->keys()) {
        if (!box->get(key))
            fail("a listed key has no value");
    }
    const QVariantList values = box->values();
    if (values.size() != box->size())
        fail("values() and size() disagree");
    // A song's texts stay in the file's image until read: reading them now
    // must give what decoding the song's bytes at once gives.
    for (const QVariant &value : values) {
        if (value.metaType() != QMetaType::fromType<BoxRecordPtr>())
            continue;
        const auto song = std::dynamic_pointer_cast<const Song>(value.value<BoxRecordPtr>());
        if (!song)
            continue;
        QByteArray bytes;
        ValueWriter(bytes, store.registry()).writeValue(value);
        ValueReader eager(bytes, store.registry());
        const auto decoded =
            std::dynamic_pointer_cast<const Song>(eager.readValue().value<BoxRecordPtr>());
        if (!decoded || !(decoded->versions == song->versions)
            || decoded->versions.keys() != song->versions.keys())
            fail("a song's stored texts read back other than they decode");
    }

    const QList<BoxKey> keys = box->keys();
    QList<BoxKey> expected = keys;
    try {
        // Every value written again without being kept must read back from
        // its new frame as the same bytes.
        QList<QPair<BoxKey, QVariant>> again;
        for (const BoxKey &key : keys)
            again.append({key, *box->get(key)});
        box->putAll(again, Box::Keep::FrameOnly);
        for (const auto &[key, value] : again) {
            QByteArray written;
            QByteArray readBack;
            ValueWriter(written, store.registry()).writeValue(value);
            ValueWriter(readBack, store.registry()).writeValue(*box->get(key));
            if (written != readBack)
                fail("a value written without being kept read back otherwise");
        }
        box->put(u"fuzz"_s, QVariant::fromValue<BoxRecordPtr>(
                                std::make_shared<Tag>(u"f"_s, u"g"_s, u"#fff"_s)));
        if (!expected.contains(BoxKey(u"fuzz"_s)))
            expected.append(BoxKey(u"fuzz"_s));
        if (!keys.isEmpty()) {
            box->remove(keys.first());
            expected.removeOne(keys.first());
        }
        box->compact();
    } catch (const BoxError &) {
        // Only the disk can make these fail, and the disk is not under test.
        store.closeAll();
        return;
    }
    std::sort(expected.begin(), expected.end());
    if (box->keys() != expected)
        fail("the keys after a write and a deletion are not the ones expected");
    store.closeAll();

    // Compaction copies frames byte for byte; what it leaves must open to the
    // same keys.
    try {
        if (store.openBox(u"fuzz"_s)->keys() != expected)
            fail("a compacted box reopened with other keys");
    } catch (const BoxError &) {
        fail("a compacted box does not reopen");
    }
    store.closeAll();
}

void exerciseValueReader(const uint8_t *data, size_t size)
{
    static const RecordRegistry registry = [] {
        RecordRegistry r;
        RecordEncodings::registerAll(r);
        return r;
    }();
    ValueReader reader(QByteArrayView(data, static_cast<qsizetype>(size)), registry);
    try {
        while (reader.remaining() > 0)
            reader.readValue();
    } catch (const BoxError &) {
    }
}

// Rewrites the CRC of every frame whose length fits, so mutations reach what
// is behind the checksum instead of stopping at it. One mutation in eight is
// left as it is, so damaged checksums are still explored.
void fixChecksums(uint8_t *data, size_t size)
{
    size_t pos = 0;
    while (size - pos >= 8) {
        const quint32 length = qFromLittleEndian<quint32>(data + pos);
        if (length < 8 || length > size - pos)
            return;
        const quint32 crc =
            Crc32::of(QByteArrayView(data + pos, static_cast<qsizetype>(length - 4)));
        qToLittleEndian(crc, data + pos + length - 4);
        pos += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A repair is logged as a warning; thousands a second would
    // bury libFuzzer's own output.
    QLoggingCategory::setFilterRules(u"tunevault.*=false"_s);
    g_dir = makeFolder();
    std::atexit(removeFolder);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 != 0)
        fixChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    exerciseStore(data, size);
    exerciseValueReader(data, size);
    return 0;
}
