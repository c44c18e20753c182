// The shortcut settings screen in the real frame, offscreen, driven as a
// user does: the edit button of a row, keys pressed into the capture box,
// the dialog's buttons. What is stored is checked through the shortcut map.
// Any QML warning fails a test.

#include "FrameHarness.h"
#include "data/records/CustomChord.h"
#include "data/repositories/SongRepository.h"
#include "editor/SongEditor.h"
#include "router/AppRouter.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/ShortcutListModel.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/shortcuts/ShortcutMap.h"
#include "theme/ThemeController.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kChordX = u"3c000000-0000-4000-8000-0000000000c1"_s;
const QString kShortcutX = u"custom_chord_"_s + kChordX;
const QString kSongInG = u"3c000000-0000-4000-8000-000000000001"_s;
} // namespace

class TestShortcutsSettingsScreen : public QObject
{
    Q_OBJECT

    FrameHarness frame;

    static ShortcutMap &shortcuts() { return AppState::instance().shortcuts(); }

    QQuickItem *screen() const { return frame.currentScreen(); }
    ShortcutListModel *model() const
    {
        return screen()->property("shortcuts").value<ShortcutListModel *>();
    }
    QObject *dialog() const { return screen()->property("captureDialog").value<QObject *>(); }
    ShortcutCapture *capture() const
    {
        return dialog()->property("capture").value<ShortcutCapture *>();
    }
    QQuickItem *dialogButton(const QString &name) const
    {
        return FrameHarness::findIn(dialog(), name);
    }

    void open()
    {
        AppRouter::instance()->push(u"/shortcuts"_s);
        QTRY_VERIFY(screen() && screen()->objectName() == u"ShortcutsSettingsScreen"_s);
        frame.waitUntilSettled();
    }

