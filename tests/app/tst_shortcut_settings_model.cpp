// The shortcut screen's C++ side without the screen: the capture box's rule
// for which key presses become a combination, the rows following the map
// and the library (rebinding keeps the rows in place), and a store that
// refuses a write reported to the user with nothing changed.

#include "UserMessages.h"
#include "data/box_store/FileLock.h"
#include "data/database/DatabaseManager.h"
#include "data/records/CustomChord.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/ShortcutListModel.h"
#include "state/library/SongLibrary.h"
#include "state/shortcuts/ShortcutMap.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Id of the custom chord added to the library; its row's shortcut id is custom_chord_ followed by
// this id.
const QString kChord = u"4d000000-0000-4000-8000-0000000000c1"_s;
} // namespace

class TestShortcutSettingsModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Constructed in init after the data folder override, so it reads the temporary folder's
    // store.
    std::unique_ptr<SongLibrary> library;
    // Built on *library and destroyed before it in cleanup, since the map holds on to the library
    // it was given.
    std::unique_ptr<ShortcutMap> map;

    // Flattens each row to "section shortcutId keys", e.g. "shortcuts chord_4 Alt+4", so a row is
    // checked with one comparison.
    QStringList rows(const ShortcutListModel &model) const
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            out.append(index.data(ShortcutListModel::SectionRole).toString() + u" "_s
                       + index.data(ShortcutListModel::ShortcutIdRole).toString() + u" "_s
                       + index.data(ShortcutListModel::KeysRole).toString());
        }
        return out;
    }

