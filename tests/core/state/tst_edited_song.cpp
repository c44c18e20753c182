// The editor's working copy against a real data folder: a change of one
// field stores the whole song with only that field and the time changed,
// updates made back to back keep each other's fields, a refused write
// changes nothing, and every opening reads the store afresh.

#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "state/AppState.h"
#include "state/editor/EditedSong.h"
#include "state/library/SongLibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// kMissing is never saved, so opening it finds no song.
const QString kSong = u"5a000000-0000-4000-8000-000000000001"_s;
const QString kMissing = u"5a000000-0000-4000-8000-000000000099"_s;
// kMade is stored as both created and updated time. kEdited is what the clock set in open returns,
// so the updatedAt written by an edit is known exactly.
const Timestamp kMade = Timestamp::fromMicrosecondsSinceEpoch(1'600'000'000'000'000);
const Timestamp kEdited = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
} // namespace

class TestEditedSong : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppState> state;

    // The clock is set on every call, including calls that hand back an already-held working copy.
    std::shared_ptr<EditedSong> open(const QString &id = kSong)
    {
        auto edited = state->editedSong(id);
        edited->setClock([] { return kEdited; });
        return edited;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        SongRepository().save(Song(kSong, {.title = u"שיר"_s,
                                           .artist = u"אמן"_s,
                                           .tags = QStringList{u"t1"_s},
                                           .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]שלום"_s},
                                                                        {u"קל"_s, u"[C]שלום"_s}},
                                           .originalKey = u"Am"_s,
                                           .versionKeys = OrderedStringMap{{u"קל"_s, u"C"_s}},
                                           .createdAt = kMade,
                                           .updatedAt = kMade}));
        // AppState is created after the song is saved, so its library's load reads it.
        state = std::make_unique<AppState>();
        state->library().load();
    }

    void cleanup()
    {
        state.reset();
        DatabaseManager::closeAll();
    }

    void aTitleChangeStoresOnlyTheTitleAndTheTime()
    {
        auto edited = open();
        QVERIFY(edited->isLoaded());
        const Song before = *edited->song();
        QSignalSpy changed(edited.get(), &EditedSong::songChanged);
        QSignalSpy listed(&state->library(), &SongLibrary::songChanged);

        // An empty title is accepted and stored as is.
        edited->updateField({.title = u""_s});
        // One signal from the working copy and one from the library, so both views learn of the
        // single change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(listed.count(), 1);
        const auto stored = SongRepository().getById(kSong);
        QCOMPARE(stored->title, u""_s);
        QCOMPARE(stored->updatedAt, kEdited);
        QCOMPARE(stored->artist, before.artist);
        QCOMPARE(stored->tags, before.tags);
        QCOMPARE(stored->versions, before.versions);
        QCOMPARE(stored->versionKeys, before.versionKeys);
        QCOMPARE(stored->originalKey, before.originalKey);
        QCOMPARE(stored->createdAt, kMade);
        QCOMPARE(edited->song()->title, u""_s);
        QCOMPARE(state->library().song(kSong)->title, u""_s);
    }

    // As transposition does: text and key, then the text field stores the
    // text again. The key of the first update stays.
    void backToBackUpdatesKeepEachOthersFields()
    {
        auto edited = open();
        OrderedStringMap versions = edited->song()->versions;
        versions.insert(u"רגיל"_s, u"[A#m]שלום"_s);
        OrderedStringMap keys = edited->song()->versionKeys;
        keys.insert(u"רגיל"_s, u"A#m"_s);
        // The first update sets a version's text and its key, and the second sets only the text.
        // The checks expect the key from the first update, and the other version's key, to survive
        // in memory and in the store.
        edited->updateField({.versions = versions, .versionKeys = keys});
        versions.insert(u"רגיל"_s, u"[A#m]שלום!"_s);
        edited->updateField({.versions = versions});

        for (const Song &song : {*edited->song(), *SongRepository().getById(kSong)}) {
            QCOMPARE(song.versions.value(u"רגיל"_s), u"[A#m]שלום!"_s);
            QCOMPARE(song.versionKeys.value(u"רגיל"_s), u"A#m"_s);
            QCOMPARE(song.versionKeys.value(u"קל"_s), u"C"_s);
            QCOMPARE(song.originalKey, u"Am"_s);
        }
    }

    void anUnknownIdStaysEmptyAndWritesNothing()
    {
        auto edited = open(kMissing);
        QVERIFY(!edited->isLoaded());
        edited->updateField({.title = u"x"_s});
        QVERIFY(!edited->isLoaded());
        QVERIFY(!SongRepository().getById(kMissing));
        // The failed update added nothing, and the library still counts only the one saved song.
        QCOMPARE(state->library().songCount(), 1);
    }

    void aRefusedWriteLeavesTheWorkingCopy()
    {
        auto edited = open();
        DatabaseManager::closeAll();
        // Reopening "songs" without its record type makes the next song write throw.
        DatabaseManager::openBox(u"songs"_s); // held as a box of another kind
        QSignalSpy changed(edited.get(), &EditedSong::songChanged);
        // The exception leaves updateField. The working copy and the library keep the old title,
        // and no change signal is sent.
        QVERIFY_THROWS_EXCEPTION(std::exception, edited->updateField({.title = u"x"_s}));
        QCOMPARE(edited->song()->title, u"שיר"_s);
        QCOMPARE(state->library().song(kSong)->title, u"שיר"_s);
        QCOMPARE(changed.count(), 0);
    }

    // One working copy per id while held; afterwards the store is read
    // again, so a change made elsewhere shows.
    void sharedWhileHeldAndReadAfreshAfter()
    {
        auto first = open();
        // While the test holds the working copy, asking again for the same id returns the same
        // object.
        QCOMPARE(state->editedSong(kSong), first);
        first.reset();
        state->library().saveSong(
            state->library().song(kSong)->copyWith({.tags = QStringList{u"t2"_s}}));
        // After the test dropped its pointer, this open reads the store again and sees the tag
        // saved through the library.
        auto again = open();
        QCOMPARE(again->song()->tags, QStringList{u"t2"_s});
    }
};

QTEST_GUILESS_MAIN(TestEditedSong)
#include "tst_edited_song.moc"
