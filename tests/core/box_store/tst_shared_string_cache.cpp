// Short strings shared between the values that repeat them: whatever the
// cache holds, a string must come back exactly as decoding it gives it.

#include "data/box_store/SharedStringCache.h"
#include "data/box_store/ValueReader.h"

#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

class TestSharedStringCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textAsDecoded_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("Hebrew") << u"רגיל"_s.toUtf8();
        QTest::newRow("leading byte-order mark kept") << QByteArray("\xEF\xBB\xBF"
                                                                    "Am");
        QTest::newRow("nul inside") << QByteArray("a\0b", 3);
        QTest::newRow("four-byte character") << u"🎸"_s.toUtf8();
        QTest::newRow("longest cached") << QByteArray(SharedStringCache::kMaxBytes, 'x');
        QTest::newRow("one byte longer") << QByteArray(SharedStringCache::kMaxBytes + 1, 'x');
    }

    void textAsDecoded()
    {
        QFETCH(QByteArray, utf8);
        const QString expected = ValueReader::decodeCheckedUtf8(utf8);
        QCOMPARE(SharedStringCache::text(utf8), expected);
        // The second time from the cache, the same text.
        QCOMPARE(SharedStringCache::text(utf8), expected);
    }

    void repeatedStringIsShared()
    {
        const QString first = SharedStringCache::text("Am");
        QVERIFY(SharedStringCache::text("Am").isSharedWith(first));
    }

    // Far more strings than slots, so most share a slot with another: each
    // must still come back as its own text, however the slots were filled.
    void collidingStringsKeepTheirOwnTexts()
    {
        QList<QByteArray> names;
        for (int i = 0; i < 5000; ++i)
            names.append(u"אמן %1"_s.arg(i).toUtf8());
        for (int round = 0; round < 2; ++round) {
            for (const QByteArray &name : names)
                QCOMPARE(SharedStringCache::text(name), QString::fromUtf8(name));
        }
        // Of equal length and nearly equal bytes.
        QCOMPARE(SharedStringCache::text("ab"), u"ab"_s);
        QCOMPARE(SharedStringCache::text("ba"), u"ba"_s);
        QCOMPARE(SharedStringCache::text("ab"), u"ab"_s);
    }

    // Each thread has its own cache; strings from one are safe in another.
    void stringsCrossThreads()
    {
        QString fromOther;
        std::thread([&] { fromOther = SharedStringCache::text("רגיל"); }).join();
        QCOMPARE(fromOther, u"רגיל"_s);
        QCOMPARE(SharedStringCache::text("רגיל"), fromOther);
    }
};

QTEST_GUILESS_MAIN(TestSharedStringCache)
#include "tst_shared_string_cache.moc"
