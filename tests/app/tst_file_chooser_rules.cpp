// What the file chooser does with each move of the user, without a window:
// a typed path, a click, a double click, Enter on an entry, a confirm with
// a name, in either mode, against a small real folder. Then the request's
// life: one answer each, the folder the next one opens in, the question
// before replacing a file.

#include "files/FileChooser.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("{}");
}

// A move of the user. `input` is the text typed or the entry's name.
enum class Move {
    TypePath,        // typed into the path field, then Enter
    Click,           // one click on the entry
    DoubleClick,     // two clicks on the same spot of the list
    Enter,           // the entry made current, then Enter
    ClickAndConfirm, // the entry clicked (none for ""), then the confirm button
    NameAndConfirm,  // typed as the name to save under ("" keeps it), then confirm
};

// What the move led to. `value` is a path (with "%1" for the fixture), or
// the error text.
enum class Outcome {
    Chosen,     // the request answered with `value`
    AskReplace, // a question first; yes answers `value`
    Entered,    // the folder `value` shown
    Selected,   // the file `value` current, nothing answered
    PathError,  // `value` under the path field
    NameError,  // `value` under the name field
    Nothing,
};

} // namespace

Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(Outcome)

class TestFileChooserRules : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixture;
    std::unique_ptr<FileChooser> chooser;

    QString at(const QString &relative) const { return fixture.filePath(relative); }
    QString inFixture(const QString &text) const
    {
        return text.contains(u"%1") ? text.arg(fixture.path()) : text;
    }
    int rowOf(const QString &name) const
    {
        const int row = chooser->listing()->indexOfName(name);
        if (row < 0)
            qWarning("no entry %s", qPrintable(name));
        return row;
    }

