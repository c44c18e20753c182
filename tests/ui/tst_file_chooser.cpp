// The app's file chooser in a real window (offscreen, right to left, the
// Material style, any QML warning a failure), driven as a user drives it:
// typing a path, clicking into folders, choosing, cancelling, saving over a
// file. What each request answers, and how often, is what callers rely on.

#include "TunevaultPlugins.h"
#include "files/FolderListing.h"
#include "shell/FrameLoader.h"
#include "theme/ThemeController.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Writes a two-byte JSON object so the file exists with content; a failed open fails the test,
// with the path as the message.
void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("{}");
}

// A named item under `scope`: delegates and a popup's parts are found
// through the item tree, other parts through their object parents.
QQuickItem *findIn(QObject *scope, const QString &objectName)
{
    // A null scope, such as a popup with no footer, gives null instead of being dereferenced.
    if (!scope)
        return nullptr;
    if (auto *item = qobject_cast<QQuickItem *>(scope)) {
        // Unlike the harness's findIn, hidden items never match, so a name that is present but
        // invisible counts as absent. The tests rely on this when they check that an error label
        // or the name field is not shown.
        if (item->objectName() == objectName && item->isVisible())
            return item;
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findIn(child, objectName))
                return found;
        }
    }
    // Then the non-item object children, which the visual walk above cannot reach.
    const QList<QObject *> children = scope->children();
    for (QObject *child : children) {
        if (qobject_cast<QQuickItem *>(child))
            continue; // walked above, as items
        if (QQuickItem *found = findIn(child, objectName))
            return found;
    }
    // Null when nothing visible by that name exists anywhere below scope.
    return nullptr;
}

} // namespace

// One chooser, built in initTestCase, serves every test. init resets the remembered folder and the
// recorded answers, and cleanup closes the replace question and the chooser, so no test sees
// another's state.
class TestFileChooser : public QObject
{
    Q_OBJECT

private:
    // Holds Sub with a.json and b.json, an empty folder called empty, songs.json, other.json and
    // notes.txt; removed with the test object.
    QTemporaryDir fixture;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    QObject *chooser = nullptr;

    // Absolute path of a fixture entry, the form the chooser answers in: at("Sub/b.json") is the
    // fixture path followed by /Sub/b.json.
    QString at(const QString &relative) const { return fixture.filePath(relative); }
    // "%1" in a table row stands for the fixture folder.
    QString inFixture(const QString &text) const
    {
        // Rows without %1, such as a bare file name, pass through unchanged; "%1/Sub" becomes the
        // fixture path plus "/Sub".
        return text.contains(u"%1") ? text.arg(fixture.path()) : text;
    }

    // The list record() grows on each callback: one entry per answer, "" for a cancel.
    QStringList answers() const { return window->property("answers").toStringList(); }

    QObject *replaceDialog() const { return chooser->findChild<QObject *>(u"replaceDialog"_s); }

    // Content first, footer second, so when both hold a name, the content's item wins.
    QQuickItem *part(const QString &name) const
    {
        if (QQuickItem *found = findIn(chooser->property("contentItem").value<QObject *>(), name))
            return found;
        return findIn(chooser->property("footer").value<QObject *>(), name);
    }

    // The first FolderListing found under the chooser supplies the folder being listed.
    QString folderShown() const { return chooser->findChild<FolderListing *>()->folder(); }

    void openForOpening()
    {
        // openFile is the window's QML function; it passes record as the callback, so answers land
        // in the window's answers list.
        QMetaObject::invokeMethod(window, "openFile");
        // Waits for opened, not merely visible, so the enter transition is over before clicks and
        // keys arrive.
        QTRY_VERIFY(chooser->property("opened").toBool());
    }

    void openForSaving(const QString &suggestedName)
    {
        // The name goes as a QVariant to match the untyped parameter of the QML function.
        QMetaObject::invokeMethod(window, "saveFile", Q_ARG(QVariant, suggestedName));
        QTRY_VERIFY(chooser->property("opened").toBool());
    }

    void click(QQuickItem *item, bool twice = false)
    {
        QVERIFY(item);
        const QPoint centre =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // A double click sends both clicks at the same centre point.
        if (twice)
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        else
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    }

