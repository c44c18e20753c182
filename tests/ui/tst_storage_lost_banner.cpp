// The data folder renamed under the running program, in the real frame: the
// bar that says changes are no longer saved appears over every screen, and
// its button saves the songs changed since into a song file through the
// app's file chooser. A program of its own: the lost storage lasts for the
// rest of the run.

#include "FrameHarness.h"
#include "UserMessages.h"
#include "data/database/DatabaseManager.h"
#include "data/records/Song.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStorageLostBanner : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    QTemporaryDir files;

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY(files.isValid());
        frame.start();
    }

    // Every warning fails but the store's own line saying it stopped.
    void init() { QTest::failOnWarning(QRegularExpression(u"^(?!.*Tunevault stopped writing)"_s)); }

    void theBarTellsAndSavesTheUnsavedSongsElsewhere()
    {
        SongLibrary &library = AppState::instance().library();
        library.saveSong(Song(u"a"_s, {.title = u"שמור"_s}));
        QQuickItem *banner = frame.findItem(u"storageLostBanner"_s);
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());

        const QString data = DatabaseManager::dataFolder();
        const QString moved = files.filePath(u"moved"_s);
        QVERIFY(QDir().rename(data, moved));
        const auto putBack = qScopeGuard([&] { QDir().rename(moved, data); });

        library.saveSong(Song(u"a"_s, {.title = u"נערך אחרי"_s}));
        library.saveSong(Song(u"b"_s, {.title = u"חדש אחרי"_s}));

        QTRY_VERIFY(banner->isVisible());
        QVERIFY(banner->height() > 0);
        QCOMPARE(FrameHarness::findIn(banner, u"storageLostMessage"_s)->property("text").toString(),
                 u"תיקיית הנתונים הוסרה או הועברה, ושינויים כבר אינם נשמרים. 2 שירים שונו מאז "
                 "ונשמרו רק בזיכרון: שמור אותם בקובץ."_s);
        // The screen is below the bar, not under it.
        QQuickItem *screen = frame.currentScreen();
        QVERIFY(screen->mapToScene(QPointF(0, 0)).y() >= banner->height());

        QSignalSpy messages(UserMessages::instance(), &UserMessages::reported);
        frame.click(FrameHarness::findIn(banner, u"saveUnsavedSongsButton"_s));
        QObject *chooser = banner->findChild<QObject *>(u"fileChooser"_s);
        QVERIFY(chooser);
        QTRY_VERIFY(chooser->property("opened").toBool());
        const QString target = files.filePath(u"unsaved.json"_s);
        QQuickItem *nameField = FrameHarness::findIn(chooser, u"nameField"_s);
        QVERIFY(nameField);
        nameField->setProperty("text", target);
        nameField->forceActiveFocus();
        QTest::keyClick(frame.window(), Qt::Key_Return);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), u"2 שירים שלא נשמרו נכתבו לקובץ"_s);

        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray json = written.readAll();
        QVERIFY(json.contains(u"נערך אחרי"_s.toUtf8()));
        QVERIFY(json.contains(u"חדש אחרי"_s.toUtf8()));
        QVERIFY(!json.contains(u"\"שמור\""_s.toUtf8()));
    }
};

QTEST_MAIN(TestStorageLostBanner)
#include "tst_storage_lost_banner.moc"
