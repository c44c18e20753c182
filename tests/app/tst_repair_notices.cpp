// Repairs of damaged box files reach the user through the one message
// path, each once, including those made before anyone listened.

#include "UserMessages.h"
#include "data/box_store/BoxStore.h"
#include "shell/RepairNotices.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Creates or truncates the file and writes the bytes; a failed open is recorded as a test failure,
// though QVERIFY returns only from this helper, not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestRepairNotices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachRepairIsToldOnceWithWhereTheBytesAre()
    {
        QTemporaryDir dir;
        {
            // The first store lives in its own block so it is gone before the bytes on disk are
            // read and edited below.
            BoxStore store;
            store.init(dir.path());
            auto box = store.openBox(u"songs"_s);
            box->put(u"a"_s, u"first"_s);
            box->put(u"b"_s, u"second"_s);
            store.closeAll();
        }
        QFile file(dir.filePath(u"songs.hive"_s));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Flipping one bit of the ninth byte damages one record; the reopened box below must keep
        // the other, so its size is 1.
        bytes[8] = static_cast<char>(bytes[8] ^ 0x40); // inside the first frame
        file.seek(0);
        file.write(bytes);
        file.close();
        writeFile(dir.filePath(u"tags.hive"_s), "torn");

        // The spy exists before the store opens anything, so a report sent during the repair
        // itself would be counted; the zero after openBox shows repairs wait until watch is
        // called.
        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);
        BoxStore store;
        store.init(dir.path());
        store.setDiagnostics([](const QString &) {});
        QCOMPARE(store.openBox(u"songs"_s)->size(), 1);
        QCOMPARE(reported.size(), 0); // nobody to tell yet

        RepairNotices::watch(store);
        QCOMPARE(reported.size(), 1);
        const QString songs = reported.at(0).at(0).toString();
        // Exactly one copy of the damaged bytes is kept beside the box, named after it, and the
        // message must give its path in native form.
        const QStringList kept = QDir(dir.path()).entryList({u"songs.damaged-*"_s});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(songs.contains(u"\"songs\""_s), qPrintable(songs));
        QVERIFY(songs.contains(QDir::toNativeSeparators(dir.filePath(kept.first()))));
        QVERIFY2(songs.contains(u"רשומה פגומה אחת"_s), qPrintable(songs));

        store.openBox(u"tags"_s);
        QCOMPARE(reported.size(), 2);
        QVERIFY(reported.at(1).at(0).toString().contains(u"נקטע"_s));

        // A repaired file opens clean: nothing more to tell.
        store.closeAll();
        store.openBox(u"songs"_s);
        store.openBox(u"tags"_s);
        QCOMPARE(reported.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRepairNotices)
#include "tst_repair_notices.moc"