    // Types into the focused field as a keyboard would, Hebrew included.
    void type(const QString &text)
    {
        // Key_unknown with text set types only the character, which lets Hebrew letters through
        // where no key code fits.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(window, &release);
        }
    }

    void typeInto(const QString &field, const QString &text)
    {
        QQuickItem *input = part(field);
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        // Select all, then Delete, clears the field the way a user would; the empty comparison
        // proves the clearing worked.
        QMetaObject::invokeMethod(input, "selectAll");
        QTest::keyClick(window, Qt::Key_Delete);
        QCOMPARE(input->property("text").toString(), QString());
        type(text);
        // Checked at once, so a dropped or changed character fails here rather than in a later
        // step.
        QCOMPARE(input->property("text").toString(), text);
    }

    void waitUntilClosed() { QTRY_VERIFY(!chooser->property("visible").toBool()); }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY(fixture.isValid());
        QDir root(fixture.path());
        QVERIFY(root.mkpath(u"Sub"_s));
        QVERIFY(root.mkpath(u"empty"_s));
        for (const QString &file :
             {u"songs.json"_s, u"other.json"_s, u"notes.txt"_s, u"Sub/a.json"_s, u"Sub/b.json"_s})
            writeFile(at(file));

        FrameLoader::prepareApplication(*qobject_cast<QGuiApplication *>(qApp));
        // Light theme, with its transition finished, so the colours are final before the window is
        // shown.
        ThemeController::instance()->setDark(false);
        ThemeController::instance()->finishTransition();

        engine = std::make_unique<QQmlApplicationEngine>();
        // Lets the Tunevault imports in the inline QML be looked up under qrc:/.
        engine->addImportPath(u"qrc:/"_s);
        // record() assigns a new, longer array instead of pushing onto the old one, so the answers
        // property changes and the test reads every answer. The window is mirrored to lay out
        // right to left.
        engine->loadData("import QtQuick\nimport QtQuick.Controls\n"
                         "import QtQuick.Controls.Material\n"
                         "import Tunevault.App\nimport Tunevault.Ui\n"
                         "ApplicationWindow {\n"
                         "  width: 1000; height: 800; visible: true\n"
                         "  color: Theme.scaffoldBackground\n"
                         "  LayoutMirroring.enabled: true\n"
                         "  LayoutMirroring.childrenInherit: true\n"
                         "  Material.theme: Theme.materialDark ? Material.Dark : Material.Light\n"
                         "  font.family: Theme.fontFamily\n"
                         "  property var answers: []\n"
                         "  function record(path) { answers = answers.concat([path]) }\n"
                         "  function openFile() {\n"
                         "    chooser.chooseOpenFile(\"ייבוא שירים\", \"json\", record)\n"
                         "  }\n"
                         "  function saveFile(name) {\n"
                         "    chooser.chooseSaveFile(\"ייצוא שירים\", name, \"json\", record)\n"
                         "  }\n"
                         "  FileChooserDialog { id: chooser; objectName: \"chooser\" }\n"
                         "}\n");
        // Exactly one root object means the inline QML loaded; a load error leaves none.
        QCOMPARE(engine->rootObjects().size(), 1);
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        QVERIFY(window);
        chooser = window->findChild<QObject *>(u"chooser"_s);
        QVERIFY(chooser);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        // Every test starts at the fixture root, since clickIntoAFolderAndChooseAFile leaves Sub
        // as the remembered folder.
        FolderListing::rememberFolder(fixture.path());
        window->setProperty("answers", QVariantList());
    }

    void cleanup()
    {
        // The replace question is closed before the chooser, because it can still be open over it.
        if (QObject *question = replaceDialog(); question && question->property("visible").toBool())
            QMetaObject::invokeMethod(question, "close");
        if (chooser->property("visible").toBool())
            QMetaObject::invokeMethod(chooser, "close");
        QTRY_VERIFY(!chooser->property("visible").toBool());
        // Both must be hidden, with their exit transitions done, before the next test opens the
        // chooser.
        QTRY_VERIFY(!replaceDialog()->property("visible").toBool());
    }

    // Opens where the last chooser was left, showing folders and the
    // asked-for files only, in reading order.
    void showsTheFolderFiltered()
    {
        openForOpening();
        QCOMPARE(chooser->property("title").toString(), u"ייבוא שירים"_s);
        QCOMPARE(folderShown(), fixture.path());
        QCOMPARE(part(u"pathField"_s)->property("text").toString(), fixture.path());
        QQuickItem *list = part(u"entryList"_s);
        // Four entries: the two folders and the two .json files, with notes.txt filtered out.
        QCOMPARE(list->property("count").toInt(), 4);
        // The loop checks presence only; it does not check order.
        for (const QString &name : {u"empty"_s, u"Sub"_s, u"other.json"_s, u"songs.json"_s})
            QVERIFY2(part(u"entry:"_s + name), qPrintable(name));
        QVERIFY(!part(u"entry:notes.txt"_s));
        QVERIFY(!part(u"emptyText"_s));
        QCOMPARE(part(u"chooserConfirmButton"_s)->property("text").toString(), u"פתח"_s);
        // Nothing is selected yet, so there is nothing to confirm.
        QVERIFY(!part(u"chooserConfirmButton"_s)->isEnabled());
        // Opening shows no name field; it appears in save mode, as the save tests check.
        QVERIFY(!part(u"nameField"_s));
        // Right to left: the up button at the right, "ביטול" right of "פתח".
        QQuickItem *up = part(u"upButton"_s);
        // The up button's left edge lies right of the list's middle, which holds only when the
        // layout is mirrored.
        QVERIFY(up->mapToScene(QPointF(0, 0)).x()
                > list->mapToScene(QPointF(0, 0)).x() + list->width() / 2);
        QVERIFY(part(u"chooserCancelButton"_s)->mapToScene(QPointF(0, 0)).x()
                > part(u"chooserConfirmButton"_s)->mapToScene(QPointF(0, 0)).x());
    }

    void typedPath_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer"); // empty: none
        QTest::addColumn<QString>("folder"); // shown afterwards, when still open
        QTest::addColumn<QString>("error");

        QTest::newRow("a file's full path")
            << u"%1/Sub/a.json"_s << u"%1/Sub/a.json"_s << QString() << QString();
        QTest::newRow("a name in the folder shown")
            << u"songs.json"_s << u"%1/songs.json"_s << QString() << QString();
        QTest::newRow("a file of another type")
            << u"%1/notes.txt"_s << u"%1/notes.txt"_s << QString() << QString();
        QTest::newRow("a folder is entered")
            << u"%1/Sub"_s << QString() << u"%1/Sub"_s << QString();
        // A path to nothing leaves the folder unchanged at the fixture root and shows an error.
        QTest::newRow("nothing there")
            << u"%1/missing.json"_s << QString() << u"%1"_s << u"הקובץ לא נמצא"_s;
    }

    // The path field: a file is the answer, a folder is entered, anything
    // else is a short error and the chooser stays.
    void typedPath()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, folder);
        QFETCH(QString, error);

        openForOpening();
        typeInto(u"pathField"_s, inFixture(typed));
        QTest::keyClick(window, Qt::Key_Return);

        // A non-empty answer column means the chooser closes with exactly that one answer.
        if (!answer.isEmpty()) {
            waitUntilClosed();
            QCOMPARE(answers(), QStringList{inFixture(answer)});
            return;
        }
        // Otherwise the chooser stays open, answers nothing and shows the row's folder: Sub for
        // the folder row, the fixture root for the missing file.
        QVERIFY(chooser->property("opened").toBool());
        QCOMPARE(answers(), QStringList());
        QCOMPARE(folderShown(), inFixture(folder));
        QQuickItem *errorLabel =
            findIn(chooser->property("contentItem").value<QObject *>(), u"pathError"_s);
        if (error.isEmpty()) {
            QVERIFY(!errorLabel);
        } else {
            QVERIFY(errorLabel);
            QCOMPARE(errorLabel->property("text").toString(), error);
            // What was typed stays, to be corrected.
            QCOMPARE(part(u"pathField"_s)->property("text").toString(), inFixture(typed));
            // Typing again takes the error away.
            type(u"x"_s);
            // part skips hidden items, so a label that is hidden but not removed also passes.
            QVERIFY(!part(u"pathError"_s));
        }
    }

    void cancelAnswersEmptyOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the button") << u"button"_s;
        QTest::newRow("Esc") << u"escape"_s;
        QTest::newRow("closed from outside") << u"close"_s;
    }

    void cancelAnswersEmptyOnce()
    {
        QFETCH(QString, how);
        openForOpening();
        if (how == u"button")
            click(part(u"chooserCancelButton"_s));
        else if (how == u"escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QMetaObject::invokeMethod(chooser, "close");
        waitUntilClosed();
        // Exactly one empty answer, whichever way the chooser was closed.
        QCOMPARE(answers(), QStringList{QString()});
        // A second, late empty answer would show up here as a two-entry list.
        QTest::qWait(50);
        QCOMPARE(answers(), QStringList{QString()});
    }

    // A second request while one is open answers the first with "".
    void aNewRequestAnswersThePendingOne()
    {
        openForOpening();
        // A save request while the open request is pending: the open request is answered "" before
        // invokeMethod returns, with no wait.
        QMetaObject::invokeMethod(window, "saveFile", Q_ARG(QVariant, u"x"_s));
        QCOMPARE(answers(), QStringList{QString()});
        QVERIFY(chooser->property("visible").toBool());
        // The same chooser, now in save mode, shows the save label on its confirm button.
        QCOMPARE(part(u"chooserConfirmButton"_s)->property("text").toString(), u"שמור"_s);
        QTest::keyClick(window, Qt::Key_Escape);
        waitUntilClosed();
        // Two empty answers, one for each request.
        QCOMPARE(answers(), (QStringList{QString(), QString()}));
    }

    void clickIntoAFolderAndChooseAFile_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("select and open") << false;
        QTest::newRow("double click") << true;
    }

    void clickIntoAFolderAndChooseAFile()
    {
        QFETCH(bool, doubleClick);
        openForOpening();
        // A single click on a folder enters it; no confirm is needed.
        click(part(u"entry:Sub"_s));
        QTRY_COMPARE(folderShown(), at(u"Sub"_s));
        // Waits for the new folder's entries before clicking one.
        QTRY_VERIFY(part(u"entry:b.json"_s));

        if (doubleClick) {
            click(part(u"entry:b.json"_s), true);
        } else {
            click(part(u"entry:b.json"_s));
            QQuickItem *confirm = part(u"chooserConfirmButton"_s);
            // Selecting a file enables confirm but answers nothing until confirm is clicked.
            QTRY_VERIFY(confirm->isEnabled());
            QCOMPARE(answers(), QStringList());
            click(confirm);
        }
        waitUntilClosed();
        QCOMPARE(answers(), QStringList{at(u"Sub/b.json"_s)});

        // The next request starts where this one ended.
        openForOpening();
        // The remembered folder is now Sub; init resets it for the next test.
        QCOMPARE(folderShown(), at(u"Sub"_s));
    }

    // The first click of a double click opens the folder; the second lands
    // on whatever the new folder shows there and must not choose it.
    void doubleClickOnAFolderOnlyOpensIt()
    {
        openForOpening();
        QQuickItem *sub = part(u"entry:Sub"_s);
        QVERIFY(sub);
        click(sub, true);
        QTRY_COMPARE(folderShown(), at(u"Sub"_s));
        // Gives the second click time to choose something, so its absence means something.
        QTest::qWait(50);
        QVERIFY(chooser->property("opened").toBool());
        QCOMPARE(answers(), QStringList());
        // -1 means no entry of the new folder was selected by the second click.
        QCOMPARE(part(u"entryList"_s)->property("currentIndex").toInt(), -1);
    }

    void keyboardOnly()
    {
        openForOpening();
        // The list takes focus on open, with no current entry.
        QTRY_VERIFY(part(u"entryList"_s)->hasActiveFocus());
        // One Down moves from no entry to index 0, the first folder.
        QTest::keyClick(window, Qt::Key_Down); // "empty"
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(folderShown(), at(u"empty"_s));
        QVERIFY(part(u"emptyText"_s));
        QCOMPARE(part(u"emptyText"_s)->property("text").toString(), u"אין כאן קבצים מתאימים"_s);

        // Backspace goes up to the parent folder, again with no current entry.
        QTest::keyClick(window, Qt::Key_Backspace);
        QTRY_COMPARE(folderShown(), fixture.path());
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        // Three Downs give index 2: empty, Sub, then other.json.
        QTest::keyClick(window, Qt::Key_Down); // "other.json"
        QTest::keyClick(window, Qt::Key_Return);
        waitUntilClosed();
        QCOMPARE(answers(), QStringList{at(u"other.json"_s)});
    }

    void save_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("typed"); // empty: keep the suggestion
        QTest::addColumn<QString>("answer");

        // A suggestion without the extension gets it added; one that already has it is left as it
        // is.
        QTest::newRow("the suggestion, extension appended")
            << u"ייצוא"_s << QString() << u"ייצוא.json"_s;
        QTest::newRow("the suggestion with its extension")
            << u"export.json"_s << QString() << u"export.json"_s;
        QTest::newRow("a typed name") << u"export"_s << u"שירים שלי"_s << u"שירים שלי.json"_s;
        // A name with a folder part resolves under the folder shown, here the fixture root.
        QTest::newRow("a name in a sub-folder") << u"export"_s << u"Sub/new"_s << u"Sub/new.json"_s;
    }

    void save()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, typed);
        QFETCH(QString, answer);

        openForSaving(suggested);
        QQuickItem *name = part(u"nameField"_s);
        QVERIFY(name);
        // The field shows the suggestion as given, before any extension is added.
        QCOMPARE(name->property("text").toString(), suggested);
        QTRY_VERIFY(name->hasActiveFocus());
        QCOMPARE(part(u"chooserConfirmButton"_s)->property("text").toString(), u"שמור"_s);
        if (!typed.isEmpty())
            typeInto(u"nameField"_s, typed);
        QTest::keyClick(window, Qt::Key_Return);
        waitUntilClosed();
        // at() resolves the expected relative name under the fixture, as the chooser does.
        QCOMPARE(answers(), QStringList{at(answer)});
    }

    // An existing file is replaced only after the user says so; "ביטול" on
    // the question keeps the chooser open with nothing answered.
    void replacingAFileAsksFirst()
    {
        openForSaving(u"songs"_s);
        // songs.json exists in the fixture, so confirming asks before answering.
        click(part(u"chooserConfirmButton"_s));

        QObject *question = replaceDialog();
        QTRY_VERIFY(question->property("opened").toBool());
        QCOMPARE(question->property("title").toString(), u"החלפת קובץ"_s);
        // The file name sits between U+200E left-to-right marks, so the Latin name keeps its order
        // inside the right-to-left sentence.
        QCOMPARE(question->property("message").toString(),
                 u"הקובץ \u200Esongs.json\u200E כבר קיים. להחליף אותו?"_s);
        QQuickItem *footer = question->property("footer").value<QQuickItem *>();
        QCOMPARE(findIn(footer, u"confirmButton"_s)->property("text").toString(), u"החלף"_s);

        click(findIn(footer, u"cancelButton"_s));
        QTRY_VERIFY(!question->property("visible").toBool());
        QVERIFY(chooser->property("opened").toBool());
        // Cancelling the question answers nothing, and the chooser stays up.
        QCOMPARE(answers(), QStringList());

        // Asked again, and this time replaced.
        QTRY_VERIFY(part(u"nameField"_s)->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(question->property("opened").toBool());
        click(findIn(footer, u"confirmButton"_s));
        waitUntilClosed();
        QCOMPARE(answers(), QStringList{at(u"songs.json"_s)});
    }

    // Clicking a file while saving takes its name, so saving over it is one
    // more click (and the question).
    void clickingAFileWhileSavingTakesItsName()
    {
        openForSaving(u"export"_s);
        click(part(u"entry:other.json"_s));
        // The file's full name, extension included, replaces the typed name.
        QTRY_COMPARE(part(u"nameField"_s)->property("text").toString(), u"other.json"_s);
        click(part(u"chooserConfirmButton"_s));
        // other.json exists, so the question opens and nothing is answered; cleanup closes the
        // question.
        QTRY_VERIFY(replaceDialog()->property("opened").toBool());
        QCOMPARE(answers(), QStringList());
    }

    void saveRefusesWhatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");

        // There is no folder called nowhere in the fixture, so the name cannot be saved there.
        QTest::newRow("missing folder") << u"nowhere/x"_s << u"התיקייה לא נמצאה"_s;
        // A name of spaces only counts as no name.
        QTest::newRow("blank") << u"   "_s << u"יש להקליד שם קובץ"_s;
    }

    void saveRefusesWhatCannotBeWritten()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        openForSaving(u"export"_s);
        typeInto(u"nameField"_s, typed);
        QTest::keyClick(window, Qt::Key_Return);
        // part finds only visible items, so this waits until the error label is shown.
        QTRY_VERIFY(part(u"nameError"_s));
        QCOMPARE(part(u"nameError"_s)->property("text").toString(), error);
        QVERIFY(chooser->property("opened").toBool());
        QCOMPARE(answers(), QStringList());
    }
};

QTEST_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"
