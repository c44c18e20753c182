// A box file over its life: opening, writing, the damage a crash or a bad
// disk leaves behind and its repair, compaction and its leftovers, failed
// writes. Damage is made on purpose, byte by byte.

#include "BoxTestSupport.h"
#include "ScratchMount.h"
#include "data/box_store/BoxFileReader.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxMap.h"
#include "data/box_store/BoxRepair.h"
#include "data/box_store/Crc32.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <map>
#include <mutex>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Three frames of known sizes, returned with the offsets where each ends.
QList<qint64> writeThreeFrames(StoreFixture &f)
{
    auto box = f.store->openBox(u"b"_s);
    QList<qint64> ends;
    box->put(u"one"_s, u"first"_s);
    ends.append(box->writeOffset());
    box->put(u"two"_s, QVariant::fromValue(QList<double>{1.0, 2.0}));
    ends.append(box->writeOffset());
    box->put(u"three"_s, u"שלישי"_s);
    ends.append(box->writeOffset());
    f.store->closeAll();
    return ends;
}

// The files where opening kept the bytes it cut out of box "b".
QStringList damagedFiles(const StoreFixture &f)
{
    return QDir(f.dir.path()).entryList({u"b.damaged-*"_s}, QDir::Files, QDir::Name);
}

// What the one repair so far kept aside.
QByteArray savedDamage(const StoreFixture &f)
{
    const QStringList files = damagedFiles(f);
    return files.size() == 1
             ? f.read(files.first())
             : QByteArray("<%1 files>").replace("%1", QByteArray::number(files.size()));
}

// A value as text to compare by: a test tag by its fields, anything else by
// its debug form (type and contents).
QString describedValue(const QVariant &value)
{
    if (const auto tag = std::dynamic_pointer_cast<const TestTag>(value.value<BoxRecordPtr>()))
        return u"tag %1 %2 %3"_s.arg(tag->id, tag->name, tag->color.value_or(u"-"_s));
    QString out;
    QDebug(&out) << value;
    return out;
}

QStringList keyStrings(const std::shared_ptr<Box> &box)
{
    QStringList out;
    for (const BoxKey &key : box->keys())
        out.append(key.toString());
    return out;
}

} // namespace

class TestBoxFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before any thread exists: the scratch mounts below stay private.
    void initTestCase() { ScratchMount::isolate(); }

    void emptyFileOpensAsEmptyBox()
    {
        StoreFixture f;
        f.write(u"b.hive"_s, {});
        auto box = f.store->openBox(u"b"_s);
        QCOMPARE(box->size(), 0);
        QVERIFY(f.diagnostics.isEmpty());
        QVERIFY(QFile::exists(f.path(u"b.lock"_s)));
        f.store->closeAll();
        QVERIFY(!QFile::exists(f.path(u"b.lock"_s)));
    }

    void valuesSurviveReopening()
    {
        StoreFixture f;
        writeThreeFrames(f);
        auto box = f.store->openBox(u"b"_s);
        QCOMPARE(box->get(u"one"_s)->toString(), u"first"_s);
        QCOMPARE(box->get(u"three"_s)->toString(), u"שלישי"_s);
        QVERIFY(!box->get(u"four"_s));
    }

    // A crash can stop an append anywhere. Cut the file at every byte: the
    // box opens with every frame that ended before the cut, says once that it
    // repaired, and the file ends at the last good frame.
    void tailCutAtEveryByte()
    {
        StoreFixture source;
        const QList<qint64> ends = writeThreeFrames(source);
        const QByteArray whole = source.read(u"b.hive"_s);
        QCOMPARE(whole.size(), ends.last());

        for (qint64 cut = 0; cut <= whole.size(); ++cut) {
            StoreFixture f;
            f.write(u"b.hive"_s, whole.left(cut));
            auto box = f.store->openBox(u"b"_s);
            qsizetype complete = 0;
            while (complete < ends.size() && ends[complete] <= cut)
                ++complete;
            const qint64 goodEnd = complete == 0 ? 0 : ends[complete - 1];
            QVERIFY2(box->size() == complete, qPrintable(u"cut at %1"_s.arg(cut)));
            QCOMPARE(box->writeOffset(), goodEnd);
            QCOMPARE(f.diagnostics,
                     cut == goodEnd ? QStringList() : QStringList{u"Recovering corrupted box."_s});
            QCOMPARE(QFileInfo(f.path(u"b.hive"_s)).size(), goodEnd);
            // The torn bytes are cut, but kept.
            QCOMPARE(damagedFiles(f).size(), cut == goodEnd ? 0 : 1);
            if (cut != goodEnd)
                QCOMPARE(savedDamage(f), whole.mid(goodEnd, cut - goodEnd));

            // And it keeps working: the next write lands after the good frames.
            box->put(u"after"_s, true);
            f.reopenStore();
            QCOMPARE(f.store->openBox(u"b"_s)->size(), complete + 1);
        }
    }

    // One flipped byte anywhere in the middle frame fails its checksum (or
    // its length): that frame is cut out and kept aside, and the frame behind
    // it is found again and kept. The recovery is reported once.
    void flippedByteLosesOnlyItsFrame()
    {
        StoreFixture source;
        const QList<qint64> ends = writeThreeFrames(source);
        const QByteArray whole = source.read(u"b.hive"_s);
        const QByteArray middle = whole.mid(ends[0], ends[1] - ends[0]);
        for (qint64 at = ends[0]; at < ends[1]; ++at) {
            StoreFixture f;
            QList<BoxRecovery> recoveries;
            f.store->setRecoveryObserver([&](const BoxRecovery &r) { recoveries.append(r); });
            QByteArray damaged = whole;
            damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
            f.write(u"b.hive"_s, damaged);
            auto box = f.store->openBox(u"b"_s);
            const QString row = u"flipped byte at %1"_s.arg(at);
            QVERIFY2(keyStrings(box) == (QStringList{u"one"_s, u"three"_s}), qPrintable(row));
            QCOMPARE(box->get(u"three"_s)->toString(), u"שלישי"_s);
            QCOMPARE(f.diagnostics, QStringList{u"Recovering corrupted box."_s});
            QCOMPARE(f.read(u"b.hive"_s), whole.left(ends[0]) + whole.mid(ends[1]));
            QCOMPARE(savedDamage(f), damaged.mid(ends[0], middle.size()));

            QCOMPARE(recoveries.size(), 1);
            QCOMPARE(recoveries[0].box, u"b"_s);
            QCOMPARE(recoveries[0].bytesCut, middle.size());
            QCOMPARE(recoveries[0].framesLost, 1);
            QVERIFY(!recoveries[0].tailOnly);
            QCOMPARE(recoveries[0].savedPath, f.path(damagedFiles(f).value(0)));

            // Frames keep their places in the rewritten file: a write after
            // the repair and a compaction read the right bytes.
            box->put(u"one"_s, u"again"_s);
            box->compact();
            f.reopenStore();
            auto again = f.store->openBox(u"b"_s);
            QCOMPARE(keyStrings(again), (QStringList{u"one"_s, u"three"_s}));
            QCOMPARE(again->get(u"one"_s)->toString(), u"again"_s);
            QCOMPARE(again->get(u"three"_s)->toString(), u"שלישי"_s);
            QCOMPARE(recoveries.size(), 1);
        }
    }

    // Damage that is not one flipped byte: what the scan for the next good
    // frame must get through, and what it must not take for a frame.
    void damagedStretchesAreCutOutAndKept_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("stretches");
        QTest::newRow("garbage between frames")
            << u"insert-garbage"_s << QStringList{u"one"_s, u"three"_s, u"two"_s} << 1;
        QTest::newRow("zeros between frames")
            << u"insert-zeros"_s << QStringList{u"one"_s, u"three"_s, u"two"_s} << 1;
        QTest::newRow("a plausible length with a wrong checksum")
            << u"insert-fake-frame"_s << QStringList{u"one"_s, u"three"_s, u"two"_s} << 1;
        QTest::newRow("first and last frame damaged")
            << u"flip-first-and-last"_s << QStringList{u"two"_s} << 2;
        QTest::newRow("first frame damaged, tail torn")
            << u"flip-first-cut-tail"_s << QStringList{u"two"_s} << 2;
        QTest::newRow("middle length set to zero")
            << u"zero-middle-length"_s << QStringList{u"one"_s, u"three"_s} << 1;
        QTest::newRow("middle length runs into the next frame")
            << u"grow-middle-length"_s << QStringList{u"one"_s, u"three"_s} << 1;
    }

    void damagedStretchesAreCutOutAndKept()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, keys);
        QFETCH(int, stretches);
        StoreFixture f;
        const QList<qint64> ends = writeThreeFrames(f);
        const QByteArray whole = f.read(u"b.hive"_s);
        const QByteArray one = whole.left(ends[0]);
        const QByteArray two = whole.mid(ends[0], ends[1] - ends[0]);
        const QByteArray three = whole.mid(ends[1]);
        const auto flipped = [](QByteArray frame, qsizetype at) {
            frame[at] = static_cast<char>(frame[at] ^ 0x10);
            return frame;
        };
        QByteArray garbage;
        for (int i = 0; i < 300; ++i)
            garbage.append(static_cast<char>(QRandomGenerator(7).bounded(256) + i));
        // Twenty bytes that claim to be a frame of 20 with a string key.
        QByteArray fake = QByteArray::fromHex("140000000103616263") + QByteArray(11, 'x');

        QByteArray file;
        QByteArray cut;
        if (damage == u"insert-garbage"_s) {
            file = one + garbage + three + two;
            cut = garbage;
        } else if (damage == u"insert-zeros"_s) {
            file = one + QByteArray(64, '\0') + three + two;
            cut = QByteArray(64, '\0');
        } else if (damage == u"insert-fake-frame"_s) {
            file = one + fake + three + two;
            cut = fake;
        } else if (damage == u"flip-first-and-last"_s) {
            file = flipped(one, 6) + two + flipped(three, 9);
            cut = flipped(one, 6) + flipped(three, 9);
        } else if (damage == u"flip-first-cut-tail"_s) {
            file = flipped(one, 6) + two + three.left(5);
            cut = flipped(one, 6) + three.left(5);
        } else if (damage == u"zero-middle-length"_s) {
            QByteArray broken = two;
            broken[0] = 0;
            file = one + broken + three;
            cut = broken;
        } else if (damage == u"grow-middle-length"_s) {
            QByteArray broken = two;
            broken[0] = static_cast<char>(broken[0] + 3);
            file = one + broken + three;
            cut = broken;
        }
        f.write(u"b.hive"_s, file);

        QList<BoxRecovery> recoveries;
        f.store->setRecoveryObserver([&](const BoxRecovery &r) { recoveries.append(r); });
        auto box = f.store->openBox(u"b"_s);
        keys.sort();
        QStringList found = keyStrings(box);
        found.sort();
        QCOMPARE(found, keys);
        QCOMPARE(savedDamage(f), cut);
        QCOMPARE(f.read(u"b.hive"_s).size(), file.size() - cut.size());
        QCOMPARE(recoveries.size(), 1);
        QCOMPARE(recoveries[0].bytesCut, cut.size());
        QVERIFY(recoveries[0].framesLost >= stretches);

        // The repaired file opens clean.
        f.reopenStore();
        f.diagnostics.clear();
        QCOMPARE(f.store->openBox(u"b"_s)->size(), keys.size());
        QVERIFY(f.diagnostics.isEmpty());
        QCOMPARE(damagedFiles(f).size(), 1);
    }

    // Megabytes of random bytes between good frames: all of it is cut, and
    // none of it comes back as a key.
    void randomGarbageIsNeverTakenForAFrame()
    {
        StoreFixture f;
        const QList<qint64> ends = writeThreeFrames(f);
        const QByteArray whole = f.read(u"b.hive"_s);
        QByteArray garbage(1 << 21, Qt::Uninitialized);
        QRandomGenerator random(20261214);
        random.fillRange(reinterpret_cast<quint32 *>(garbage.data()),
                         garbage.size() / qsizetype(sizeof(quint32)));
        f.write(u"b.hive"_s, whole.left(ends[1]) + garbage + whole.mid(ends[1]));
        auto box = f.store->openBox(u"b"_s);
        QCOMPARE(keyStrings(box), (QStringList{u"one"_s, u"three"_s, u"two"_s}));
        QCOMPARE(f.read(u"b.hive"_s), whole);
        QCOMPARE(savedDamage(f), garbage);
    }

    // The kept bytes never replace earlier ones: each repair has a file of
    // its own, even two in the same second.
    void keptBytesNeverOverwriteEarlierOnes()
    {
        StoreFixture f;
        const QDateTime when(QDate(2026, 12, 14), QTime(13, 45, 1));
        const QString first = BoxRepair::damagedBytesPath(f.dir.path(), u"songs"_s, when);
        QCOMPARE(first, f.path(u"songs.damaged-20261214-134501"_s));
        f.write(u"songs.damaged-20261214-134501"_s, "earlier");
        QCOMPARE(BoxRepair::damagedBytesPath(f.dir.path(), u"songs"_s, when),
                 f.path(u"songs.damaged-20261214-134501-2"_s));

        const QList<qint64> ends = writeThreeFrames(f);
        const QByteArray whole = f.read(u"b.hive"_s);
        for (int round = 0; round < 2; ++round) {
            f.reopenStore();
            f.write(u"b.hive"_s, whole + QByteArray::number(round));
            QCOMPARE(f.store->openBox(u"b"_s)->size(), 3);
        }
        const QStringList kept = damagedFiles(f);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(f.read(kept[0]) + f.read(kept[1]), QByteArray("01"));
        QCOMPARE(f.read(u"songs.damaged-20261214-134501"_s), QByteArray("earlier"));
    }

    // Opened on another thread, a box is the same box as one opened here:
    // its repairs are told when it is taken, it takes writes, and closing
    // waits for an opening under way and lets its lock go.
    void openedInTheBackground()
    {
        StoreFixture f;
        writeThreeFrames(f);
        f.write(u"b.hive"_s, f.read(u"b.hive"_s) + "xx");
        f.reopenStore();
        QList<QString> told;
        f.store->setRecoveryObserver([&](const BoxRecovery &r) { told.append(r.box); });
        f.store->openBoxInBackground(u"B"_s);
        f.store->openBoxInBackground(u"b"_s);
        QVERIFY(f.store->isBoxOpen(u"b"_s));
        QCOMPARE(told, QList<QString>{u"b"_s});
        const auto box = f.store->openBox(u"b"_s);
        QCOMPARE(keyStrings(box), (QStringList{u"one"_s, u"three"_s, u"two"_s}));
        QCOMPARE(box->get(u"three"_s)->toString(), u"שלישי"_s);
        box->put(u"four"_s, u"רביעי"_s);
        // Open already: nothing more happens.
        f.store->openBoxInBackground(u"b"_s);
        QCOMPARE(f.store->openBox(u"b"_s), box);

        f.store->closeAll();
        f.store->openBoxInBackground(u"b"_s);
        f.store->closeAll();
        f.reopenStore();
        QCOMPARE(f.store->openBox(u"b"_s)->get(u"four"_s)->toString(), u"רביעי"_s);
        QCOMPARE(told.size(), 1);
    }

    // The table a box builds from its frames, against a walk through them
    // in file order: a put adds or replaces, a deletion removes, and a
    // frame whose key was live before it makes one frame stale. Small
    // sequences by hand, then long random ones on both sides of the size
    // from which the sorting runs on two threads.
    void tableFromFramesAsAWalkWouldLeaveIt_data()
    {
        QTest::addColumn<QString>("ops"); // key letter, then + (put) or - (delete)
        QTest::addColumn<int>("random");  // frames of random ops instead
        QTest::newRow("put") << u"a+"_s << 0;
        QTest::newRow("delete of nothing") << u"a-"_s << 0;
        QTest::newRow("put, delete") << u"a+a-"_s << 0;
        QTest::newRow("delete of nothing, put") << u"a-a+"_s << 0;
        QTest::newRow("put, put, delete, put") << u"a+a+a-a+"_s << 0;
        QTest::newRow("keys interleaved") << u"b+a+b-a+c-b+"_s << 0;
        QTest::newRow("random, one thread") << QString() << 3000;
        QTest::newRow("random, two threads") << QString() << 20000;
    }

    void tableFromFramesAsAWalkWouldLeaveIt()
    {
        QFETCH(QString, ops);
        QFETCH(int, random);
        std::vector<BoxFrame> frames;
        QRandomGenerator rng(16);
        const auto add = [&frames](const BoxKey &key, bool put) {
            const auto at = static_cast<qint64>(frames.size());
            frames.push_back({key, put ? std::optional(QVariant(at)) : std::nullopt, at, 8});
        };
        for (qsizetype i = 0; i + 1 < ops.size(); i += 2)
            add(BoxKey(QString(ops[i])), ops[i + 1] == u'+');
        for (int i = 0; i < random; ++i) {
            const quint32 n = rng.bounded(500u);
            // Integer and string keys both, which sort integers first.
            add(n % 3 == 0 ? BoxKey(n) : BoxKey(u"k%1"_s.arg(n)), rng.bounded(4) != 0);
        }

        std::map<BoxKey, qint64> walked;
        int walkedStale = 0;
        for (const BoxFrame &frame : frames) {
            const auto it = walked.find(frame.key);
            if (it != walked.end()) {
                ++walkedStale;
                walked.erase(it);
            }
            if (!frame.isDeletion())
                walked.emplace(frame.key, frame.offset);
        }

        std::vector<std::pair<BoxKey, qint64>> settled;
        const int stale = BoxFileReader::settle(frames, [&settled](BoxFrame &live) {
            QCOMPARE(live.value->toLongLong(), live.offset);
            settled.emplace_back(live.key, live.offset);
        });
        QCOMPARE(stale, walkedStale);
        QCOMPARE(settled.size(), walked.size());
        QVERIFY(std::equal(settled.cbegin(), settled.cend(), walked.cbegin(),
                           [](const auto &a, const auto &b) {
                               return a.first == b.first && a.second == b.second;
                           }));
    }

    // Repairs made before anyone listened are handed over when someone
    // does, once; later ones as they happen.
    void recoveriesReachTheObserverOnce()
    {
        StoreFixture f;
        writeThreeFrames(f);
        f.write(u"b.hive"_s, f.read(u"b.hive"_s) + "xx");
        f.store->openBox(u"b"_s);
        QList<QString> told;
        f.store->setRecoveryObserver([&](const BoxRecovery &r) { told.append(r.box); });
        QCOMPARE(told, QList<QString>{u"b"_s});
        f.store->setRecoveryObserver([&](const BoxRecovery &r) { told.append(r.box); });
        QCOMPARE(told.size(), 1);
        f.write(u"c.hive"_s, "yyy");
        f.store->openBox(u"c"_s);
        QCOMPARE(told, (QList<QString>{u"b"_s, u"c"_s}));
    }

    void strayBytesAfterTheLastFrame_data()
    {
        QTest::addColumn<QByteArray>("stray");
        QTest::newRow("one") << QByteArray("\x01", 1);
        QTest::newRow("three") << QByteArray("\x00\x00\x00", 3);
        QTest::newRow("length too small") << QByteArray("\x07\x00\x00\x00", 4);
        QTest::newRow("length past the end") << QByteArray("\xFF\x00\x00\x00\x01", 5);
    }

    void strayBytesAfterTheLastFrame()
    {
        QFETCH(QByteArray, stray);
        StoreFixture f;
        const QList<qint64> ends = writeThreeFrames(f);
        const QByteArray whole = f.read(u"b.hive"_s);
        f.write(u"b.hive"_s, whole + stray);
        auto box = f.store->openBox(u"b"_s);
        QCOMPARE(box->size(), 3);
        QCOMPARE(f.diagnostics, QStringList{u"Recovering corrupted box."_s});
        QCOMPARE(f.read(u"b.hive"_s), whole);
    }

    // 61 puts of one key leave 60 obsolete frames: not yet more than 60, no
    // compaction. The 62nd makes 61 and compacts down to the one live frame.
    void compactionAfterSixtyOneObsoleteFrames()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        qint64 frameSize = 0;
        for (int i = 1; i <= 61; ++i) {
            box->put(u"k"_s, i);
            if (i == 1)
                frameSize = box->writeOffset();
        }
        QCOMPARE(box->obsoleteCount(), 60);
        QCOMPARE(QFileInfo(f.path(u"b.hive"_s)).size(), 61 * frameSize);

        box->put(u"k"_s, 62);
        QCOMPARE(box->obsoleteCount(), 0);
        QCOMPARE(QFileInfo(f.path(u"b.hive"_s)).size(), frameSize);
        QVERIFY(!QFile::exists(f.path(u"b.hivec"_s)));
        QCOMPARE(box->get(u"k"_s)->toInt(), 62);

        // The compacted file is a normal file to the next opening, and the
        // box keeps appending after compaction at the right offsets.
        box->put(u"other"_s, u"x"_s);
        f.reopenStore();
        auto again = f.store->openBox(u"b"_s);
        QCOMPARE(again->get(u"k"_s)->toInt(), 62);
        QCOMPARE(again->get(u"other"_s)->toString(), u"x"_s);
        QCOMPARE(again->obsoleteCount(), 0);
        QVERIFY(f.diagnostics.isEmpty());
    }

    void compactionKeepsLiveFramesByteForByte()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        for (int i = 0; i < 10; ++i)
            box->put(BoxKey(QString::number(i)), u"value %1"_s.arg(i));
        const QByteArray before = f.read(u"b.hive"_s);
        for (int i = 0; i < 5; ++i)
            box->remove(BoxKey(QString::number(i)));
        box->compact();
        // The last five frames of the original file, unchanged.
        const QByteArray after = f.read(u"b.hive"_s);
        QVERIFY(before.endsWith(after));
        QCOMPARE(box->size(), 5);
    }

    void leftoverCompactionFileBesideTheDataFileIsDeleted()
    {
        StoreFixture f;
        writeThreeFrames(f);
        f.write(u"b.hivec"_s, "half a compaction");
        auto box = f.store->openBox(u"b"_s);
        QCOMPARE(box->size(), 3);
        QVERIFY(!QFile::exists(f.path(u"b.hivec"_s)));
        QVERIFY(f.diagnostics.isEmpty());
    }

    void compactionFileAloneIsRestored()
    {
        StoreFixture f;
        writeThreeFrames(f);
        QVERIFY(QFile::rename(f.path(u"b.hive"_s), f.path(u"b.hivec"_s)));
        auto box = f.store->openBox(u"b"_s);
        QCOMPARE(box->size(), 3);
        QCOMPARE(f.diagnostics, QStringList{u"Restoring compacted file."_s});
        QVERIFY(QFile::exists(f.path(u"b.hive"_s)));
        QVERIFY(!QFile::exists(f.path(u"b.hivec"_s)));
    }

    void deletingAnAbsentKeyWritesNothing()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        box->put(u"a"_s, 1);
        const QByteArray before = f.read(u"b.hive"_s);
        box->remove(u"missing"_s);
        box->removeAll({u"missing"_s, u"also missing"_s});
        QCOMPARE(f.read(u"b.hive"_s), before);
        QCOMPARE(box->obsoleteCount(), 0);
    }

    void putAndDeleteInOneCall()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        box->putAll({{u"b"_s, 2}, {u"a"_s, 1}, {u"b"_s, 3}});
        QCOMPARE(box->get(u"b"_s)->toInt(), 3);
        QCOMPARE(box->obsoleteCount(), 1);
        f.reopenStore();
        box = f.store->openBox(u"b"_s);
        QCOMPARE(box->get(u"b"_s)->toInt(), 3);
        QCOMPARE(box->obsoleteCount(), 1);
    }

    void keysSortIntegersFirstThenUtf16()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        // U+FF21 sorts after U+00E9 by code unit, and "Z" before "a".
        box->putAll({{u"a"_s, 0},
                     {BoxKey(10u), 0},
                     {u"\uFF21"_s, 0},
                     {u"Z"_s, 0},
                     {BoxKey(2u), 0},
                     {u"\u00E9"_s, 0}});
        QCOMPARE(keyStrings(box),
                 (QStringList{u"2"_s, u"10"_s, u"Z"_s, u"a"_s, u"\u00E9"_s, u"\uFF21"_s}));
    }

    void boxNamesAreCaseInsensitive()
    {
        StoreFixture f;
        auto songs = f.store->openBox(u"Songs"_s);
        QCOMPARE(f.store->openBox(u"songs"_s), songs);
        QVERIFY(QFile::exists(f.path(u"songs.hive"_s)));
        try {
            f.store->openBox(u"SONGS"_s, u"Song"_s);
            QFAIL("reopened under another type");
        } catch (const BoxError &e) {
            QCOMPARE(e.message(), u"The box \"songs\" is already open and of type dynamic."_s);
        }
    }

    void closedBoxRefusesEverything()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        box->put(u"a"_s, 1);
        f.store->closeAll();
        QVERIFY(!f.store->isBoxOpen(u"b"_s));
        for (const auto &call : std::initializer_list<std::function<void()>>{
                 [&] { box->get(u"a"_s); }, [&] { box->put(u"a"_s, 2); },
                 [&] { box->remove(u"a"_s); }, [&] { box->compact(); }}) {
            try {
                call();
                QFAIL("a closed box answered");
            } catch (const BoxError &e) {
                QCOMPARE(e.message(), u"Box has already been closed."_s);
            }
        }
    }

    // A stored record is one shared const object: every read returns it, and
    // a new value put under its key is what later reads see, while whoever
    // holds the old one keeps it as it was.
    void recordsAreSharedValues()
    {
        StoreFixture f;
        auto tags = f.store->openBox(u"tags"_s, u"Tag"_s);
        const BoxRecordPtr rock = std::make_shared<TestTag>(u"t1"_s, u"רוק"_s, u"#FF0000"_s);
        tags->put(u"t1"_s, QVariant::fromValue(rock));
        const auto held = tags->get(u"t1"_s)->value<BoxRecordPtr>();
        QCOMPARE(held, rock);
        QCOMPARE(tags->get(u"t1"_s)->value<BoxRecordPtr>(), held);

        tags->put(u"t1"_s,
                  QVariant::fromValue<BoxRecordPtr>(std::make_shared<TestTag>(u"t1"_s, u"פופ"_s)));
        const auto heldTag = std::dynamic_pointer_cast<const TestTag>(held);
        QCOMPARE(heldTag->name, u"רוק"_s);
        QCOMPARE(heldTag->color, u"#FF0000"_s);

        f.reopenStore();
        auto back = std::dynamic_pointer_cast<const TestTag>(
            f.store->openBox(u"tags"_s, u"Tag"_s)->get(u"t1"_s)->value<BoxRecordPtr>());
        QVERIFY(back);
        QCOMPARE(back->name, u"פופ"_s);
        QVERIFY(!back->color);
    }

    // A value written without keeping it is read back from its frame: the
    // value that was written, the same object at every later read, at its
    // key's place among values(), and still so after a compaction moved its
    // frame and after the box is opened again.
    void valueNotKeptReadsBackFromItsFrame_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(u"שיר של ערב"_s);
        QTest::newRow("list of doubles") << QVariant::fromValue(QList<double>{1.5, -2.0});
        QTest::newRow("map in stored order")
            << QVariant::fromValue(BoxMap{{u"z"_s, qint64(1)}, {u"a"_s, u"x"_s}});
        QTest::newRow("record") << QVariant::fromValue<BoxRecordPtr>(
            std::make_shared<TestTag>(u"t1"_s, u"רוק"_s, u"#FF0000"_s));
    }

    void valueNotKeptReadsBackFromItsFrame()
    {
        QFETCH(QVariant, value);
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        box->put(u"a"_s, u"kept"_s);
        box->put(u"m"_s, value, Box::Keep::FrameOnly);
        box->putAll({{u"n"_s, value}, {u"z"_s, 7}}, Box::Keep::FrameOnly);
        QCOMPARE(box->size(), 4);
        QCOMPARE(describedValue(*box->get(u"m"_s)), describedValue(value));
        const QVariant first = *box->get(u"m"_s);
        QCOMPARE(box->get(u"m"_s)->value<BoxRecordPtr>(), first.value<BoxRecordPtr>());

        // "n" is first read after the compaction moved its frame.
        box->remove(u"a"_s);
        box->compact();
        QCOMPARE(box->obsoleteCount(), 0);
        QStringList values;
        for (const QVariant &v : box->values())
            values.append(describedValue(v));
        QCOMPARE(values, (QStringList{describedValue(value), describedValue(value),
                                      describedValue(qint64(7))}));

        box->put(u"z"_s, 8, Box::Keep::FrameOnly);
        f.reopenStore();
        auto again = f.store->openBox(u"b"_s);
        QCOMPARE(keyStrings(again), (QStringList{u"m"_s, u"n"_s, u"z"_s}));
        QCOMPARE(describedValue(*again->get(u"n"_s)), describedValue(value));
        QCOMPARE(again->get(u"z"_s)->toInt(), 8);
        QVERIFY(f.diagnostics.isEmpty());
    }

    // Another program changing the file in place under the box (which its
    // lock exists to prevent, but cannot forbid) must not make a read of a
    // value not kept hand out something else: the read fails, and says so.
    void valueNotKeptWhoseFrameChangedFailsToRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a byte of the text") << u"flip"_s;
        QTest::newRow("file cut short") << u"cut"_s;
        QTest::newRow("frame of another key") << u"other key"_s;
    }

    void valueNotKeptWhoseFrameChangedFailsToRead()
    {
        QFETCH(QString, change);
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        box->put(u"k1"_s, u"first"_s, Box::Keep::FrameOnly);
        const qint64 firstEnd = box->writeOffset();
        box->put(u"k2"_s, u"other"_s, Box::Keep::FrameOnly);
        QByteArray bytes = f.read(u"b.hive"_s);
        if (change == u"flip"_s)
            bytes[firstEnd - 6] = 'F';
        else if (change == u"cut"_s)
            bytes.truncate(firstEnd - 1);
        else
            bytes = bytes.mid(firstEnd) + bytes.left(firstEnd);
        {
            // In place: the same file, as another program would change it.
            QFile file(f.path(u"b.hive"_s));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(0));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        try {
            box->get(u"k1"_s);
            QFAIL("a changed frame was read");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"k1"_s), qPrintable(e.message()));
        }
        QVERIFY(box->contains(u"k1"_s));
    }

    // A write the system refuses (here: the file-size limit, a real EFBIG
    // from write()) leaves memory and file exactly as before the call.
    void failedWriteLeavesMemoryAndFileAsTheyWere()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        box->put(u"keep"_s, u"original"_s);
        const QByteArray before = f.read(u"b.hive"_s);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tight = original;
        tight.rlim_cur = static_cast<rlim_t>(before.size() + 100);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);

        const QString big(5000, u'x');
        bool threw = false;
        try {
            box->putAll({{u"keep"_s, big}, {u"new"_s, big}});
        } catch (const BoxError &) {
            threw = true;
        }
        setrlimit(RLIMIT_FSIZE, &original);

        QVERIFY(threw);
        QCOMPARE(box->get(u"keep"_s)->toString(), u"original"_s);
        QVERIFY(!box->contains(u"new"_s));
        QCOMPARE(box->obsoleteCount(), 0);
        QCOMPARE(f.read(u"b.hive"_s), before);

        // The box still works and the file is consistent.
        box->put(u"after"_s, 1);
        f.reopenStore();
        auto again = f.store->openBox(u"b"_s);
        QCOMPARE(again->size(), 2);
        QVERIFY(f.diagnostics.isEmpty());
    }

    // Large files are read by two threads. Whatever the damage, the result
    // must be the sequential walk's: the same frames, the same cut, the same
    // error, decided by file order and not by which thread got there first.
    void parallelReadAgreesWithTheSequentialWalk_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("none") << u"none"_s;
        QTest::newRow("flipped byte late") << u"flip-late"_s;
        QTest::newRow("flipped byte early") << u"flip-early"_s;
        QTest::newRow("undecodable late") << u"undecodable-late"_s;
        QTest::newRow("flip before undecodable") << u"flip-then-undecodable"_s;
        QTest::newRow("cut tail") << u"cut"_s;
    }

    void parallelReadAgreesWithTheSequentialWalk()
    {
        QFETCH(QString, damage);
        StoreFixture f;
        {
            auto box = f.store->openBox(u"big"_s);
            for (int i = 0; i < 600; ++i)
                box->put(BoxKey(QString::number(i)), QString(1000, QChar(u'\u05D0' + i % 27)));
            f.store->closeAll();
        }
        QByteArray file = f.read(u"big.hive"_s);
        QVERIFY(file.size() > (1 << 20));
        const qint64 frameSize = file.size() / 600;
        // An undecodable frame: key kind 2, checksum right.
        QByteArray bad = QByteArray::fromHex("0a0000000200");
        char crc[4];
        qToLittleEndian<quint32>(Crc32::of(bad), crc);
        bad.append(crc, 4);
        if (damage == u"flip-late"_s)
            file[file.size() - frameSize * 10] =
                static_cast<char>(file[file.size() - frameSize * 10] ^ 4);
        if (damage == u"flip-early"_s)
            file[frameSize * 3 + 20] = static_cast<char>(file[frameSize * 3 + 20] ^ 4);
        if (damage == u"undecodable-late"_s)
            file = file + bad + file.right(frameSize * 50);
        if (damage == u"flip-then-undecodable"_s) {
            file[frameSize * 200 + 30] = static_cast<char>(file[frameSize * 200 + 30] ^ 4);
            file = file + bad;
        }
        if (damage == u"cut"_s)
            file.chop(7);

        RecordRegistry registry;
        QList<BoxKey> sequentialKeys;
        std::vector<std::pair<qint64, qint64>> sequentialDamage;
        QString sequentialError;
        try {
            BoxFileReader reader(file, registry);
            while (auto frame = reader.next())
                sequentialKeys.append(frame->key);
            for (const DamagedRange &range : reader.damaged())
                sequentialDamage.emplace_back(range.begin, range.end);
        } catch (const BoxError &e) {
            sequentialError = e.message();
        }

        QString parallelError;
        try {
            const BoxFileReader::Result result = BoxFileReader::readAll(file, registry, 2);
            QList<BoxKey> keys;
            for (const BoxFrame &frame : result.frames)
                keys.append(frame.key);
            std::vector<std::pair<qint64, qint64>> damaged;
            for (const DamagedRange &range : result.damaged)
                damaged.emplace_back(range.begin, range.end);
            QVERIFY(sequentialError.isEmpty());
            QVERIFY(keys == sequentialKeys);
            QVERIFY(damaged == sequentialDamage);
            // A flipped byte or a torn tail costs its own frame only.
            QCOMPARE(keys.size(), damage == u"none"_s ? 600 : 599);
        } catch (const BoxError &e) {
            parallelError = e.message();
        }
        QCOMPARE(parallelError, sequentialError);
        // The walk goes on past a damaged frame, so it reaches the frame
        // that does not decode behind one too.
        QCOMPARE(!sequentialError.isEmpty(), damage.contains(u"undecodable"_s));
    }

    // A put whose frames are in the file has succeeded, whatever the
    // compaction after it does: the failure is logged, the box stays as it
    // was, and compaction is tried again only after as many changes again.
    void failedCompactionLeavesTheWriteStored()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        for (int i = 1; i <= 61; ++i)
            box->put(u"k"_s, i);
        const qint64 frameSize = box->writeOffset() / 61;
        // The compaction file's name is taken by a folder: it cannot be made.
        QVERIFY(QDir().mkdir(f.path(u"b.hivec"_s)));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"box b not compacted"_s));
        box->put(u"k"_s, 62);
        QCOMPARE(box->get(u"k"_s)->toInt(), 62);
        QCOMPARE(box->obsoleteCount(), 61);
        QCOMPARE(QFileInfo(f.path(u"b.hive"_s)).size(), 62 * frameSize);

        // No new attempt at each write: sixty more changes pass quietly.
        QTest::failOnWarning(QRegularExpression(u"not compacted"_s));
        for (int i = 63; i <= 121; ++i)
            box->put(u"k"_s, i);
        QCOMPARE(box->obsoleteCount(), 120);
        QVERIFY(QDir().rmdir(f.path(u"b.hivec"_s)));
        box->put(u"k"_s, 122);
        QCOMPARE(box->obsoleteCount(), 0);
        QCOMPARE(QFileInfo(f.path(u"b.hive"_s)).size(), frameSize);

        f.reopenStore();
        QCOMPARE(f.store->openBox(u"b"_s)->get(u"k"_s)->toInt(), 122);
        QVERIFY(f.diagnostics.isEmpty());
    }

    // The same on a disk that really is full: the copy fails part way (or
    // at its final flush), and no partial compaction file is left behind.
    void compactionOnAFullDisk()
    {
        ScratchMount disk(256 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(u"no small disk to fill: "_s + disk.error()));
        BoxStore store;
        store.init(disk.path());
        auto box = store.openBox(u"b"_s);
        // 160 KB of live values leave too little room for their copy.
        for (int i = 0; i < 20; ++i)
            box->put(BoxKey(QString::number(i)), QString(8000, QChar(u'a' + i)));
        for (int i = 1; i <= 61; ++i)
            box->put(u"small"_s, i);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"box b not compacted"_s));
        box->put(u"small"_s, 62);
        QVERIFY(!QFile::exists(disk.filePath(u"b.hivec"_s)));
        QCOMPARE(box->obsoleteCount(), 61);
        store.closeAll();

        BoxStore again;
        again.init(disk.path());
        auto reopened = again.openBox(u"b"_s);
        QCOMPARE(reopened->get(u"small"_s)->toInt(), 62);
        QCOMPARE(reopened->size(), 21);
    }

    // An append the disk has no room for fails with the system's reason,
    // and the part of it that did fit is cut off again: the next append
    // must not land behind half a frame.
    void appendOnAFullDisk()
    {
        ScratchMount disk(64 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(u"no small disk to fill: "_s + disk.error()));
        BoxStore store;
        store.init(disk.path());
        auto box = store.openBox(u"b"_s);
        box->put(u"a"_s, u"kept"_s);
        const qint64 before = QFileInfo(disk.filePath(u"b.hive"_s)).size();
        try {
            box->put(u"big"_s, QString(100000, u'x'));
            QFAIL("100 KB written to a 64 KB disk");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"No space left on device"_s), qPrintable(e.message()));
            QVERIFY(e.message().contains(u"\"b\""_s));
        }
        QCOMPARE(QFileInfo(disk.filePath(u"b.hive"_s)).size(), before);
        QVERIFY(!box->contains(u"big"_s));
        box->put(u"after"_s, 1);
        store.closeAll();

        BoxStore again;
        again.init(disk.path());
        QStringList diagnostics;
        again.setDiagnostics([&](const QString &line) { diagnostics.append(line); });
        QCOMPARE(again.openBox(u"b"_s)->size(), 2);
        QVERIFY(diagnostics.isEmpty());
    }

    // Damaged bytes that cannot be kept are not cut either: the box does not
    // open, says why, and the file stays as it was for another try.
    void damageThatCannotBeKeptIsLeftAlone()
    {
        ScratchMount disk(64 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(u"no small disk to fill: "_s + disk.error()));
        StoreFixture source;
        const QList<qint64> ends = writeThreeFrames(source);
        QByteArray damaged = source.read(u"b.hive"_s);
        damaged[ends[0] + 6] = static_cast<char>(damaged[ends[0] + 6] ^ 0x01);
        QFile hive(disk.filePath(u"b.hive"_s));
        QVERIFY(hive.open(QIODevice::WriteOnly));
        hive.write(damaged);
        hive.close();
        // Fill what is left of the disk.
        QFile filler(disk.filePath(u"filler"_s));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();

        BoxStore store;
        store.init(disk.path());
        store.setDiagnostics([](const QString &) {});
        try {
            store.openBox(u"b"_s);
            QFAIL("cut damaged bytes it could not keep");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"Cannot keep the damaged part of the box \"b\""_s),
                     qPrintable(e.message()));
        }
        QVERIFY(!store.isBoxOpen(u"b"_s));
        QVERIFY(hive.open(QIODevice::ReadOnly));
        QCOMPARE(hive.readAll(), damaged);
        QCOMPARE(QDir(disk.path()).entryList({u"b.damaged-*"_s}), QStringList());
    }

    // Windows will not rename over a file while any handle to it is open,
    // and the disk syncer holds one of its own: compaction must have it
    // closed before the rename, not merely asked for.
    void compactionRenamesOnlyOnceTheSyncerLetGo()
    {
        StoreFixture f;
        std::mutex mutex;
        QStringList events;
        const auto record = [&](const QString &event) {
            std::lock_guard lock(mutex);
            events.append(event);
        };
        f.store->syncer().setClosedObserver([&](int) { record(u"handle closed"_s); });
        f.store->setBeforeCompactionRename([&] { record(u"rename"_s); });
        auto box = f.store->openBox(u"b"_s);
        for (int i = 1; i <= 62; ++i)
            box->put(u"k"_s, i);
        QCOMPARE(box->obsoleteCount(), 0);
        f.store->closeAll();
        f.store->syncer().setClosedObserver({});
        std::lock_guard lock(mutex);
        QCOMPARE(events.mid(0, 2), (QStringList{u"handle closed"_s, u"rename"_s}));
    }

    void writesReachTheDiskThroughTheSyncer()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"b"_s);
        const quint64 before = f.store->syncer().syncCount();
        box->put(u"a"_s, 1);
        f.store->closeAll();
        QVERIFY(f.store->syncer().syncCount() > before);
    }
};

QTEST_GUILESS_MAIN(TestBoxFile)
#include "tst_box_file.moc"