    // The rows as shown: label and combination, section by section.
    QStringList rows(const QString &section) const
    {
        QStringList out;
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row);
            if (index.data(ShortcutListModel::SectionRole).toString() == section)
                out.append(index.data(ShortcutListModel::LabelRole).toString() + u" "_s
                           + index.data(ShortcutListModel::KeysRole).toString());
        }
        return out;
    }
    QString keysOf(const QString &id) const { return shortcuts().shortcut(id)->displayString(); }

    // Opens the capture dialog with the row's edit button.
    void edit(const QString &shortcutId)
    {
        QQuickItem *list = FrameHarness::findIn(screen(), u"shortcutList"_s);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = FrameHarness::findIn(list, u"shortcutRow_"_s + shortcutId)));
        frame.click(FrameHarness::findIn(row, u"editShortcutButton"_s));
        QTRY_VERIFY(dialog()->property("opened").toBool());
        QTRY_VERIFY(capture()->hasActiveFocus());
        QCOMPARE(capture()->shortcutId(), shortcutId);
    }
    void clickDialogButton(const QString &name)
    {
        frame.click(dialogButton(name));
        QTRY_VERIFY(!dialog()->property("visible").toBool());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        frame.start();
    }

    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void cleanup()
    {
        frame.reset();
        AppState::instance().library().removeCustomChord(kChordX);
        const QList<ShortcutDefinition> all = shortcuts().shortcuts();
        for (const ShortcutDefinition &definition : all)
            shortcuts().reset(definition.id);
    }

    void theNineDefaultsAndNoCustomChordSection()
    {
        open();
        QCOMPARE(rows(u"shortcuts"_s), (QStringList{
                                           u"הזז אקורד שמאלה Ctrl+Arrow Left"_s,
                                           u"הזז אקורד ימינה Ctrl+Arrow Right"_s,
                                           u"אקורד 1 Ctrl+1"_s,
                                           u"אקורד 2 Ctrl+2"_s,
                                           u"אקורד 3 Ctrl+3"_s,
                                           u"אקורד 4 Ctrl+4"_s,
                                           u"אקורד 5 Ctrl+5"_s,
                                           u"אקורד 6 Ctrl+6"_s,
                                           u"אקורד 7 Ctrl+7"_s,
                                       }));
        QVERIFY(rows(u"customChords"_s).isEmpty());
        QVERIFY(!model()->hasCustomChords());
    }

    // "אקורד 2" to Ctrl+1 while "אקורד 1" has it: refused on the error snack
    // bar, nothing changed. Then to a free combination: stored.
    void aClashIsRefusedNamingTheOtherShortcut()
    {
        open();
        edit(u"chord_2"_s);
        QCOMPARE(dialog()->property("title").toString(), u"שנה קיצור: אקורד 2"_s);
        QVERIFY(!dialogButton(u"saveButton"_s)->isEnabled());
        frame.tap(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(capture()->shownKeys(), u"Ctrl+1"_s);
        QVERIFY(dialogButton(u"saveButton"_s)->isEnabled());
        clickDialogButton(u"saveButton"_s);

        QObject *snackBar = screen()->findChild<QObject *>(u"clashSnackBar"_s);
        QTRY_VERIFY(snackBar->property("opened").toBool());
        QCOMPARE(snackBar->property("message").toString(), u"הקיצור כבר בשימוש עבור: אקורד 1"_s);
        QVERIFY(snackBar->property("error").toBool());
        QCOMPARE(keysOf(u"chord_2"_s), u"Ctrl+2"_s);
        QCOMPARE(keysOf(u"chord_1"_s), u"Ctrl+1"_s);

        edit(u"chord_2"_s);
        frame.tap(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
        clickDialogButton(u"saveButton"_s);
        QCOMPARE(keysOf(u"chord_2"_s), u"Ctrl+Shift+1"_s);
        QVERIFY(rows(u"shortcuts"_s).contains(u"אקורד 2 Ctrl+Shift+1"_s));
    }

    // Esc is a combination in the box, not a close; a lone Shift, a key's
    // repeat and "ביטול" take nothing.
    void theBoxTakesEscAndIgnoresLoneModifiers()
    {
        open();
        edit(u"chord_5"_s);
        frame.press(Qt::Key_Shift, Qt::ShiftModifier);
        frame.release(Qt::Key_Shift);
        QVERIFY(!capture()->hasCapture());
        QVERIFY(!dialogButton(u"saveButton"_s)->isEnabled());
        QCOMPARE(capture()->shownKeys(), u"Ctrl+5"_s);

        capture()->setListening(true);
        // Through the window system's path, where the dialog's own Esc
        // shortcut is looked up first.
        QTest::keyClick(frame.window(), Qt::Key_Escape);
        QVERIFY(dialog()->property("opened").toBool());
        QVERIFY(!capture()->isListening());
        QCOMPARE(capture()->shownKeys(), u"Escape"_s);
        QVERIFY(dialogButton(u"saveButton"_s)->isEnabled());

        // A later key replaces the capture; a repeat does not.
        frame.tap(Qt::Key_F5, Qt::AltModifier);
        frame.pressRepeated(Qt::Key_F6, Qt::AltModifier);
        QCOMPARE(capture()->shownKeys(), u"Alt+F5"_s);

        clickDialogButton(u"cancelButton"_s);
        QCOMPARE(keysOf(u"chord_5"_s), u"Ctrl+5"_s);

        edit(u"chord_5"_s);
        frame.tap(Qt::Key_Escape);
        clickDialogButton(u"saveButton"_s);
        QCOMPARE(keysOf(u"chord_5"_s), u"Escape"_s);
    }

    // Rebound here, the chord's new combination works in the editor and
    // the old one no longer does.
    void aRebindingWorksInTheEditor()
    {
        open();
        edit(u"chord_2"_s);
        frame.tap(Qt::Key_2, Qt::AltModifier);
        clickDialogButton(u"saveButton"_s);
        QCOMPARE(keysOf(u"chord_2"_s), u"Alt+2"_s);

        SongRepository songs;
        songs.save(Song(kSongInG, {.title = u"סול"_s,
                                   .versions = OrderedStringMap{{u"רגיל"_s, QString()}},
                                   .originalKey = u"G"_s}));
        AppState::instance().library().load();
        AppRouter::instance()->push(u"/editor/"_s + kSongInG);
        QTRY_VERIFY(screen() && screen()->objectName() == u"SongEditorScreen"_s);
        auto *editor = screen()->property("editor").value<SongEditor *>();
        QTRY_VERIFY(editor->isLoaded());
        frame.waitUntilSettled();
        QQuickItem *field = FrameHarness::findIn(screen(), u"rawEditorField"_s);
        frame.click(field);
        QTRY_VERIFY(field->hasActiveFocus());

        frame.tap(Qt::Key_2, Qt::AltModifier);
        QTRY_COMPARE(songs.getById(kSongInG)->versions.value(u"רגיל"_s), u"[Am]"_s);
        frame.tap(Qt::Key_2, Qt::ControlModifier);
        QVERIFY(!editor->hasPendingActions());
        QCOMPARE(songs.getById(kSongInG)->versions.value(u"רגיל"_s), u"[Am]"_s);
    }

    void resetPutsTheDefaultBack()
    {
        open();
        edit(u"nudge_left"_s);
        QCOMPARE(dialogButton(u"resetButton"_s)->property("text").toString(), u"אפס לברירת מחדל"_s);
        frame.tap(Qt::Key_H, Qt::AltModifier);
        clickDialogButton(u"saveButton"_s);
        QCOMPARE(keysOf(u"nudge_left"_s), u"Alt+H"_s);

        edit(u"nudge_left"_s);
        QCOMPARE(capture()->shownKeys(), u"Alt+H"_s);
        clickDialogButton(u"resetButton"_s);
        QCOMPARE(keysOf(u"nudge_left"_s), u"Ctrl+Arrow Left"_s);
        QCOMPARE(rows(u"shortcuts"_s).constFirst(), u"הזז אקורד שמאלה Ctrl+Arrow Left"_s);
    }

    // A custom chord's shortcut, bound from a Hebrew layout: Alt and the key
    // of "כ" is Alt+F. Bound, it is listed in both sections; cleared, it
    // leaves the first and shows "לא מוגדר" in the second.
    void aCustomChordShortcutBoundAndCleared()
    {
        AppState::instance().library().saveCustomChord(CustomChord(kChordX, u"Am7"_s, 0));
        open();
        QVERIFY(model()->hasCustomChords());
        QCOMPARE(rows(u"customChords"_s), QStringList{u"אקורד מותאם: Am7 לא מוגדר"_s});
        QVERIFY(FrameHarness::findIn(screen(), u"customChordsHeading"_s));

        edit(kShortcutX);
        QCOMPARE(capture()->shownKeys(), u"לא מוגדר"_s);
        QCOMPARE(dialogButton(u"resetButton"_s)->property("text").toString(), u"נקה"_s);
        // As xcb gives it: the Hebrew letter, the X key code of F.
        QKeyEvent kaph(QEvent::KeyPress, 0x05DB, Qt::AltModifier, 41, 0xceb, 0, u"כ"_s);
        QGuiApplication::sendEvent(frame.window(), &kaph);
        QCOMPARE(capture()->shownKeys(), u"Alt+F"_s);
        clickDialogButton(u"saveButton"_s);
        QCOMPARE(rows(u"shortcuts"_s).constLast(), u"אקורד מותאם: Am7 Alt+F"_s);
        QCOMPARE(rows(u"customChords"_s), QStringList{u"אקורד מותאם: Am7 Alt+F"_s});

        edit(kShortcutX);
        clickDialogButton(u"resetButton"_s);
        QCOMPARE(rows(u"shortcuts"_s).size(), 9);
        QCOMPARE(rows(u"customChords"_s), QStringList{u"אקורד מותאם: Am7 לא מוגדר"_s});
        QVERIFY(!shortcuts().shortcut(kShortcutX));
    }
};

QTEST_MAIN(TestShortcutsSettingsScreen)
#include "tst_shortcuts_settings_screen.moc"
