// The library's bridges to QML: the song list model (rows, tags by id,
// selection, keeping rows when only their contents changed) and the
// exchange object that turns the import and export's requests into dialogs
// and their answers back into the flow.

#include "UserMessages.h"
#include "data/box_store/BoxError.h"
#include "data/database/DatabaseManager.h"
#include "library/SongExchangeUi.h"
#include "library/SongListModel.h"
#include "state/library/SongImportExport.h"
#include "state/library/SongLibrary.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<const Song> song(const QString &id, const QString &title,
                                 const QStringList &tags = {})
{
    return std::make_shared<Song>(id, Song::Changes{.title = title, .tags = tags});
}

} // namespace

class TestLibraryModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAreUpdatedInPlaceWhenTheSameSongsComeBack()
    {
        SongListModel model;
        const auto two = song(u"b"_s, u"Two"_s);
        model.setSongs({song(u"a"_s, u"One"_s), two});
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy counts(&model, &SongListModel::countChanged);

        // The same ids in the same order (a song edited): no reset, so the
        // list keeps its scroll position, and the new title shows.
        model.setSongs({song(u"a"_s, u"One, edited"_s), two});
        QCOMPARE(resets.size(), 0);
        QCOMPARE(changes.size(), 1);
        // Only the edited row is told.
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changes.first().at(1).value<QModelIndex>().row(), 0);
        QCOMPARE(model.data(model.index(0), SongListModel::TitleRole).toString(), u"One, edited"_s);

        // Another order is another list.
        model.setSongs({song(u"b"_s, u"Two"_s), song(u"a"_s, u"One"_s)});
        QCOMPARE(resets.size(), 1);
        QCOMPARE(counts.size(), 0);
        model.setSongs({song(u"b"_s, u"Two"_s)});
        QCOMPARE(resets.size(), 2);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(model.count(), 1);
    }

    void tagsAreLookedUpByIdInTheSongsOrder()
    {
        SongListModel model;
        model.setSongs({song(u"a"_s, u"One"_s, {u"t2"_s, u"gone"_s, u"t1"_s})});
        const QModelIndex row = model.index(0);
        // Not loaded yet: no tags at all.
        QVERIFY(model.data(row, SongListModel::TagsRole).toList().isEmpty());

        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.setTags({std::make_shared<Tag>(u"t1"_s, u"שקט"_s, u"#1E88E5"_s),
                       std::make_shared<Tag>(u"t2"_s, u"ערב"_s)});
        QCOMPARE(changes.size(), 1);
        const QVariantList tags = model.data(row, SongListModel::TagsRole).toList();
        QCOMPARE(tags.size(), 2); // the id without a tag is left out
        QCOMPARE(tags.at(0).toMap().value(u"name"_s).toString(), u"ערב"_s);
        QCOMPARE(tags.at(0).toMap().value(u"color"_s).toString(), QString());
        QCOMPARE(tags.at(1).toMap().value(u"name"_s).toString(), u"שקט"_s);
        QCOMPARE(tags.at(1).toMap().value(u"color"_s).toString(), u"#1E88E5"_s);
        QCOMPARE(model.data(row, SongListModel::VersionNamesRole).toStringList(),
                 QStringList({u"רגיל"_s}));
    }

    void selectionIsAskedPerRow()
    {
        SongListModel model;
        model.setSongs({song(u"a"_s, u"One"_s), song(u"b"_s, u"Two"_s)});
        QVERIFY(!model.data(model.index(0), SongListModel::SelectedRole).toBool());
        QSet<QString> selected{u"b"_s};
        model.setSelectionTest([&selected](const QString &id) { return selected.contains(id); });
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.selectionChanged();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(2).value<QList<int>>(),
                 QList<int>({SongListModel::SelectedRole}));
        QVERIFY(!model.data(model.index(0), SongListModel::SelectedRole).toBool());
        QVERIFY(model.data(model.index(1), SongListModel::SelectedRole).toBool());
        QVERIFY(!model.data(model.index(2), SongListModel::SelectedRole).isValid());
    }

    void anOpenAnswerReachesTheFlowOnce()
    {
        SongExchangeUi ui;
        QSignalSpy requests(&ui, &SongExchangeUi::openFilesRequested);
        QList<std::optional<QList<ExchangeUi::OpenedFile>>> answers;
        ui.chooseOpenFiles(u"בחר"_s, u"json"_s, [&](auto files) { answers.append(files); });
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().at(1).toString(), u"json"_s);

        ui.answerOpenFiles({u"/tmp/songs.json"_s, u"/tmp/folder"_s});
        ui.answerOpenFiles({u"/tmp/other.json"_s}); // a double click: dropped
        QCOMPARE(answers.size(), 1);
        QVERIFY(answers.first().has_value());
        QCOMPARE(answers.first()->size(), 2);
        QCOMPARE(answers.first()->at(1).path, u"/tmp/folder"_s);
        QVERIFY(!answers.first()->at(0).contents.has_value()); // the flow reads the file

        ui.chooseOpenFiles(u"בחר"_s, u"json"_s, [&](auto files) { answers.append(files); });
        ui.answerOpenFiles({});
        QCOMPARE(answers.size(), 2);
        QVERIFY(!answers.last().has_value()); // an empty list is a cancel
    }

    void aNewRequestCancelsTheOpenOne()
    {
        SongExchangeUi ui;
        QList<std::optional<QString>> saves;
        QList<bool> opens;
        ui.chooseSaveFile(u"שמור"_s, u"tunevault_export.json"_s, u"json"_s,
                          [&](auto path) { saves.append(path); });
        ui.chooseOpenFiles(u"בחר"_s, u"json"_s,
                           [&](auto files) { opens.append(files.has_value()); });
        QCOMPARE(saves.size(), 1);
        QVERIFY(!saves.first().has_value());
        ui.answerSaveFile(u"/tmp/x.json"_s); // no save is open any more
        QCOMPARE(saves.size(), 1);
        ui.answerOpenFiles({u"/tmp/y.json"_s});
        QCOMPARE(opens, QList<bool>({true}));
    }

    // The import run from the library screen, answered as QML answers it,
    // with a box of the library held by another Tunevault: the store's
    // error must come back as the import error dialog, never as an
    // exception into QML.
    void importOfAnUnreadableLibraryShowsTheError_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("songs") << u"songs"_s;
        QTest::newRow("tags") << u"tags"_s;
    }

    void importOfAnUnreadableLibraryShowsTheError()
    {
        QFETCH(QString, box);
        QTemporaryDir dir;
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir.path());
        const QString path = dir.filePath(u"songs.json"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"([{"id":"a","title":"x"}])");
        file.close();
        QProcess holder;
        holder.start(QStringLiteral(BOX_LOCK_HOLDER), {dir.path(), box});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("open"));
        const auto release = qScopeGuard([&] {
            holder.closeWriteChannel();
            holder.waitForFinished(10000);
            DatabaseManager::closeAll();
        });

        SongLibrary library;
        SongExchangeUi ui;
        QSignalSpy notices(&ui, &SongExchangeUi::noticeRequested);
        SongImportExport::importSongFiles(ui, library, &ui);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"import failed: .*locked"_s));
        try {
            ui.answerOpenFiles({path});
            QTRY_COMPARE(notices.size(), 1);
        } catch (const std::exception &e) {
            QFAIL(qPrintable(u"escaped towards QML: "_s + QString::fromUtf8(e.what())));
        }
        QCOMPARE(notices.first().at(0).toString(), u"שגיאת ייבוא"_s);
        const QString body = notices.first().at(1).toString();
        QVERIFY2(body.startsWith(u"הייבוא נכשל: "_s), qPrintable(body));
        QVERIFY2(body.contains(box), qPrintable(body));
    }

    // Whatever a flow lets escape from its answer is reported the program's
    // way for failures, and never reaches QML.
    void anAnswerThatThrowsIsReported()
    {
        SongExchangeUi ui;
        QSignalSpy reports(UserMessages::instance(), &UserMessages::reported);
        ui.chooseOpenFiles(u"בחר"_s, u"json"_s,
                           [](auto) { throw BoxError(u"Cannot read songs.hive"_s); });
        try {
            ui.answerOpenFiles({u"/tmp/songs.json"_s});
        } catch (const std::exception &e) {
            QFAIL(qPrintable(u"escaped towards QML: "_s + QString::fromUtf8(e.what())));
        }
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.first().at(0).toString().contains(u"Cannot read songs.hive"_s));
    }

    void aClosedScreenNeverRunsTheRestOfTheFlow()
    {
        int calls = 0;
        {
            SongExchangeUi ui;
            ui.chooseOpenFiles(u"בחר"_s, u"json"_s, [&](auto) { ++calls; });
        }
        QCOMPARE(calls, 0);
    }
};

QTEST_MAIN(TestLibraryModel)
#include "tst_library_model.moc"
