// Songs in and out as JSON: the exact bytes of an export, every rule of an
// import, and the two flows with their dialogs faked.

#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/ChordProWriter.h"
#include "exchange/ExchangeUi.h"
#include "exchange/SongExchange.h"
#include "state/library/SongImportExport.h"
#include "state/library/SongLibrary.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <csignal>
#include <vector>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Answers every dialog at once with what the test set up, and records the
// notices.
class FakeUi : public ExchangeUi
{
public:
    // Path handed to the save callback; leaving it unset answers like a cancelled save dialog.
    std::optional<QString> savePath;
    // Single file for the open dialog, used only when openFiles is not set.
    std::optional<OpenedFile> openFile;
    // Returned by isShown; false makes the flow behave as though its screen was left.
    bool shown = true;
    // Each notice recorded as "title|body", which lets tests compare one string per notice.
    QStringList notices;

    // Extensions the last dialog offered, kept as the single string the flow passed,
    // space-separated.
    QString offeredExtensions;

    // Answers synchronously, so the done callback runs before chooseSaveFile returns.
    void chooseSaveFile(const QString &, const QString &, const QString &extension,
                        std::function<void(std::optional<QString>)> done) override
    {
        offeredExtensions = extension;
        done(savePath);
    }
    void chooseOpenFiles(const QString &, const QString &extension,
                         std::function<void(std::optional<QList<OpenedFile>>)> done) override
    {
        offeredExtensions = extension;
        // openFiles wins over openFile. If neither is set, no list is given and the import sees a
        // cancelled choice.
        done(openFiles  ? openFiles
             : openFile ? std::optional<QList<OpenedFile>>(QList<OpenedFile>{*openFile})
                        : std::nullopt);
    }
    void showProgress(const QString &, const QString &text, int done, int total,
                      std::function<void()> cancel) override
    {
        // Recorded as "done/total text", for example "3/10 x.json".
        progress.append(u"%1/%2 %3"_s.arg(done).arg(total).arg(text));
        // Keeps the cancel callback of the latest progress so a test could call it; closeProgress
        // drops it.
        cancelProgress = std::move(cancel);
    }
    void closeProgress() override
    {
        progress.append(u"closed"_s);
        cancelProgress = nullptr;
    }
    std::optional<QList<OpenedFile>> openFiles;
    QStringList progress;
    std::function<void()> cancelProgress;
    void showNotice(const QString &title, const QString &body) override
    {
        notices.append(title + u'|' + body);
    }
    // Failures are kept apart from notices, which lets the export tests count them on their own.
    void reportFailure(const QString &message) override { failures.append(message); }
    QStringList failures;
    bool isShown() const override { return shown; }
};

// A song with one version whose text holds quotes, a newline and a "## " header, so an export has
// to escape all three. The update time carries 5 ms plus a Timestamp extra of 7, which exports as
// fractional seconds .005007.
Song song(const QString &id, const QString &title, const QStringList &tags = {})
{
    return Song(
        id,
        {
            .title = title,
            .artist = u"אריק"_s,
            .tags = tags,
            .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]שלום \"עולם\"\n## פזמון"_s}},
            .createdAt = Timestamp(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC), 0),
            .updatedAt = Timestamp(QDateTime(QDate(2024, 3, 2), QTime(8, 30, 0, 5), Qt::UTC), 7),
        });
}

// Sorted names, so the comparisons do not depend on the order the repository returns tags in.
QStringList tagNames(const TagRepository &tags)
{
    QStringList names;
    for (const auto &tag : tags.getAll())
        names.append(tag->name);
    names.sort();
    return names;
}

// Joins element texts into a JSON array, e.g. {"\"a\"", "3"} gives ["a",3] as UTF-8 bytes.
QByteArray array(const QStringList &elements)
{
    return (u"["_s + elements.join(u',') + u"]"_s).toUtf8();
}

} // namespace

class TestSongExchange : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    SongRepository songs;
    TagRepository tags;