private Q_SLOTS:
    // Folders, files of the extension and of another, and a folder whose
    // name is what saving "taken" would write.
    void initTestCase()
    {
        QVERIFY(fixture.isValid());
        QDir root(fixture.path());
        for (const QString &folder : {u"Sub"_s, u"empty"_s, u"taken.json"_s})
            QVERIFY(root.mkpath(folder));
        for (const QString &file :
             {u"songs.json"_s, u"other.json"_s, u"notes.txt"_s, u"Sub/a.json"_s, u"Sub/b.json"_s})
            writeFile(at(file));
    }

    void init()
    {
        FolderListing::rememberFolder(fixture.path());
        chooser = std::make_unique<FileChooser>();
    }

    void cleanup() { chooser.reset(); }

    void moves_data()
    {
        QTest::addColumn<FileChooser::Mode>("mode");
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("input");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name"); // the name to save under, afterwards

        const auto open = FileChooser::Mode::Open;
        const auto save = FileChooser::Mode::Save;
        const QString noFile = u"הקובץ לא נמצא"_s;
        const QString noFolder = u"התיקייה לא נמצאה"_s;

        // Opening: a file is the answer, a folder is entered, anything else
        // is an error and the request stays.
        QTest::newRow("open: typed full path")
            << open << Move::TypePath << u"%1/Sub/a.json"_s << Outcome::Chosen << u"%1/Sub/a.json"_s
            << QString();
        QTest::newRow("open: typed name in the folder shown")
            << open << Move::TypePath << u"songs.json"_s << Outcome::Chosen << u"%1/songs.json"_s
            << QString();
        QTest::newRow("open: typed file of another type")
            << open << Move::TypePath << u"notes.txt"_s << Outcome::Chosen << u"%1/notes.txt"_s
            << QString();
        QTest::newRow("open: typed folder") << open << Move::TypePath << u"%1/Sub/"_s
                                            << Outcome::Entered << u"%1/Sub"_s << QString();
        QTest::newRow("open: typed folder named like a file")
            << open << Move::TypePath << u"taken.json"_s << Outcome::Entered << u"%1/taken.json"_s
            << QString();
        QTest::newRow("open: typed nothing there") << open << Move::TypePath << u"missing.json"_s
                                                   << Outcome::PathError << noFile << QString();
        QTest::newRow("open: typed in a missing folder")
            << open << Move::TypePath << u"%1/nowhere/a.json"_s << Outcome::PathError << noFile
            << QString();
        QTest::newRow("open: typed blank")
            << open << Move::TypePath << u"   "_s << Outcome::Nothing << QString() << QString();
        QTest::newRow("open: click file") << open << Move::Click << u"songs.json"_s
                                          << Outcome::Selected << u"%1/songs.json"_s << QString();
        QTest::newRow("open: click folder")
            << open << Move::Click << u"Sub"_s << Outcome::Entered << u"%1/Sub"_s << QString();
        QTest::newRow("open: double click file")
            << open << Move::DoubleClick << u"other.json"_s << Outcome::Chosen << u"%1/other.json"_s
            << QString();
        // The second click lands on a file of the folder the first opened.
        QTest::newRow("open: double click folder") << open << Move::DoubleClick << u"Sub"_s
                                                   << Outcome::Entered << u"%1/Sub"_s << QString();
        QTest::newRow("open: Enter on file") << open << Move::Enter << u"other.json"_s
                                             << Outcome::Chosen << u"%1/other.json"_s << QString();
        QTest::newRow("open: Enter on folder")
            << open << Move::Enter << u"empty"_s << Outcome::Entered << u"%1/empty"_s << QString();
        QTest::newRow("open: confirm the clicked file")
            << open << Move::ClickAndConfirm << u"songs.json"_s << Outcome::Chosen
            << u"%1/songs.json"_s << QString();
        QTest::newRow("open: confirm with nothing current")
            << open << Move::ClickAndConfirm << QString() << Outcome::Nothing << QString()
            << QString();

        // Saving: a name relative to the folder shown, the extension
        // appended, an existing file only after a yes.
        QTest::newRow("save: the suggestion")
            << save << Move::NameAndConfirm << QString() << Outcome::Chosen << u"%1/export.json"_s
            << u"export"_s;
        QTest::newRow("save: extension in another case")
            << save << Move::NameAndConfirm << u"Export.JSON"_s << Outcome::Chosen
            << u"%1/Export.JSON"_s << u"Export.JSON"_s;
        QTest::newRow("save: trailing dot")
            << save << Move::NameAndConfirm << u"export."_s << Outcome::Chosen
            << u"%1/export.json"_s << u"export."_s;
        QTest::newRow("save: Hebrew name")
            << save << Move::NameAndConfirm << u"שירים שלי"_s << Outcome::Chosen
            << u"%1/שירים שלי.json"_s << u"שירים שלי"_s;
        QTest::newRow("save: into a sub-folder")
            << save << Move::NameAndConfirm << u"Sub/new"_s << Outcome::Chosen
            << u"%1/Sub/new.json"_s << u"Sub/new"_s;
        QTest::newRow("save: absolute over a file")
            << save << Move::NameAndConfirm << u"%1/Sub/a"_s << Outcome::AskReplace
            << u"%1/Sub/a.json"_s << u"%1/Sub/a"_s;
        QTest::newRow("save: over a file")
            << save << Move::NameAndConfirm << u"songs"_s << Outcome::AskReplace
            << u"%1/songs.json"_s << u"songs"_s;
        // A folder's name enters it, and the suggestion comes back.
        QTest::newRow("save: a folder's name") << save << Move::NameAndConfirm << u"Sub"_s
                                               << Outcome::Entered << u"%1/Sub"_s << u"export"_s;
        QTest::newRow("save: onto a folder")
            << save << Move::NameAndConfirm << u"taken"_s << Outcome::NameError
            << u"קיימת תיקייה בשם הזה"_s << u"taken"_s;
        QTest::newRow("save: missing folder") << save << Move::NameAndConfirm << u"nowhere/x"_s
                                              << Outcome::NameError << noFolder << u"nowhere/x"_s;
        QTest::newRow("save: blank") << save << Move::NameAndConfirm << u"   "_s
                                     << Outcome::NameError << u"יש להקליד שם קובץ"_s << u"   "_s;
        QTest::newRow("save: typed new path")
            << save << Move::TypePath << u"%1/Sub/fresh"_s << Outcome::Chosen
            << u"%1/Sub/fresh.json"_s << u"export"_s;
        QTest::newRow("save: typed existing file")
            << save << Move::TypePath << u"songs.json"_s << Outcome::AskReplace
            << u"%1/songs.json"_s << u"export"_s;
        QTest::newRow("save: typed folder")
            << save << Move::TypePath << u"Sub"_s << Outcome::Entered << u"%1/Sub"_s << u"export"_s;
        QTest::newRow("save: typed in a missing folder")
            << save << Move::TypePath << u"%1/nowhere/x"_s << Outcome::PathError << noFolder
            << u"export"_s;
        // A click takes the file's name: saving over it is one more step.
        QTest::newRow("save: click file")
            << save << Move::Click << u"other.json"_s << Outcome::Selected << u"%1/other.json"_s
            << u"other.json"_s;
        QTest::newRow("save: click, then confirm")
            << save << Move::ClickAndConfirm << u"other.json"_s << Outcome::AskReplace
            << u"%1/other.json"_s << u"other.json"_s;
        QTest::newRow("save: double click file")
            << save << Move::DoubleClick << u"other.json"_s << Outcome::AskReplace
            << u"%1/other.json"_s << u"other.json"_s;
        QTest::newRow("save: Enter on file")
            << save << Move::Enter << u"songs.json"_s << Outcome::AskReplace << u"%1/songs.json"_s
            << u"export"_s;

        // A folder to save into (a backup): an existing folder is the answer,
        // not a place to enter; a file's name goes back to the caller, whose
        // copy then refuses it with its own message.
        const auto folder = FileChooser::Mode::SaveFolder;
        QTest::newRow("folder: the suggestion") << folder << Move::NameAndConfirm << QString()
                                                << Outcome::Chosen << u"%1/backup"_s << u"backup"_s;
        QTest::newRow("folder: an existing folder") << folder << Move::NameAndConfirm << u"Sub"_s
                                                    << Outcome::Chosen << u"%1/Sub"_s << u"Sub"_s;
        QTest::newRow("folder: a file's name")
            << folder << Move::NameAndConfirm << u"songs.json"_s << Outcome::Chosen
            << u"%1/songs.json"_s << u"songs.json"_s;
        QTest::newRow("folder: in a missing folder")
            << folder << Move::NameAndConfirm << u"nowhere/x"_s << Outcome::NameError << noFolder
            << u"nowhere/x"_s;
    }

    void moves()
    {
        QFETCH(FileChooser::Mode, mode);
        QFETCH(Move, move);
        QFETCH(QString, input);
        QFETCH(Outcome, outcome);
        QFETCH(QString, value);
        QFETCH(QString, name);

        const bool toFolder = mode == FileChooser::Mode::SaveFolder;
        chooser->begin(mode,
                       mode == FileChooser::Mode::Save ? u"export"_s
                       : toFolder                      ? u"backup"_s
                                                       : QString(),
                       toFolder ? QString() : u"json"_s);
        QCOMPARE(chooser->listing()->folder(), fixture.path());
        QSignalSpy answered(chooser.get(), &FileChooser::answered);
        QSignalSpy entered(chooser.get(), &FileChooser::folderEntered);
        QSignalSpy asked(chooser.get(), &FileChooser::replaceRequested);

        const QString typed = inFixture(input);
        switch (move) {
        case Move::TypePath:
            chooser->setPathText(typed);
            chooser->followPath();
            break;
        case Move::Click:
            chooser->pickEntry(rowOf(input));
            break;
        case Move::DoubleClick: {
            const int row = rowOf(input);
            chooser->pickEntry(row);
            chooser->doubleClickEntry(row);
            break;
        }
        case Move::Enter:
            chooser->setCurrentRow(rowOf(input));
            chooser->activateEntry(chooser->currentRow());
            break;
        case Move::ClickAndConfirm:
            if (!input.isEmpty())
                chooser->pickEntry(rowOf(input));
            QCOMPARE(chooser->canConfirm(), !input.isEmpty());
            chooser->confirm();
            break;
        case Move::NameAndConfirm:
            if (!input.isEmpty())
                chooser->setName(typed);
            chooser->confirm();
            break;
        }

        const QString expected = inFixture(value);
        QCOMPARE(chooser->name(), inFixture(name));
        if (outcome == Outcome::Chosen) {
            QCOMPARE(answered.size(), 1);
            QCOMPARE(answered.at(0).at(0).toString(), expected);
            QVERIFY(!chooser->isPending());
            QCOMPARE(asked.size(), 0);
            return;
        }
        // Everything else leaves the request open.
        QVERIFY(chooser->isPending());
        QCOMPARE(answered.size(), 0);
        QCOMPARE(asked.size(), outcome == Outcome::AskReplace ? 1 : 0);
        QCOMPARE(entered.size(), outcome == Outcome::Entered ? 1 : 0);
        QCOMPARE(chooser->pathError(), outcome == Outcome::PathError ? expected : QString());
        QCOMPARE(chooser->nameError(), outcome == Outcome::NameError ? expected : QString());

        switch (outcome) {
        case Outcome::AskReplace: {
            const QString fileName = QFileInfo(expected).fileName();
            QCOMPARE(asked.at(0).at(0).toString(), u"החלפת קובץ"_s);
            QCOMPARE(asked.at(0).at(1).toString(),
                     u"הקובץ \u200E"_s + fileName + u"\u200E כבר קיים. להחליף אותו?"_s);
            QCOMPARE(asked.at(0).at(2).toString(), u"החלף"_s);
            chooser->answerReplace(true);
            QCOMPARE(answered.size(), 1);
            QCOMPARE(answered.at(0).at(0).toString(), expected);
            break;
        }
        case Outcome::Entered:
            QCOMPARE(chooser->listing()->folder(), expected);
            QCOMPARE(chooser->pathText(), expected);
            QCOMPARE(chooser->currentRow(), -1);
            break;
        case Outcome::Selected:
            QCOMPARE(chooser->selectedPath(), expected);
            QCOMPARE(chooser->listing()->entries().at(chooser->currentRow()).path, expected);
            QVERIFY(chooser->canConfirm());
            break;
        case Outcome::PathError:
            // What was typed stays, to be corrected.
            QCOMPARE(chooser->pathText(), typed);
            break;
        case Outcome::NameError:
        case Outcome::Nothing:
        case Outcome::Chosen:
            break;
        }
    }

    // Each request is answered once: a cancel after the answer, or a second
    // cancel, says nothing more.
    // Several files: clicks check and uncheck, across folders; the answer is
    // every checked file in the order checked, once; a file chosen by Enter
    // joins them; a later single request answers with one path again.
    void openManyAnswersTheCheckedFiles_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("the confirm button") << false;
        QTest::newRow("Enter on another file") << true;
    }

    void openManyAnswersTheCheckedFiles()
    {
        QFETCH(bool, byEnter);
        chooser->begin(FileChooser::Mode::OpenMany, QString(), u"json"_s);
        QSignalSpy answered(chooser.get(), &FileChooser::answered);
        QVERIFY(!chooser->canConfirm());

        chooser->pickEntry(rowOf(u"songs.json"_s));
        chooser->pickEntry(rowOf(u"other.json"_s));
        chooser->pickEntry(rowOf(u"songs.json"_s)); // unchecked again
        QCOMPARE(chooser->checkedPaths(), QStringList{at(u"other.json"_s)});
        chooser->pickEntry(rowOf(u"Sub"_s));
        QCOMPARE(chooser->checkedPaths(), QStringList{at(u"other.json"_s)});
        QVERIFY(chooser->canConfirm());
        if (byEnter) {
            chooser->setCurrentRow(rowOf(u"b.json"_s));
            chooser->activateEntry(chooser->currentRow());
        } else {
            chooser->pickEntry(rowOf(u"b.json"_s));
            chooser->confirm();
        }

        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).toString(), at(u"other.json"_s));
        QCOMPARE(chooser->answeredPaths(), (QStringList{at(u"other.json"_s), at(u"Sub/b.json"_s)}));
        QVERIFY(!chooser->isPending());

        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        QVERIFY(chooser->checkedPaths().isEmpty());
        chooser->activateEntry(rowOf(u"songs.json"_s));
        QCOMPARE(chooser->answeredPaths(), QStringList{at(u"songs.json"_s)});
        chooser->begin(FileChooser::Mode::OpenMany, QString(), u"json"_s);
        chooser->cancel();
        QVERIFY(chooser->answeredPaths().isEmpty());
    }

    // The song import's mode: a folder is checked by toggleEntry (its box,
    // Space) while a click still enters it; with nothing checked, the
    // current folder row is the answer. A plain OpenMany never checks one.
    void openFilesAndFoldersChecksFolders()
    {
        chooser->begin(FileChooser::Mode::OpenMany, QString(), u"json"_s);
        chooser->toggleEntry(rowOf(u"Sub"_s));
        QVERIFY(chooser->checkedPaths().isEmpty());

        chooser->begin(FileChooser::Mode::OpenFilesAndFolders, QString(), u"json"_s);
        QSignalSpy answered(chooser.get(), &FileChooser::answered);
        chooser->toggleEntry(rowOf(u"Sub"_s));
        chooser->pickEntry(rowOf(u"songs.json"_s));
        QCOMPARE(chooser->checkedPaths(), (QStringList{at(u"Sub"_s), at(u"songs.json"_s)}));
        chooser->toggleEntry(rowOf(u"Sub"_s));
        chooser->toggleEntry(rowOf(u"Sub"_s));
        QCOMPARE(chooser->checkedPaths(), (QStringList{at(u"songs.json"_s), at(u"Sub"_s)}));
        chooser->confirm();
        QCOMPARE(chooser->answeredPaths(), (QStringList{at(u"songs.json"_s), at(u"Sub"_s)}));

        chooser->begin(FileChooser::Mode::OpenFilesAndFolders, QString(), u"json"_s);
        QVERIFY(!chooser->canConfirm());
        chooser->setCurrentRow(rowOf(u"Sub"_s));
        QVERIFY(chooser->canConfirm());
        chooser->confirm();
        QCOMPARE(chooser->answeredPaths(), QStringList{at(u"Sub"_s)});

        // A click on a folder enters it and checks nothing.
        chooser->begin(FileChooser::Mode::OpenFilesAndFolders, QString(), u"json"_s);
        chooser->pickEntry(rowOf(u"Sub"_s));
        QCOMPARE(chooser->listing()->folder(), at(u"Sub"_s));
        QVERIFY(chooser->checkedPaths().isEmpty());
        QCOMPARE(answered.size(), 2);
    }

    void oneAnswerPerRequest()
    {
        QSignalSpy answered(chooser.get(), &FileChooser::answered);
        QSignalSpy pending(chooser.get(), &FileChooser::pendingChanged);
        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        QVERIFY(chooser->isPending());
        chooser->cancel();
        chooser->cancel();
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).toString(), QString());
        QCOMPARE(pending.size(), 2);

        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        chooser->activateEntry(rowOf(u"songs.json"_s));
        chooser->cancel();
        chooser->answerReplace(true);
        QCOMPARE(answered.size(), 2);
        QCOMPARE(answered.at(1).at(0).toString(), at(u"songs.json"_s));
    }

    // A second request answers the pending one with "" before anything of
    // its own, and the chooser stays open for it.
    void aNewRequestAnswersThePendingOne()
    {
        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        QSignalSpy pending(chooser.get(), &FileChooser::pendingChanged);
        QList<FileChooser::Mode> modeWhenAnswered;
        connect(chooser.get(), &FileChooser::answered, this,
                [&] { modeWhenAnswered.append(chooser->mode()); });

        chooser->begin(FileChooser::Mode::Save, u"x"_s, u"json"_s);
        QCOMPARE(modeWhenAnswered, QList<FileChooser::Mode>{FileChooser::Mode::Open});
        QVERIFY(chooser->isPending());
        QCOMPARE(pending.size(), 0);
        QCOMPARE(chooser->mode(), FileChooser::Mode::Save);
        QCOMPARE(chooser->name(), u"x"_s);
    }

    // The next request opens where the last one ended: the chosen file's
    // folder, or the folder shown at a cancel.
    void theNextRequestOpensWhereTheLastEnded()
    {
        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        chooser->enterFolder(at(u"Sub"_s));
        chooser->cancel();
        QCOMPARE(FolderListing::sessionFolder(), at(u"Sub"_s));

        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        QCOMPARE(chooser->listing()->folder(), at(u"Sub"_s));
        chooser->setPathText(at(u"other.json"_s));
        chooser->followPath();
        QCOMPARE(FolderListing::sessionFolder(), fixture.path());

        FileChooser another;
        another.begin(FileChooser::Mode::Save, u"x"_s, u"json"_s);
        QCOMPARE(another.listing()->folder(), fixture.path());
        QCOMPARE(another.pathText(), fixture.path());
    }

    // The folder is read again for every request: a file written since the
    // last one shows.
    void everyRequestReadsTheFolderAfresh()
    {
        const QString late = at(u"late.json"_s);
        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        chooser->cancel();
        QCOMPARE(chooser->listing()->indexOfName(u"late.json"_s), -1);
        writeFile(late);
        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        const bool shown = chooser->listing()->indexOfName(u"late.json"_s) >= 0;
        QVERIFY(QFile::remove(late));
        QVERIFY(shown);
    }

    // "No" to the question keeps the request open with nothing answered;
    // asked again, yes answers.
    void replacingNeedsAYes()
    {
        QSignalSpy answered(chooser.get(), &FileChooser::answered);
        QSignalSpy asked(chooser.get(), &FileChooser::replaceRequested);
        chooser->begin(FileChooser::Mode::Save, u"songs"_s, u"json"_s);
        chooser->confirm();
        QCOMPARE(asked.size(), 1);
        chooser->answerReplace(false);
        QVERIFY(chooser->isPending());
        QCOMPARE(answered.size(), 0);
        // An answer without a question does nothing.
        chooser->answerReplace(true);
        QCOMPARE(answered.size(), 0);

        chooser->confirm();
        QCOMPARE(asked.size(), 2);
        chooser->answerReplace(true);
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).toString(), at(u"songs.json"_s));
    }

    // An error stays until the user changes what it is about.
    void editingClearsTheError()
    {
        chooser->begin(FileChooser::Mode::Save, u"export"_s, u"json"_s);
        chooser->setPathText(u"missing/x"_s);
        chooser->followPath();
        chooser->setName(u" "_s);
        chooser->confirm();
        QVERIFY(!chooser->pathError().isEmpty());
        QVERIFY(!chooser->nameError().isEmpty());

        chooser->setName(u"x"_s);
        QCOMPARE(chooser->nameError(), QString());
        QVERIFY(!chooser->pathError().isEmpty());
        chooser->setPathText(u"missing/"_s);
        QCOMPARE(chooser->pathError(), QString());
    }

    // The current row as the keys move it: a folder can be current but is
    // nothing to open; a row that is not there is none.
    void theCurrentRowAndWhatCanBeConfirmed()
    {
        chooser->begin(FileChooser::Mode::Open, QString(), u"json"_s);
        QSignalSpy selection(chooser.get(), &FileChooser::selectionChanged);
        chooser->setCurrentRow(rowOf(u"Sub"_s));
        QCOMPARE(chooser->currentRow(), rowOf(u"Sub"_s));
        QCOMPARE(chooser->selectedPath(), QString());
        QVERIFY(!chooser->canConfirm());
        chooser->setCurrentRow(rowOf(u"songs.json"_s));
        QCOMPARE(chooser->selectedPath(), at(u"songs.json"_s));
        QVERIFY(chooser->canConfirm());
        QCOMPARE(selection.size(), 1);
        chooser->setCurrentRow(99);
        QCOMPARE(chooser->currentRow(), -1);
        QVERIFY(!chooser->canConfirm());

        // Saving needs a name that is more than blanks.
        chooser->begin(FileChooser::Mode::Save, u"export"_s, u"json"_s);
        QVERIFY(chooser->canConfirm());
        chooser->setName(u"  "_s);
        QVERIFY(!chooser->canConfirm());
    }

    void nameStem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("stem");

        QTest::newRow("without the extension") << u"export"_s << u"json"_s << 6;
        QTest::newRow("with it") << u"export.json"_s << u"json"_s << 6;
        QTest::newRow("with it in capitals") << u"export.JSON"_s << u"json"_s << 6;
        QTest::newRow("another extension") << u"export.txt"_s << u"json"_s << 10;
        QTest::newRow("only the extension") << u".json"_s << u"json"_s << 5;
        QTest::newRow("no extension asked") << u"export.json"_s << QString() << 11;
    }

    // The part of the proposed name that is selected for retyping.
    void nameStem()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(int, stem);
        chooser->begin(FileChooser::Mode::Save, name, extension);
        QCOMPARE(chooser->nameStemLength(), stem);
    }
};

QTEST_GUILESS_MAIN(TestFileChooserRules)
#include "tst_file_chooser_rules.moc"
