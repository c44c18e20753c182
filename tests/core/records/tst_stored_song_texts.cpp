// A song's texts as opening a songs box leaves them: checked, but decoded
// only when first read, from the box file's image. Whatever the store does
// to its file in between (appends, compaction, closing, the file deleted),
// a text must read back exactly as it was written, and copies of a song
// must never see each other's changes.

#include "RecordsTestSupport.h"
#include "data/records/Song.h"

#include <QRegularExpression>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<const Song> songIn(BoxStore &store, const QString &id)
{
    return std::dynamic_pointer_cast<const Song>(
        store.openBox(u"songs"_s)->get(id)->value<BoxRecordPtr>());
}

void put(BoxStore &store, const Song &song)
{
    store.openBox(u"songs"_s)
        ->put(song.id, QVariant::fromValue<BoxRecordPtr>(std::make_shared<const Song>(song)));
}

Song songWithTexts(const QString &id, const OrderedStringMap &versions)
{
    return Song(id, {.title = u"t"_s, .versions = versions});
}

} // namespace

class TestStoredSongTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("chords and Hebrew") << u"[Am]שלום [G]עולם\n## פזמון\nla la"_s;
        QTest::newRow("leading byte-order mark") << u"\uFEFF[C]abc"_s;
        QTest::newRow("four-byte characters") << u"🎸 [D]x 🎵"_s;
        QTest::newRow("nul inside") << u"a"_s + QChar(0) + u"b"_s;
        QString longText;
        for (int i = 0; i < 500; ++i)
            longText += u"[Am]שורה %1 של השיר\n"_s.arg(i);
        QTest::newRow("long") << longText;
    }

    void textsReadBackAsWritten()
    {
        QFETCH(QString, text);
        RecordStoreFixture f;
        const OrderedStringMap versions{{u"רגיל"_s, text}, {u"קל"_s, text.left(7)}};
        put(*f.store, songWithTexts(u"s"_s, versions));
        f.reopenStore();
        const auto song = songIn(*f.store, u"s"_s);
        // The names are there without decoding a text.
        QCOMPARE(song->versions.keys(), (QStringList{u"רגיל"_s, u"קל"_s}));
        QVERIFY(song->versions.hasStoredValues());
        QCOMPARE(song->versions.value(u"רגיל"_s), text);
        QVERIFY(!song->versions.hasStoredValues());
        QCOMPARE(song->versions, versions);
    }

    // The file's image outlives everything the store does to the file.
    void textsOutliveCompactionClosingAndTheFile()
    {
        RecordStoreFixture f;
        const QString text = u"[Em]שיר שנשמר\n"_s.repeated(40);
        put(*f.store, songWithTexts(u"a"_s, {{u"v"_s, text}}));
        f.reopenStore();
        const auto song = songIn(*f.store, u"a"_s);
        QVERIFY(song->versions.hasStoredValues());

        auto box = f.store->openBox(u"songs"_s);
        for (int i = 0; i < 70; ++i)
            put(*f.store, songWithTexts(u"b"_s, {{u"v"_s, QString::number(i)}}));
        box->compact();
        QCOMPARE(box->obsoleteCount(), 0);
        f.store->closeAll();
        QVERIFY(QFile::remove(f.path(u"songs.hive"_s)));

        QVERIFY(song->versions.hasStoredValues());
        QCOMPARE(song->versions.value(u"v"_s), text);
    }

    // Another program cuts the file short while it is open. The texts not
    // yet read are gone from the disk with it; reading one must not end the
    // program (a bus error, on a mapped file), and the loss is said. Texts
    // read before, and every other song, are as they were.
    void fileCutShortUnderneathLosesOnlyItsUnreadTexts()
    {
        RecordStoreFixture f;
        const QString text = u"[Em]שיר שנשמר\n"_s.repeated(2000); // pages of it
        put(*f.store, songWithTexts(u"a"_s, {{u"v"_s, text}}));
        put(*f.store, songWithTexts(u"b"_s, {{u"v"_s, text}}));
        f.reopenStore();
        const auto read = songIn(*f.store, u"a"_s);
        const auto unread = songIn(*f.store, u"b"_s);
        QCOMPARE(read->versions.value(u"v"_s), text);
        QVERIFY(unread->versions.hasStoredValues());

        QFile file(f.path(u"songs.hive"_s));
        QVERIFY(file.resize(0));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"cut short by another program"_s));
        // Gone whole, never a part of it.
        QCOMPARE(unread->versions.value(u"v"_s), QString());
        QCOMPARE(read->versions.value(u"v"_s), text);
        QCOMPARE(unread->title, u"t"_s);
    }

    // A copy shares the stored texts; changing it decodes them first and
    // leaves the song it came from as it was.
    void changingACopyLeavesTheStoredSongAlone()
    {
        RecordStoreFixture f;
        put(*f.store, songWithTexts(u"s"_s, {{u"a"_s, u"one"_s}, {u"b"_s, u"two"_s}}));
        f.reopenStore();
        const auto song = songIn(*f.store, u"s"_s);
        OrderedStringMap changed = song->versions;
        changed.insert(u"a"_s, u"uno"_s);
        changed.remove(u"b"_s);
        QCOMPARE(changed, (OrderedStringMap{{u"a"_s, u"uno"_s}}));
        QCOMPARE(song->versions, (OrderedStringMap{{u"a"_s, u"one"_s}, {u"b"_s, u"two"_s}}));

        const Song edited = song->copyWith({.versions = OrderedStringMap{{u"c"_s, u"3"_s}}});
        QCOMPARE(edited.versions.keys(), QStringList{u"c"_s});
        QCOMPARE(song->versions.keys(), (QStringList{u"a"_s, u"b"_s}));
    }

    // A name stored twice keeps its first place and its last text, with
    // the texts kept as stored exactly as with texts decoded at once.
    void repeatedNamesAsWhenDecodedAtOnce()
    {
        const QByteArray body =
            Bytes()
                .u8(32)
                .u8(6)
                .u8(0)
                .string(u"s"_s)
                .u8(1)
                .string(u"t"_s)
                .u8(2)
                .string(u""_s)
                .u8(5)
                .string(u""_s)
                .u8(6)
                .dbl(3.0)
                .u8(4)
                .stringMap({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"a"_s, u"3"_s}})
                .bytes();
        const OrderedStringMap expected{{u"a"_s, u"3"_s}, {u"b"_s, u"2"_s}};
        QCOMPARE(ValueCodec().decodeRecord<Song>(body)->versions, expected);

        RecordStoreFixture f;
        f.write(u"songs.hive"_s, frame(u"s"_s, body));
        const auto song = songIn(*f.store, u"s"_s);
        QVERIFY(song->versions.hasStoredValues());
        QCOMPARE(song->versions, expected);
    }

    // Two threads reading one song's texts first at the same moment (a
    // songbook rendered in the background while the screen shows the song).
    void firstReadFromTwoThreads()
    {
        RecordStoreFixture f;
        const QString text = u"[G]אחת שתיים\n"_s.repeated(200);
        put(*f.store, songWithTexts(u"s"_s, {{u"v"_s, text}, {u"w"_s, u"x"_s}}));
        f.reopenStore();
        const auto song = songIn(*f.store, u"s"_s);
        QString seen[2];
        std::thread other([&] { seen[1] = song->versions.value(u"v"_s); });
        seen[0] = song->versions.value(u"v"_s);
        other.join();
        QCOMPARE(seen[0], text);
        QCOMPARE(seen[1], text);
    }
};

QTEST_GUILESS_MAIN(TestStoredSongTexts)
#include "tst_stored_song_texts.moc"