private Q_SLOTS:
    void init()
    {
        // A fresh temporary folder per test, so every test starts with an empty store.
        dir = std::make_unique<QTemporaryDir>();
        // Open databases are closed before the folder changes, so later repository calls open the
        // new folder's files.
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
    }

    // Closes the databases before the temporary folder of this test is replaced and removed.
    void cleanup() { DatabaseManager::closeAll(); }

    // The flow as the library screen starts it, waited for to its end (the
    // run reads one file per turn of the event loop).
    static void importThroughFlow(FakeUi &ui, SongLibrary &library)
    {
        SongImportExport::importSongFiles(ui, library);
        // Polls with QTRY_VERIFY's timeout until the library has no QObject child left, which
        // these tests take as the end of the run.
        QTRY_VERIFY(!library.findChild<QObject *>());
    }

    // The whole file, byte for byte.
    void exportBytesExactly()
    {
        tags.save(Tag(u"t1"_s, u"רוק"_s));
        // Tag "t1" is known and exports by its name; "gone" matches no tag and is written out as
        // it stands.
        const auto bytes = SongExchange::exportBytes(
            {std::make_shared<Song>(song(u"s1"_s, u"שיר"_s, {u"t1"_s, u"gone"_s}))}, tags.getAll());
        // moc cannot read a raw string that spans lines: one line each.
        const QString expected =
            QStringList{
                u"["_s,
                u"  {"_s,
                u"    \"id\": \"s1\","_s,
                u"    \"title\": \"שיר\","_s,
                u"    \"artist\": \"אריק\","_s,
                u"    \"tags\": ["_s,
                u"      \"רוק\","_s,
                u"      \"gone\""_s,
                u"    ],"_s,
                u"    \"versions\": {"_s,
                u"      \"רגיל\": \"[Am]שלום \\\"עולם\\\"\\n## פזמון\""_s,
                u"    },"_s,
                u"    \"originalKey\": \"\","_s,
                u"    \"scrollSpeed\": 3.0,"_s,
                u"    \"versionKeys\": {},"_s,
                u"    \"createdAt\": \"2024-03-01T12:00:00.000Z\","_s,
                u"    \"updatedAt\": \"2024-03-02T08:30:00.005007Z\""_s,
                u"  }"_s,
                u"]"_s,
            }
                .join(u'\n');
        // Beyond the song's own fields, the export writes defaults: an empty originalKey,
        // scrollSpeed 3.0 and an empty versionKeys object.
        QCOMPARE(QString::fromUtf8(bytes), expected);
        // The file ends at the closing bracket, with no final newline.
        QVERIFY(!bytes.endsWith('\n'));
    }

    void importIntoAnEmptyLibrary()
    {
        // No tags are passed, so each tag entry is exported as the name it already holds; both
        // songs share one of them.
        const QByteArray file = SongExchange::exportBytes(
            {std::make_shared<Song>(song(u"s1"_s, u"א"_s, {u"רוק"_s, u"שקט"_s})),
             std::make_shared<Song>(song(u"s2"_s, u"ב"_s, {u"רוק"_s}))},
            {});
        // Tags named in the file but not in the library are created, one per distinct name: two
        // here, not three.
        const auto result = SongExchange::importBytes(file, songs, tags);
        QCOMPARE(result.imported, 2);
        QCOMPARE(result.skipped, 0);
        QCOMPARE(tagNames(tags), (QStringList{u"רוק"_s, u"שקט"_s}));
        // The stored songs carry the new tags' ids, in order.
        const auto s2 = songs.getById(u"s2"_s);
        QCOMPARE(s2->tags.size(), 1);
        // Both songs point at the same created tag id, so a shared name yields a single tag.
        QCOMPARE(s2->tags, QStringList{songs.getById(u"s1"_s)->tags.first()});
        // The file's date, as the store keeps it: an imported song is read
        // back from the box, whose dates hold milliseconds.
        QCOMPARE(s2->updatedAt.dateTime(),
                 QDateTime(QDate(2024, 3, 2), QTime(8, 30, 0, 5), Qt::UTC));
        // The Timestamp extra that exported as 7 comes back as 0 after the store round trip.
        QCOMPARE(s2->updatedAt.microsecond(), 0);
    }

    // Exported and imported into the same library: every song is known,
    // every tag name matches, nothing is added.
    void importOfOwnExportAddsNothing()
    {
        tags.save(Tag(u"t1"_s, u"רוק"_s));
        songs.save(song(u"s1"_s, u"א"_s, {u"t1"_s}));
        songs.save(song(u"s2"_s, u"ב"_s));
        // The export writes tag names; on import they match the existing tag by name, so no
        // duplicate tag is made.
        const QByteArray file = SongExchange::exportBytes(songs.getAll(), tags.getAll());
        const auto result = SongExchange::importBytes(file, songs, tags);
        // Both ids already exist, so both songs count as skipped rather than imported.
        QCOMPARE(result.imported, 0);
        QCOMPARE(result.skipped, 2);
        QCOMPARE(tags.getAll().size(), 1);
    }

    void knownSongIsSkippedButItsNewTagsStay()
    {
        songs.save(song(u"s1"_s, u"א"_s));
        const auto result = SongExchange::importBytes(
            SongExchange::exportBytes({std::make_shared<Song>(song(u"s1"_s, u"א"_s, {u"חדש"_s}))},
                                      {}),
            songs, tags);
        // The song is skipped, yet the tag named in its entry has already been created and stays.
        QCOMPARE(result.skipped, 1);
        QCOMPARE(tagNames(tags), QStringList{u"חדש"_s});
        // The stored song keeps its own, empty tag list; a skipped entry does not merge into it.
        QVERIFY(songs.getById(u"s1"_s)->tags.isEmpty());
    }

    void tagsMatchByIdThenByName()
    {
        // The file names one tag by its id, one by its name, and one that matches neither.
        tags.save(Tag(u"id-1"_s, u"רוק"_s));
        const auto result = SongExchange::importBytes(
            array({uR"({"id":"a","title":"x","tags":["id-1","רוק","missing"]})"_s}), songs, tags);
        QCOMPARE(result.imported, 1);
        const QStringList ids = songs.getById(u"a"_s)->tags;
        QCOMPARE(ids[0], u"id-1"_s);
        // A name that matches an existing tag resolves to that tag's id, so the same id appears
        // twice.
        QCOMPARE(ids[1], u"id-1"_s);
        // An unmatched entry becomes a new tag whose id differs from the text in the file, while
        // the text becomes its name.
        QVERIFY(ids[2] != u"missing"_s);
        // "missing" sorts first because Latin letters come before Hebrew ones in QString ordering.
        QCOMPARE(tagNames(tags), (QStringList{u"missing"_s, u"רוק"_s}));
    }

    void elementRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("imported");
        QTest::addColumn<int>("skipped");
        // An empty array is valid and counts nothing either way.
        QTest::newRow("empty array") << array({}) << 0 << 0;
        QTest::newRow("string and number")
            << array({u"\"song\""_s, u"3"_s, uR"({"id":"a","title":"x"})"_s}) << 1 << 2;
        QTest::newRow("same new id twice")
            << array({uR"({"id":"a","title":"x"})"_s, uR"({"id":"a","title":"y"})"_s}) << 2 << 0;
        QTest::newRow("missing title")
            << array({uR"({"id":"a"})"_s, uR"({"id":"b","title":"x"})"_s}) << 1 << 1;
        QTest::newRow("id too long to be a key")
            << array({u"{\"id\":\"%1\",\"title\":\"x\"}"_s.arg(QString(256, u'a')),
                      uR"({"id":"b","title":"y"})"_s})
            << 1 << 1;
        QTest::newRow("white space after the array")
            << QByteArray("[{\"id\":\"a\",\"title\":\"x\"}] \r\n\t\n") << 1 << 0;
        // A date that does not parse skips the song instead of failing the file.
        QTest::newRow("bad date") << array({uR"({"id":"a","title":"x","createdAt":"yesterday"})"_s})
                                  << 0 << 1;
    }

    void elementRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, imported);
        QFETCH(int, skipped);
        const auto result = SongExchange::importBytes(file, songs, tags);
        QCOMPARE(result.imported, imported);
        QCOMPARE(result.skipped, skipped);
    }

    // The import builds a file's elements one at a time instead of the
    // whole document; each must come out as the document reader makes it.
    void elementsAreBuiltAsTheDocumentReaderBuildsThem_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty list") << QByteArray("[]");
        // 18446744073709551615 is the largest unsigned 64-bit value, which the element builder has
        // to keep just as the document reader does.
        QTest::newRow("scalars") << QByteArray(R"([null, true, false, -3, 18446744073709551615,
                                                    2.5e3, "טקסט \u00e9"])");
        QTest::newRow("nested") << QByteArray(
            R"([{"a":{"b":[1,[2,{"c":[]}],{}],"d":"x"},"e":[[]]}, [[{"f":1}]], {}])");
        QTest::newRow("a later key replaces an earlier one in its place")
            << QByteArray(R"([{"id":"a","title":"x","id":"b","v":{"k":1,"k":[2]}}])");
        QTest::newRow("songs") << SongExchange::exportBytes(
            {std::make_shared<Song>(song(u"s1"_s, u"א"_s, {u"רוק"_s})),
             std::make_shared<Song>(song(u"s2"_s, u"ב"_s))},
            {});
    }

    void elementsAreBuiltAsTheDocumentReaderBuildsThem()
    {
        QFETCH(QByteArray, file);
        // The file is checked first, as the import does, before the two readers are compared.
        SongExchange::checkSongList(file);
        // nlohmann::ordered_json keeps keys in file order, which is what the element-by-element
        // build is compared against.
        const auto document = nlohmann::ordered_json::parse(file.constBegin(), file.constEnd());
        std::vector<nlohmann::ordered_json> elements;
        SongExchange::forEachElement(
            file, [&](const nlohmann::ordered_json &element) { elements.push_back(element); });
        // Same count first, then each element compared in turn; a mismatch prints the element's
        // dump.
        QCOMPARE(elements.size(), document.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            QVERIFY2(elements[i] == document[i], elements[i].dump().c_str());
    }

    void laterDuplicateIsTheOneStoredAndVersionsDefault()
    {
        SongExchange::importBytes(
            array({uR"({"id":"a","title":"x"})"_s, uR"({"id":"a","title":"y"})"_s}), songs, tags);
        const auto stored = songs.getById(u"a"_s);
        // The later of two elements with the same id is the one stored.
        QCOMPARE(stored->title, u"y"_s);
        // A song without versions gets one default version with empty text.
        QCOMPARE(stored->versions, (OrderedStringMap{{u"רגיל"_s, u""_s}}));
    }

    void invalidFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("object") << QByteArray(R"({"id":"a","title":"x"})");
        QTest::newRow("not JSON") << QByteArray("[{");
        // 0xC3 starts a two-byte UTF-8 sequence, and 0x28 cannot continue it.
        QTest::newRow("not UTF-8") << QByteArray("[\"\xC3\x28\"]");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text after the array") << QByteArray("[] x");
        // The JSON reader stops at a NUL as if the text ended there.
        QTest::newRow("NUL and more after the array")
            << QByteArray(R"([{"id":"a","title":"x"}])") + '\0' + QByteArray("[garbage");
        // A NUL cut short inside a string leaves it unterminated, so the file is refused.
        QTest::newRow("NUL inside a string")
            << QByteArray(R"([{"id":"a","title":"x)") + '\0' + QByteArray(R"("}])");
    }

    void invalidFilesChangeNothing()
    {
        QFETCH(QByteArray, file);
        // Each file here throws InvalidFile from importBytes rather than returning counts.
        QVERIFY_THROWS_EXCEPTION(SongExchange::InvalidFile,
                                 SongExchange::importBytes(file, songs, tags));
        // A refused file stores nothing at all, not even the elements before the fault.
        QVERIFY(songs.getAll().isEmpty());
    }

    // A file is refused by its size before it is read; a device without
    // one is refused once more than the bound has come.
    void readFileKeepsToItsBound_data()
    {
        QTest::addColumn<QString>("path"); // empty: a file of `size` bytes made here
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("read");
        // Size equal to the bound is allowed; one byte more is refused.
        QTest::newRow("at the bound") << QString() << qint64(1000) << qint64(1000) << true;
        QTest::newRow("a byte over") << QString() << qint64(1001) << qint64(1000) << false;
        QTest::newRow("over the real bound, unread")
            << QString() << SongExchange::kMaxFileBytes + 1 << SongExchange::kMaxFileBytes << false;
        // /dev/zero reports no size and never ends, so refusal comes only from counting the bytes
        // read.
        QTest::newRow("endless device") << u"/dev/zero"_s << qint64(0) << qint64(1000) << false;
        // A path that cannot be opened throws UnreadableFile, the same as an oversized file.
        QTest::newRow("missing") << u"/nonexistent/songs.json"_s << qint64(0) << qint64(1000)
                                 << false;
    }

    void readFileKeepsToItsBound()
    {
        QFETCH(QString, path);
        QFETCH(qint64, size);
        QFETCH(qint64, bound);
        QFETCH(bool, read);
        if (path.isEmpty()) {
            path = dir->filePath(u"songs.json"_s);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // resize writes no data, so even the kMaxFileBytes + 1 row is cheap to create.
            QVERIFY(f.resize(size)); // sparse: a large one costs no disk
        }
        if (read) {
            // An accepted file comes back whole: byte count equals the size made.
            QCOMPARE(SongExchange::readFile(path, bound).size(), size);
        } else {
            QVERIFY_THROWS_EXCEPTION(SongExchange::UnreadableFile,
                                     SongExchange::readFile(path, bound));
        }
    }

    void importFlowShowsTheResult()
    {
        FakeUi ui;
        ui.openFile =
            ExchangeUi::OpenedFile{u"x.json"_s, array({uR"({"id":"a","title":"x"})"_s, u"1"_s})};
        SongLibrary library;
        QSignalSpy reset(&library, &SongLibrary::songsReset);
        importThroughFlow(ui, library);
        // The library is reset once after the run, which is how its lists pick up the new song.
        QCOMPARE(reset.size(), 1);
        QVERIFY(library.song(u"a"_s));
        // The notice gives both counts in words, with one imported and one skipped.
        QCOMPARE(ui.notices,
                 QStringList{u"ייבוא הושלם|יובא שיר אחד.\nדולג שיר אחד (כפול או שגוי)."_s});
    }

    // A write the system refuses (here the file-size limit, a real EFBIG as
    // on a full disk) is not a bad song: the import stops, says how far it
    // got, and counts exactly the songs that are stored.
    void aRefusedWriteStopsTheImport()
    {
        QStringList elements;
        // 100 songs of about 2000 characters each add up to far more than the 64 KiB write limit
        // set below, so the store hits it partway through.
        for (int i = 0; i < 100; ++i) {
            elements.append(
                u"{\"id\":\"s%1\",\"title\":\"t\",\"versions\":{\"a\":\"%2\"}}"_s.arg(i).arg(
                    QString(2000, u'x')));
        }
        FakeUi ui;
        ui.openFile = ExchangeUi::OpenedFile{u"x.json"_s, array(elements)};
        SongLibrary library;

        // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with EFBIG instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tight = original;
        // Only the soft limit is lowered, so setrlimit with the saved values can restore it after
        // the run.
        tight.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        importThroughFlow(ui, library);
        // The limit is restored before the assertions, so a failed check cannot leave it in place.
        setrlimit(RLIMIT_FSIZE, &original);

        QCOMPARE(ui.notices.size(), 1);
        const QString notice = ui.notices.first();
        QVERIFY2(notice.startsWith(u"שגיאת ייבוא|הייבוא נעצר בשגיאת כתיבה: "_s),
                 qPrintable(notice));
        const qsizetype stored = songs.getAll().size();
        // Some songs were stored before the error and not all of them, which shows that the run
        // stopped partway.
        QVERIFY(stored > 1 && stored < 100);
        // The count in the notice must equal what the store holds, not the number of elements
        // tried.
        QVERIFY2(notice.endsWith(u"\nיובאו %1 שירים לפני השגיאה."_s.arg(stored)),
                 qPrintable(notice));
        QCOMPARE(library.songs().size(), stored); // the lists show what is stored

        // Reopening the databases from disk shows that the stored songs outlast the failed write.
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        QCOMPARE(songs.getAll().size(), stored);
    }

    void importFlowCancelledOrBroken()
    {
        FakeUi ui;
        SongLibrary library;
        QSignalSpy reset(&library, &SongLibrary::songsReset);
        // No file chosen: no reset and no notice, as when the user cancels.
        importThroughFlow(ui, library);
        QCOMPARE(reset.size(), 0);
        QVERIFY(ui.notices.isEmpty());

        // A JSON object is not a song list: one error notice, and the library is not reset.
        ui.openFile = ExchangeUi::OpenedFile{u"x.json"_s, QByteArray("{}")};
        importThroughFlow(ui, library);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(ui.notices.size(), 1);
        QCOMPARE(ui.notices.first(),
                 u"שגיאת ייבוא|קובץ JSON לא תקין: הקובץ אינו מכיל רשימת שירים"_s);

        // A screen that was left meanwhile shows nothing, but the import
        // still happens.
        ui.notices.clear();
        ui.shown = false;
        ui.openFile = ExchangeUi::OpenedFile{u"x.json"_s, array({uR"({"id":"b","title":"y"})"_s})};
        // The reset count goes from 0 to 1, since only this run imported anything.
        importThroughFlow(ui, library);
        QCOMPARE(reset.size(), 1);
        QVERIFY(library.song(u"b"_s));
        QVERIFY(ui.notices.isEmpty());
    }

    void importFlowReadsThePathWhenNoContentsCame()
    {
        const QString path = dir->filePath(u"songs.json"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(array({uR"({"id":"a","title":"x"})"_s}));
        f.close();
        FakeUi ui;
        // No bytes came with the choice, so the flow has to read the file at its path.
        ui.openFile = ExchangeUi::OpenedFile{path, std::nullopt};
        SongLibrary library;
        importThroughFlow(ui, library);
        QVERIFY(songs.getById(u"a"_s));
        QVERIFY(library.song(u"a"_s));
    }

    // The same flow reads other programs' files: the chooser offers them,
    // the file's kind picks the reader, and a file that is no song file
    // is refused as one.
    void importFlowReadsChordPro()
    {
        FakeUi ui;
        // {ns} starts a second song, so one file yields two songs.
        ui.openFile = ExchangeUi::OpenedFile{u"songs.cho"_s,
                                             u"{title: שיר}\n[Am]לה\n{ns}\n{t: Two}\nb"_s.toUtf8()};
        SongLibrary library;
        importThroughFlow(ui, library);
        // All five extensions listed below must be among those the open dialog offered.
        const QStringList offered = ui.offeredExtensions.split(u' ');
        for (const QString &extension : {u"json"_s, u"cho"_s, u"chopro"_s, u"pro"_s, u"txt"_s})
            QVERIFY2(offered.contains(extension), qPrintable(ui.offeredExtensions));
        QCOMPARE(ui.notices, QStringList{u"ייבוא הושלם|יובאו 2 שירים."_s});
        QCOMPARE(library.songs().size(), 2);

        ui.notices.clear();
        // The NUL comes after the six characters of "{t: x}", at index 6, which is the position
        // the notice reports.
        ui.openFile = ExchangeUi::OpenedFile{u"songs.cho"_s, QByteArray("{t: x}\0", 7)};
        importThroughFlow(ui, library);
        QCOMPARE(ui.notices.size(), 1);
        QCOMPARE(ui.notices.first(),
                 u"שגיאת ייבוא|קובץ שירים לא תקין: זה אינו קובץ טקסט: יש בו תו אפס (בתו 6)"_s);
        // The refused file adds nothing to the two songs already stored.
        QCOMPARE(songs.getAll().size(), 2);
    }

    // The kind of file is the one the user chose in the save dialog: its
    // name's extension.
    void exportFlowWritesChordProUnderAChordProName()
    {
        FakeUi ui;
        const auto one = std::make_shared<Song>(song(u"s1"_s, u"א"_s));
        ui.savePath = dir->filePath(u"out.cho"_s);
        std::optional<bool> written;
        // The done callback gets true only once the file has been written.
        SongImportExport::exportSongsToJson({one}, ui, [&](bool ok) { written = ok; });
        QCOMPARE(written, true);
        // Export offers exactly json and cho, in that order.
        QCOMPARE(ui.offeredExtensions, u"json cho"_s);
        QFile f(*ui.savePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The .cho name picks the ChordPro writer, so the file holds its bytes rather than JSON.
        QCOMPARE(f.readAll(), ChordProWriter::exportBytes({one}));
    }

    void exportFlow()
    {
        FakeUi ui;
        std::optional<bool> written;
        // Nothing to export: the callback gets false.
        SongImportExport::exportSongsToJson({}, ui, [&](bool ok) { written = ok; });
        QCOMPARE(written, false);

        const auto one = std::make_shared<Song>(song(u"s1"_s, u"א"_s));
        SongImportExport::exportSongsToJson({one}, ui, [&](bool ok) { written = ok; });
        // With no savePath the fake answers like a cancelled dialog, so nothing is written and no
        // failure is reported.
        QCOMPARE(written, false); // cancelled

        // A folder where the file should be: not written, and said so.
        ui.savePath = dir->path();
        // Writing to a folder path fails, and that failure goes through reportFailure, not the
        // callback alone.
        SongImportExport::exportSongsToJson({one}, ui, [&](bool ok) { written = ok; });
        QCOMPARE(written, false);
        QCOMPARE(ui.failures.size(), 1);
        QVERIFY(ui.failures.first().startsWith(u"שגיאה בייצוא: "_s));

        ui.savePath = dir->filePath(u"out.json"_s);
        SongImportExport::exportSongsToJson({one}, ui, [&](bool ok) { written = ok; });
        QCOMPARE(written, true);
        QFile f(*ui.savePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The JSON export here has no tags, so its bytes equal exportBytes with an empty tag list.
        QCOMPARE(f.readAll(), SongExchange::exportBytes({one}, {}));
    }
};

QTEST_GUILESS_MAIN(TestSongExchange)
#include "tst_song_exchange.moc"