private Q_SLOTS:
    // Each test gets a fresh temporary folder: closeAll comes before the override so that no box
    // stays open on the previous test's folder.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        library = std::make_unique<SongLibrary>();
        map = std::make_unique<ShortcutMap>(*library);
        map->load();
    }

    // The map goes before the library it refers to; closing all boxes leaves nothing open when the
    // next init switches folders.
    void cleanup()
    {
        map.reset();
        library.reset();
        DatabaseManager::closeAll();
    }

    // shown is what the box displays after the press: a press the box does not take leaves the
    // Ctrl+5 that start gave it, and Meta is dropped from Meta+A.
    void capture_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QString>("shown");

        const int none = Qt::NoModifier;
        QTest::newRow("Ctrl alone")
            << int(Qt::Key_Control) << int(Qt::ControlModifier) << false << u"Ctrl+5"_s;
        QTest::newRow("Shift alone")
            << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false << u"Ctrl+5"_s;
        QTest::newRow("Alt alone")
            << int(Qt::Key_Alt) << int(Qt::AltModifier) << false << u"Ctrl+5"_s;
        QTest::newRow("a repeat") << int(Qt::Key_A) << none << true << u"Ctrl+5"_s;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << false << u"Escape"_s;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << false << u"Enter"_s;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << false << u"Tab"_s;
        // The Windows key is a key here, never a modifier.
        QTest::newRow("the Windows key")
            << int(Qt::Key_Meta) << int(Qt::MetaModifier) << false << u"Meta Left"_s;
        QTest::newRow("Meta+A") << int(Qt::Key_A) << int(Qt::MetaModifier) << false << u"A"_s;
        QTest::newRow("Ctrl+Alt+Shift+F1")
            << int(Qt::Key_F1) << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)
            << false << u"Ctrl+Alt+Shift+F1"_s;
    }
    void capture()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        QFETCH(QString, shown);

        // A fresh box for each row, so no earlier capture or listening state carries over.
        ShortcutCapture box;
        box.start(u"chord_5"_s, u"אקורד 5"_s, u'5', true, false, false);
        box.setListening(true);
        // The last argument marks the event as an auto-repeat, which the box ignores.
        const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(),
                              repeat);
        const bool taken = box.handleKeyPress(press);
        QCOMPARE(box.shownKeys(), shown);
        // The press is reported as taken exactly when it produced a capture.
        QCOMPARE(taken, box.hasCapture());
        // Taking a combination ends listening; passing a key on does not.
        QCOMPARE(box.isListening(), !taken);
        if (taken) {
            QCOMPARE(box.captured()->id, u"chord_5"_s);
            QCOMPARE(box.captured()->label, u"אקורד 5"_s);
        }
    }

    void rowsFollowTheMapAndTheLibrary()
    {
        ShortcutListModel model(*map);
        // The map's nine built-in shortcuts, with no custom chords yet.
        QCOMPARE(model.rowCount(), 9);
        QVERIFY(!model.hasCustomChords());

        // A rebinding keeps the rows (and the list's place).
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // A false result is what a successful update gives here; the model must answer with
        // dataChanged and no reset.
        QVERIFY(!map->update({u"chord_4"_s, u"אקורד 4"_s, u'4', false, true}));
        QCOMPARE(resets.count(), 0);
        QVERIFY(changes.count() >= 1);
        QCOMPARE(rows(model).at(5), u"shortcuts chord_4 Alt+4"_s);

        QSignalSpy sections(&model, &ShortcutListModel::hasCustomChordsChanged);
        // A custom chord adds a section and one row at the end, with the unbound text as its keys.
        library->saveCustomChord(CustomChord(kChord, u"Am7"_s, 0));
        QVERIFY(model.hasCustomChords());
        QCOMPARE(sections.count(), 1);
        QCOMPARE(rows(model).constLast(),
                 u"customChords custom_chord_"_s + kChord + u" לא מוגדר"_s);
        QCOMPARE(model.rowCount(), 10);

        // Removing the chord takes the row and the section away again.
        library->removeCustomChord(kChord);
        QVERIFY(!model.hasCustomChords());
        QCOMPARE(model.rowCount(), 9);
    }

    void aClashIsSignalledWithTheOtherLabel()
    {
        ShortcutListModel model(*map);
        QSignalSpy clashes(&model, &ShortcutListModel::clashed);
        ShortcutCapture box;
        box.start(u"nudge_right"_s, u"הזז אקורד ימינה"_s, 0, false, false, false);
        // Ctrl+Left is already bound to another action, so saving must signal a clash naming that
        // action's label.
        box.handleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier));
        model.save(&box);
        QCOMPARE(clashes.count(), 1);
        QCOMPARE(clashes.first().first().toString(), u"הקיצור כבר בשימוש עבור: הזז אקורד שמאלה"_s);
        // The clash leaves nudge_right on its old binding.
        QCOMPARE(map->shortcut(u"nudge_right"_s)->displayString(), u"Ctrl+Arrow Right"_s);

        // Nothing captured: nothing saved, nothing said.
        box.start(u"chord_1"_s, u"אקורד 1"_s, u'1', true, false, false);
        model.save(&box);
        model.save(nullptr);
        QCOMPARE(clashes.count(), 1);
    }

    void aRefusedWriteIsReportedAndChangesNothing()
    {
        ShortcutListModel model(*map);
        ShortcutCapture box;
        box.start(u"chord_1"_s, u"אקורד 1"_s, u'1', true, false, false);
        box.handleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_9, Qt::AltModifier));

        // Another holder of the box's lock, as a second Tunevault would be.
        DatabaseManager::closeAll();
        FileLock lock(DatabaseManager::getDatabasePath() + u"/shortcuts.lock"_s);
        FileLock::Failure failure{};
        QString error;
        // The lock must be taken here, or the saves below would not meet a held lock.
        QVERIFY(lock.tryLock(&failure, &error));

        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);
        model.save(&box);
        // Resetting also writes, so both it and the save are refused and each is reported once.
        model.reset(u"chord_2"_s);
        QCOMPARE(reported.count(), 2);
        QVERIFY(reported.first().first().toString().startsWith(u"שגיאה בשמירת הקיצור: "_s));
        // chord_1 still shows Ctrl+1: neither refused write changed the map or the rows.
        QCOMPARE(rows(model).at(2), u"shortcuts chord_1 Ctrl+1"_s);
    }
};

QTEST_MAIN(TestShortcutSettingsModel)
#include "tst_shortcut_settings_model.moc"
