// Song files opened with Tunevault from outside (the desktop, the command
// line, a later start), in the real frame: the library asks about them and
// imports them with the import's own reader and summary; a no imports
// nothing; from another screen the library comes forward first. Also the
// settings' about line, which names the build's version.

#include "FrameHarness.h"
#include "app_info/AppInfo.h"
#include "data/repositories/SongRepository.h"
#include "library/OpenedFiles.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestOpenedFiles : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    QTemporaryDir files;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(bytes);
        return path;
    }

    // The shown library's: a library left behind by going home may still be
    // on its way out.
    QObject *offerDialog() const
    {
        QQuickItem *screen = frame.currentScreen();
        return screen ? screen->findChild<QObject *>(u"openedFilesDialog"_s) : nullptr;
    }
    QObject *noticeDialog() const
    {
        QQuickItem *screen = frame.currentScreen();
        return screen ? screen->findChild<QObject *>(u"noticeDialog"_s) : nullptr;
    }

    void answerOffer(const QString &button)
    {
        frame.waitUntilSettled();
        QPointer<QObject> dialog = offerDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        frame.click(FrameHarness::findIn(dialog->property("footer").value<QObject *>(), button));
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    QStringList storedTitles() const
    {
        QStringList titles;
        for (const auto &song : SongRepository().getAll())
            titles.append(song->title);
        titles.sort();
        return titles;
    }

    void emptyLibrary()
    {
        SongRepository songs;
        for (const auto &song : songs.getAll())
            songs.remove(song->id);
        AppState::instance().library().load();
        QTRY_COMPARE(AppState::instance().library().status(), SongLibrary::Status::Ready);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY(files.isValid());
        frame.start();
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        emptyLibrary();
    }

    void cleanup()
    {
        OpenedFiles::instance()->take();
        frame.reset();
    }

    // Two files of two kinds: one question naming both, then the import's
    // own summary with the counts of both together.
    void confirmedFilesAreImported()
    {
        const QString cho = writeFile(
            u"river.cho"_s, "{title: River Road}\n{artist: Band}\n[Am]Down the [G]road\n");
        const QString sheet = writeFile(u"hills.txt"_s, "Title: Hills\n\nAm      G\nעל הגבעות\n");

        OpenedFiles::instance()->offer({cho, sheet});

        QObject *dialog = offerDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), u"ייבוא שירים"_s);
        const QString message = dialog->property("message").toString();
        QVERIFY2(message.contains(u"river.cho"_s) && message.contains(u"hills.txt"_s),
                 qPrintable(message));
        // Asked, not yet done.
        QCOMPARE(storedTitles(), QStringList());
        QCOMPARE(OpenedFiles::instance()->files(), QStringList());

        answerOffer(u"confirmButton"_s);

        QTRY_VERIFY(noticeDialog()->property("opened").toBool());
        QCOMPARE(noticeDialog()->property("title").toString(), u"ייבוא הושלם"_s);
        QCOMPARE(noticeDialog()->property("message").toString(), u"יובאו 2 שירים מ-2 קבצים."_s);
        QCOMPARE(storedTitles(), QStringList({u"Hills"_s, u"River Road"_s}));
    }

    void declinedFilesAreNotImported()
    {
        OpenedFiles::instance()->offer({writeFile(u"no.cho"_s, "{title: Not Wanted}\n")});

        answerOffer(u"cancelButton"_s);

        QTest::qWait(300);
        QVERIFY(!noticeDialog()->property("visible").toBool());
        QCOMPARE(storedTitles(), QStringList());
        QCOMPARE(OpenedFiles::instance()->files(), QStringList());
    }

    // Files arriving while another screen is shown: the library comes
    // forward and asks there.
    void filesBringTheLibraryForward()
    {
        AppRouter::instance()->openSettings();
        frame.waitUntilSettled();
        QTRY_COMPARE(frame.currentScreen()->objectName(), u"SettingsScreen"_s);

        OpenedFiles::instance()->offer({writeFile(u"later.cho"_s, "{title: Later}\n")});

        QTRY_COMPARE(frame.currentScreen()->objectName(), u"LibraryScreen"_s);
        QCOMPARE(frame.stackDepth(), 1);
        answerOffer(u"confirmButton"_s);
        QTRY_COMPARE(storedTitles(), QStringList({u"Later"_s}));
    }

    // A file that is no song file is the import's to report, as from the
    // import button.
    void unreadableFileIsReportedByTheImport()
    {
        OpenedFiles::instance()->offer({writeFile(u"broken.json"_s, "[{\"id\": ")});

        answerOffer(u"confirmButton"_s);

        QTRY_VERIFY(noticeDialog()->property("opened").toBool());
        QCOMPARE(noticeDialog()->property("title").toString(), u"שגיאת ייבוא"_s);
        QCOMPARE(storedTitles(), QStringList());
    }

    void aboutLineNamesTheBuildVersion()
    {
        AppRouter::instance()->openSettings();
        frame.waitUntilSettled();
        QQuickItem *about = frame.findItem(u"aboutRow"_s);
        QVERIFY(about);
        QCOMPARE(about->property("subtitle").toString(), u"גרסה "_s + AppInfo::version());
    }
};

QTEST_MAIN(TestOpenedFiles)
#include "tst_opened_files.moc"
