// The settings screen, tag management and custom chords in the real frame,
// driven as a user drives them: switches, the add-font dialog, the backup
// and restore through the question and the file chooser, the tag dialog
// and its swatches, the chord name dialog. Any QML warning fails.

#include "FrameHarness.h"
#include "UserMessages.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseManager.h"
#include "data/records/CustomChord.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "router/AppRouter.h"
#include "settings/AutomaticBackupList.h"
#include "state/AppState.h"
#include "state/backups/AutomaticBackups.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

class TestSettingsScreens : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    QTemporaryDir files;

    // The settings and the library come from the one AppState instance, so a change made by one
    // test is still there in the next unless that test puts it back, as several tests below do at
    // their end.
    Settings &settings() const { return AppState::instance().settings(); }
    SongLibrary &library() const { return AppState::instance().library(); }

    // Replaces the stored songs, tags and custom chords and reads them again.
    void seed(const QList<Song> &songs, const QList<Tag> &tags,
              const QList<CustomChord> &chords = {})
    {
        // Each repository is a fresh object for every call. Everything stored is removed before
        // anything is saved, so an id that is seeded again starts from a clean store. Songs, tags
        // and chords are each cleared in full even when the matching list is empty.
        for (const auto &song : SongRepository().getAll())
            SongRepository().remove(song->id);
        for (const auto &tag : TagRepository().getAll())
            TagRepository().remove(tag->id);
        for (const auto &chord : CustomChordRepository().getAll())
            CustomChordRepository().remove(chord->id);
        for (const Song &song : songs)
            SongRepository().save(song);
        for (const Tag &tag : tags)
            TagRepository().save(tag);
        for (const CustomChord &chord : chords)
            CustomChordRepository().save(chord);
        // The repositories write to the store directly. Reloading the library afterwards makes the
        // screens read what was just seeded.
        library().load();
    }

    void open(const QString &route, const QString &screen)
    {
        // The push only requests the screen. The wait checks the current screen's objectName until
        // it matches, and waitUntilSettled then keeps the first click of a test from landing while
        // the frame is still changing screens.
        AppRouter::instance()->push(route);
        QTRY_VERIFY(frame.currentScreen() && frame.currentScreen()->objectName() == screen);
        frame.waitUntilSettled();
    }

    // A named item of the current screen, scrolled into view when it lies in
    // a scrolling list.
    QQuickItem *onScreen(const QString &name) const
    {
        // Returns null when nothing of this name is found. Callers below call methods on the
        // result at once, so a wrong name stops the test there.
        QQuickItem *item = FrameHarness::findIn(frame.currentScreen(), name);
        // Only the nearest Flickable ancestor is scrolled (see the break below). The walk starts
        // at the item's parent, so an item that is itself a Flickable is not moved.
        for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            auto *content = up->property("contentItem").value<QQuickItem *>();
            // The item's top is measured in the Flickable's content coordinates, which is the same
            // space contentY uses.
            const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
            // The largest contentY that shows no empty space below the content; for content
            // shorter than the view this is 0.
            const qreal maxY = std::max(0.0, up->property("contentHeight").toReal() - up->height());
            // Puts the item about a third of the way down the view, clamped. Example: with
            // contentHeight 1000, height 300 and y 800, the target 800 − 100 = 700 is clamped to
            // maxY 700; with y 50, 50 − 100 is clamped to 0.
            up->setProperty("contentY", std::clamp(y - up->height() / 3, 0.0, maxY));
            break;
        }
        return item;
    }

    // A popup of the current screen, once it is open.
    QObject *openedPopup(const QString &name) const
    {
        // findChild searches the screen's QObject children. It works for a popup declared in the
        // screen, but not for the items shown inside it.
        QObject *popup = frame.currentScreen()->findChild<QObject *>(name);
        // A popup that exists but is not open counts as absent, so QTRY_VERIFY(openedPopup(...))
        // polls until it opens. A missing popup is treated the same way.
        if (!popup || !popup->property("opened").toBool())
            return nullptr;
        return popup;
    }

    // Every item of this name under `scope`, delegates of lists included
    // (they are items of the list, not its QObject children).
    static void collect(QQuickItem *scope, const QString &name, QList<QQuickItem *> &found)
    {
        if (!scope)
            return;
        // The scope itself is checked as well, so a named root is found too. The search is
        // depth-first in childItems order, and that order is the order in which matches are
        // appended.
        if (scope->objectName() == name)
            found.append(scope);
        for (QQuickItem *child : scope->childItems())
            collect(child, name, found);
    }

    // A named item of a popup of the current screen: its parts live under
    // the popup's own item, outside the window's item tree.
    QQuickItem *inPopup(const QString &popup, const QString &name) const
    {
        // Returns null when the screen has no popup of this name.
        QObject *dialog = frame.currentScreen()->findChild<QObject *>(popup);
        if (!dialog)
            return nullptr;
        QList<QQuickItem *> found;
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        // The search starts at the parent of contentItem, which is the popup's own item, so header
        // and footer parts are searched as well as the content. If there is no contentItem,
        // nothing is collected here.
        collect(content ? content->parentItem() : nullptr, name, found);
        // When the item tree holds no match, the popup's own object tree is searched as a
        // fallback. Otherwise the first depth-first match wins.
        return found.isEmpty() ? FrameHarness::findIn(dialog, name) : found.first();
    }

    // Closed and done with its exit transition: until then its dim still
    // takes the clicks meant for the screen.
    bool popupGone(const QString &name) const
    {
        QObject *popup = frame.currentScreen()->findChild<QObject *>(name);
        // opened turns false as soon as closing begins, but visible stays true until the exit
        // transition ends, so this waits longer than !opened does. A popup that is not found
        // counts as not gone.
        return popup && !popup->property("visible").toBool();
    }

    void clickIn(const QString &popup, const QString &name)
    {
        QQuickItem *item = inPopup(popup, name);
        // QVERIFY2 returns only from this helper. The failure is recorded with the item's name,
        // but the calling test goes on running.
        QVERIFY2(item, qPrintable(name));
        frame.click(item);
    }

    void typeInto(const QString &popup, const QString &field, const QString &text)
    {
        QQuickItem *item = inPopup(popup, field);
        QVERIFY(item);
        // Sets text directly instead of typing it, so no key events or input validation take part;
        // only bindings on text react.
        item->setProperty("text", text);
    }

    QString fileOf(const QString &name) const
    {
        // A path inside the data folder that DatabaseManager reports, not inside the temporary
        // folder.
        return QDir(DatabaseManager::dataFolder()).filePath(name);
    }

    // The app's own chooser of the settings screen, answered with a typed
    // path as a user who pastes one.
    void chooseInFileChooser(const QString &path)
    {
        QObject *chooser = frame.currentScreen()->findChild<QObject *>(u"fileChooser"_s);
        QVERIFY(chooser);
        // The chooser must have finished opening before its field is filled and Return is sent, or
        // the key can reach an item underneath it.
        QTRY_VERIFY(chooser->property("opened").toBool());
        // In saving mode the typed path goes into the name field, and otherwise into the path
        // field. Active focus makes the window's Return key reach that field.
        if (chooser->property("saving").toBool()) {
            QQuickItem *nameField = FrameHarness::findIn(chooser, u"nameField"_s);
            QVERIFY(nameField);
            nameField->setProperty("text", path);
            nameField->forceActiveFocus();
        } else {
            QQuickItem *pathField = FrameHarness::findIn(chooser, u"pathField"_s);
            QVERIFY(pathField);
            pathField->setProperty("text", path);
            pathField->forceActiveFocus();
        }
        QTest::keyClick(frame.window(), Qt::Key_Return);
        // Waiting for visible rather than opened lets the exit transition finish, so the next
        // click is not taken by the chooser's dim.
        QTRY_VERIFY(!chooser->property("visible").toBool());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Any warning matches .*, so every QML or Qt warning fails the run. This is set here so
        // that start() is covered, and again in init() for each test function.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        // The temporary folder must exist before any backup is written into it.
        QVERIFY(files.isValid());
        // The frame is started once and shared by all tests; cleanup() only resets it between
        // them.
        frame.start();
    }

    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // Runs after every test function, so each one begins from a reset frame. The stored data and
    // the settings are not touched here.
    void cleanup() { frame.reset(); }

    void theScreenShowsTheDefaults()
    {
        open(u"/settings"_s, u"SettingsScreen"_s);
        // These are the values before any test has changed a setting, since this slot runs first.
        // The sliders stay hidden while their switches are off.
        QVERIFY(onScreen(u"themeSwitch"_s)->property("checked").toBool());
        QCOMPARE(onScreen(u"themeRow"_s)->property("subtitle").toString(), u"כהה"_s);
        QCOMPARE(onScreen(u"textSizeValue"_s)->property("text").toString(), u"גודל נוכחי: 1.0"_s);
        QCOMPARE(onScreen(u"fontFamilyRow"_s)->property("subtitle").toString(), u"ברירת מחדל"_s);
        QVERIFY(!onScreen(u"removeFontButton"_s)->isVisible());
        QVERIFY(!onScreen(u"autoAdvanceDelaySlider"_s)->isVisible());
        QVERIFY(!onScreen(u"globalDelaySlider"_s)->isVisible());
        QCOMPARE(onScreen(u"globalDelayRow"_s)->property("subtitle").toString(),
                 u"כבוי – כל שיר משתמש בהגדרה המקומית שלו"_s);
    }

    void switchesActAtOnce()
    {
        open(u"/settings"_s, u"SettingsScreen"_s);
        // The click changes the setting with no confirm step, which is why the check right after
        // it needs no wait. Showing the slider is a binding, so that check polls.
        frame.click(onScreen(u"autoAdvanceSwitch"_s));
        QVERIFY(settings().autoAdvance());
        QTRY_VERIFY(onScreen(u"autoAdvanceDelaySlider"_s)->isVisible());
        QCOMPARE(onScreen(u"autoAdvanceDelayText"_s)->property("text").toString(),
                 u"השהיה לפני מעבר לשיר הבא: 3ש׳"_s);
        frame.click(onScreen(u"autoAdvanceSwitch"_s));
        QVERIFY(!settings().autoAdvance());

        // Off and on again is 3 seconds, not what it was before.
        settings().setGlobalScrollDelay(12.0);
        frame.click(onScreen(u"globalDelaySwitch"_s));
        QVERIFY(!settings().hasGlobalScrollDelay());
        frame.click(onScreen(u"globalDelaySwitch"_s));
        QCOMPARE(settings().globalScrollDelay(), 3.0);
        QCOMPARE(onScreen(u"globalDelayText"_s)->property("text").toString(), u"השהיה: 3ש׳"_s);
        // Restored here so the global delay is off again for later tests.
        settings().resetGlobalScrollDelay();

        frame.click(onScreen(u"themeSwitch"_s));
        QVERIFY(!settings().isDarkThemeChosen());
        QCOMPARE(onScreen(u"themeRow"_s)->property("subtitle").toString(), u"בהיר"_s);
    }

    // The spelling of transposed chords: chosen here, shown as stored.
    void chordSpellingIsChosenAndShown()
    {
        open(u"/settings"_s, u"SettingsScreen"_s);
        QQuickItem *choice = onScreen(u"chordSpellingChoice"_s);
        QCOMPARE(choice->property("currentIndex").toInt(), 0);
        // Invoking activated acts like a user's pick of index 2; setting currentIndex alone would
        // not send it.
        QMetaObject::invokeMethod(choice, "activated", Q_ARG(int, 2));
        QCOMPARE(settings().chordSpelling(), ChordSpelling::Choice::ByKey);
        // The opposite direction: a value set in code shows in the box, here as index 1.
        settings().setChordSpelling(ChordSpelling::Choice::Flats);
        QCOMPARE(choice->property("currentIndex").toInt(), 1);
        // Put back at the end, since the settings outlive this test.
        settings().setChordSpelling(ChordSpelling::Choice::Sharps);
    }

    void aCustomFontIsAddedTrimmedAndNotChosen()
    {
        open(u"/settings"_s, u"SettingsScreen"_s);
        // Three tries in turn: padded, blank and a repeat of the first name once trimmed. The
        // check after the loop shows they leave exactly one stored name, so padding is trimmed, a
        // blank name is dropped and a duplicate is not added.
        for (const QString &typed : {u"  Assistant  "_s, u"   "_s, u"Assistant"_s}) {
            frame.click(onScreen(u"addFontButton"_s));
            QTRY_VERIFY(openedPopup(u"addFontDialog"_s));
            typeInto(u"addFontDialog"_s, u"fontNameField"_s, typed);
            clickIn(u"addFontDialog"_s, u"confirmFontButton"_s);
            QTRY_VERIFY(popupGone(u"addFontDialog"_s));
        }
        QCOMPARE(settings().customFonts(), QStringList{u"Assistant"_s});
        // Adding a font does not choose it; the family stays empty.
        QCOMPARE(settings().fontFamily(), QString());

        // The list offers it after the built-in families; choosing it there
        // makes it the song font.
        QQuickItem *combo = onScreen(u"fontFamilyCombo"_s);
        // The count is 21 entries, so index 20 below is the last one, where the single added font
        // sits.
        QCOMPARE(combo->property("count").toInt(), 1 + 19 + 1);
        frame.click(combo);
        auto *popup = combo->property("popup").value<QObject *>();
        QTRY_VERIFY(popup->property("opened").toBool());
        // activated is invoked on the combo rather than clicking a delegate, so the open popup
        // stays open. Escape below closes it, and the wait makes sure it has left before the next
        // click.
        QVERIFY(QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 20)));
        QCOMPARE(settings().fontFamily(), u"Assistant"_s);
        QTest::keyClick(frame.window(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        settings().resetFontFamily();

        // Chosen, it can be removed, and the row falls back to the default.
        settings().setFontFamily(u"Assistant"_s);
        // The remove button appears only once the chosen family is the custom font.
        QTRY_VERIFY(onScreen(u"removeFontButton"_s)->isVisible());
        frame.click(onScreen(u"removeFontButton"_s));
        // A single click removes the font from the list and resets the chosen family together.
        QVERIFY(settings().customFonts().isEmpty());
        QCOMPARE(settings().fontFamily(), QString());
        QCOMPARE(onScreen(u"fontFamilyRow"_s)->property("subtitle").toString(), u"ברירת מחדל"_s);
    }

    // The two drop-downs stand in one column, as wide as each other, and
    // the font's remove button showing up moves neither.
    void theDropDownsStandInOneColumn()
    {
        open(u"/settings"_s, u"SettingsScreen"_s);
        QQuickItem *font = onScreen(u"fontFamilyCombo"_s);
        QQuickItem *spelling = onScreen(u"chordSpellingChoice"_s);
        const auto left = [](QQuickItem *item) { return item->mapToScene({0, 0}).x(); };
        // Waits for every pending polish, so the layout has finished before geometry is compared.
        // Without it, widths could be read mid-layout.
        QVERIFY(QQuickTest::qWaitForPolish(frame.window()));
        QCOMPARE(font->width(), spelling->width());
        QCOMPARE(left(font), left(spelling));

        settings().addCustomFont(u"Assistant"_s);
        settings().setFontFamily(u"Assistant"_s);
        QTRY_VERIFY(onScreen(u"removeFontButton"_s)->isVisible());
        // Once the button has appeared, polish is awaited again, so the second comparison sees the
        // layout with the button in place.
        QVERIFY(QQuickTest::qWaitForPolish(frame.window()));
        QCOMPARE(left(font), left(spelling));
        settings().removeCustomFont(u"Assistant"_s);
        settings().resetFontFamily();
    }

    void decliningTheRestoreQuestionOpensNoFileDialog()
    {
        open(u"/settings"_s, u"SettingsScreen"_s);
        frame.click(onScreen(u"importDatabaseRow"_s));
        QTRY_VERIFY(openedPopup(u"importQuestion"_s));
        QCOMPARE(openedPopup(u"importQuestion"_s)->property("message").toString(),
                 u"פעולה זו תחליף את כל הנתונים הקיימים. האם להמשיך?"_s);
        clickIn(u"importQuestion"_s, u"cancelButton"_s);
        QTRY_VERIFY(popupGone(u"importQuestion"_s));
        // The chooser object exists but must still be hidden, which shows that cancelling does not
        // open it.
        QVERIFY(!frame.currentScreen()
                     ->findChild<QObject *>(u"fileChooser"_s)
                     ->property("visible")
                     .toBool());
    }

    // A user's whole round: back up, delete songs, restore the songs box,
    // and the library shows them again without a restart.
    void backupThenRestoreOfTheSongsBox()
    {
        seed({Song(u"a"_s, {.title = u"ראשון"_s}), Song(u"b"_s, {.title = u"שני"_s})}, {});
        open(u"/settings"_s, u"SettingsScreen"_s);
        // Counts each reported user message. The first argument of each emission is the message
        // text.
        QSignalSpy messages(UserMessages::instance(), &UserMessages::reported);

        const QString backup = files.filePath(u"tunevault_backup"_s);
        frame.click(onScreen(u"exportDatabaseRow"_s));
        // Export opens the chooser in saving mode, so the backup path goes into its name field.
        chooseInFileChooser(backup);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
                 u"הגיבוי נשמר ב: \u2068"_s + QDir::toNativeSeparators(backup) + u"\u2069"_s);

        library().removeSong(u"a"_s);
        QCOMPARE(library().songCount(), 1);

        frame.click(onScreen(u"importDatabaseRow"_s));
        QTRY_VERIFY(openedPopup(u"importQuestion"_s));
        clickIn(u"importQuestion"_s, u"confirmButton"_s);
        QTRY_VERIFY(popupGone(u"importQuestion"_s));
        // The backup is a folder; only its songs box is restored here.
        chooseInFileChooser(QDir(backup).filePath(u"songs.hive"_s));
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).at(0).toString(), u"יובא קובץ אחד. הספרייה נטענה מחדש."_s);
        // The count is back to 2 at once, without a new start, because the restore reloads the
        // library.
        QCOMPARE(library().songCount(), 2);
    }

    // Two box files checked in the app's chooser, one click each, restore
    // together and the settings follow at once.
    void twoFilesCheckedInTheChooserAreRestoredTogether()
    {
        seed({Song(u"a"_s, {.title = u"ראשון"_s})}, {});
        // Light is saved in the backup and Dark is set afterwards, so only a restored settings box
        // can bring Light back.
        settings().setThemeMode(Settings::ThemeMode::Light);
        const QString backup = files.filePath(u"two"_s);
        open(u"/settings"_s, u"SettingsScreen"_s);
        QSignalSpy messages(UserMessages::instance(), &UserMessages::reported);
        frame.click(onScreen(u"exportDatabaseRow"_s));
        chooseInFileChooser(backup);
        QTRY_COMPARE(messages.size(), 1);
        library().removeSong(u"a"_s);
        settings().setThemeMode(Settings::ThemeMode::Dark);

        frame.click(onScreen(u"importDatabaseRow"_s));
        QTRY_VERIFY(openedPopup(u"importQuestion"_s));
        clickIn(u"importQuestion"_s, u"confirmButton"_s);
        QTRY_VERIFY(popupGone(u"importQuestion"_s));
        QObject *chooser = frame.currentScreen()->findChild<QObject *>(u"fileChooser"_s);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QQuickItem *pathField = inPopup(u"fileChooser"_s, u"pathField"_s);
        pathField->setProperty("text", backup);
        pathField->forceActiveFocus();
        // Return on a folder path lists the folder inside the chooser instead of closing it. Its
        // files appear as items named "entry:" followed by the file name.
        QTest::keyClick(frame.window(), Qt::Key_Return);
        QTRY_VERIFY(inPopup(u"fileChooser"_s, u"entry:songs.hive"_s));
        // Each click on an entry checks that file, so two clicks check two files. The label then
        // counts them before the confirm.
        frame.click(inPopup(u"fileChooser"_s, u"entry:songs.hive"_s));
        frame.click(inPopup(u"fileChooser"_s, u"entry:settings.hive"_s));
        QCOMPARE(inPopup(u"fileChooser"_s, u"checkedCount"_s)->property("text").toString(),
                 u"נבחרו 2 קבצים"_s);
        clickIn(u"fileChooser"_s, u"chooserConfirmButton"_s);

        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).at(0).toString(), u"יובאו 2 קבצים. הספרייה נטענה מחדש."_s);
        // The songs box brings back song "a" (1 song), and the settings box turns the theme back
        // to Light.
        QCOMPARE(library().songCount(), 1);
        QVERIFY(!settings().isDarkThemeChosen());
    }

    void aDamagedBoxIsRefusedAndTheLibraryStays()
    {
        seed({Song(u"a"_s, {.title = u"ראשון"_s})}, {});
        // The file is given a box's name but holds plain bytes. It lives in the temporary folder,
        // not in the data folder.
        const QString damaged = files.filePath(u"songs.hive"_s);
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a box at all");
        file.close();
        open(u"/settings"_s, u"SettingsScreen"_s);
        QSignalSpy messages(UserMessages::instance(), &UserMessages::reported);

        frame.click(onScreen(u"importDatabaseRow"_s));
        QTRY_VERIFY(openedPopup(u"importQuestion"_s));
        clickIn(u"importQuestion"_s, u"confirmButton"_s);
        QTRY_VERIFY(popupGone(u"importQuestion"_s));
        chooseInFileChooser(damaged);

        QTRY_COMPARE(messages.size(), 1);
        // Only the start is compared: the error prefix and the file name inside the opening
        // isolate mark. The rest of the text is printed on failure.
        QVERIFY2(messages.at(0).at(0).toString().startsWith(u"שגיאה בייבוא: \u2068songs.hive: "_s),
                 qPrintable(messages.at(0).at(0).toString()));
        QCOMPARE(library().songCount(), 1);
        // Both the library and the store still hold the seeded song, so the failed import changed
        // neither.
        QCOMPARE(SongRepository().getAll().size(), 1);
    }

    // The day's automatic backup, made while the program holds its boxes,
    // is listed with its date and songs, and one button restores it whole
    // after the restore's own question.
    void anAutomaticBackupIsListedAndRestoredInOneStep()
    {
        seed({Song(u"a"_s, {.title = u"ראשון"_s}), Song(u"b"_s, {.title = u"שני"_s})}, {});
        QVERIFY(settings().automaticBackup());
        AutomaticBackups &backups = AppState::instance().automaticBackups();
        // Clearing the folder makes today's backup be made anew instead of found. The spy is
        // created before the start so the finished signal is not missed.
        QDir(AutomaticBackups::folderIn(DatabaseManager::dataFolder())).removeRecursively();
        QSignalSpy finished(&backups, &AutomaticBackups::finished);
        AutomaticBackupList::instance()->startWhenLibraryReady();
        QTRY_COMPARE(finished.size(), 1);
        // A single finished signal arrives, and its first argument is compared to an empty string.
        QCOMPARE(finished.at(0).at(0).toString(), QString());

        open(u"/settings"_s, u"SettingsScreen"_s);
        QQuickItem *entry = onScreen(u"automaticBackup_0"_s);
        QVERIFY(entry);
        QVERIFY(!onScreen(u"noAutomaticBackups"_s)->isVisible());
        QStringList texts;
        // The entry's child items are read in order: the first holds the date text and the second
        // the song count.
        for (QQuickItem *child : entry->childItems())
            texts.append(child->property("text").toString());
        QCOMPARE(texts.value(0), AutomaticBackupList::dateText(QDate::currentDate()));
        QCOMPARE(texts.value(1), u"2 שירים"_s);

        library().removeSong(u"a"_s);
        QSignalSpy messages(UserMessages::instance(), &UserMessages::reported);
        frame.click(onScreen(u"restoreAutomaticBackup_0"_s));
        QTRY_VERIFY(openedPopup(u"importQuestion"_s));
        clickIn(u"importQuestion"_s, u"confirmButton"_s);
        QTRY_COMPARE(messages.size(), 1);
        // The box files are counted in the first listed backup's folder, so the expected message
        // follows however many boxes that backup holds.
        const int boxes =
            QDir(backups.entries().constFirst().path).entryList({u"*.hive"_s}, QDir::Files).size();
        QCOMPARE(messages.at(0).at(0).toString(),
                 u"יובאו %1 קבצים. הספרייה נטענה מחדש."_s.arg(boxes));
        // Song "a", removed just before, is back after the one-step restore.
        QCOMPARE(library().songCount(), 2);
        QTRY_VERIFY(popupGone(u"importQuestion"_s));

        // Switched off, no backup is made at the next start.
        frame.click(onScreen(u"automaticBackupSwitch"_s));
        QVERIFY(!settings().automaticBackup());
        QDir(AutomaticBackups::folderIn(DatabaseManager::dataFolder())).removeRecursively();
        AutomaticBackupList::instance()->startWhenLibraryReady();
        // After switching off, no run starts and finished still counts 1, so no new backup was
        // made. The setting is switched back on for later tests.
        QVERIFY(!backups.isRunning());
        QCOMPARE(finished.size(), 1);
        settings().setAutomaticBackup(true);
    }

    void aTagIsCreatedTrimmedWithItsColour()
    {
        seed({}, {});
        open(u"/tags"_s, u"TagManagementScreen"_s);
        // With nothing seeded, the list shows its empty-state text.
        QCOMPARE(onScreen(u"listStatusText"_s)->property("text").toString(), u"אין תגיות עדיין"_s);

        frame.click(onScreen(u"addTagButton"_s));
        QTRY_VERIFY(openedPopup(u"tagDialog"_s));
        QCOMPARE(openedPopup(u"tagDialog"_s)->property("title").toString(), u"תגית חדשה"_s);
        // A blank name keeps the dialog open and stores nothing.
        typeInto(u"tagDialog"_s, u"tagNameField"_s, u"   "_s);
        clickIn(u"tagDialog"_s, u"saveTagButton"_s);
        // No wait is needed here: the dialog never started closing, and nothing was stored.
        QVERIFY(openedPopup(u"tagDialog"_s));
        QVERIFY(library().tags().isEmpty());

        typeInto(u"tagDialog"_s, u"tagNameField"_s, u"  רוק "_s);
        // Swatches are named after their colour, so this name picks the blue one.
        clickIn(u"tagDialog"_s, u"swatch#1E88E5"_s);
        clickIn(u"tagDialog"_s, u"saveTagButton"_s);
        QTRY_VERIFY(popupGone(u"tagDialog"_s));
        QCOMPARE(library().tags().size(), 1);
        QCOMPARE(library().tags().first()->name, u"רוק"_s);
        // The stored name is trimmed and the colour is stored as the chosen swatch's text.
        QCOMPARE(library().tags().first()->color, std::optional<QString>(u"#1E88E5"_s));
    }

    // Tags by name in Hebrew order, not as stored (by id), and a new tag
    // takes its place among them at once.
    void theTagsAreListedByName()
    {
        seed({}, {Tag(u"1"_s, u"שקט"_s), Tag(u"2"_s, u"Rock"_s), Tag(u"3"_s, u"ערב 10"_s),
                  Tag(u"4"_s, u"ערב 9"_s), Tag(u"5"_s, u"אהבה"_s)});
        open(u"/tags"_s, u"TagManagementScreen"_s);
        const auto shownNames = [&] {
            QList<QQuickItem *> tiles;
            QQuickItem *list = onScreen(u"tagList"_s);
            for (QQuickItem *child :
                 list->property("contentItem").value<QQuickItem *>()->childItems()) {
                // Only delegates have a tagId, which skips other items such as the list's
                // highlight. The delegates' child order need not match the shown order, so they
                // are sorted by y.
                if (child->property("tagId").isValid())
                    tiles.append(child);
            }
            std::sort(tiles.begin(), tiles.end(),
                      [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
            QStringList names;
            for (QQuickItem *tile : tiles)
                names.append(tile->property("name").toString());
            return names;
        };
        QTRY_COMPARE(shownNames(),
                     (QStringList{u"אהבה"_s, u"ערב 9"_s, u"ערב 10"_s, u"שקט"_s, u"Rock"_s}));

        frame.click(onScreen(u"addTagButton"_s));
        QTRY_VERIFY(openedPopup(u"tagDialog"_s));
        typeInto(u"tagDialog"_s, u"tagNameField"_s, u"בלוז"_s);
        clickIn(u"tagDialog"_s, u"saveTagButton"_s);
        QTRY_VERIFY(popupGone(u"tagDialog"_s));
        QTRY_COMPARE(shownNames(), (QStringList{u"אהבה"_s, u"בלוז"_s, u"ערב 9"_s, u"ערב 10"_s,
                                                u"שקט"_s, u"Rock"_s}));
    }

    void editingWithTheNoColourSwatchClearsTheColour()
    {
        // Seeded with a colour, so the no-colour swatch has a colour to clear.
        seed({}, {Tag(u"t"_s, u"רוק"_s, u"#E53935"_s)});
        open(u"/tags"_s, u"TagManagementScreen"_s);
        // Polled because the delegate that holds the button is created after the screen opens.
        QTRY_VERIFY(onScreen(u"editTagButton"_s));
        frame.click(onScreen(u"editTagButton"_s));
        QTRY_VERIFY(openedPopup(u"tagDialog"_s));
        QCOMPARE(openedPopup(u"tagDialog"_s)->property("title").toString(), u"ערוך תגית"_s);
        clickIn(u"tagDialog"_s, u"noColorSwatch"_s);
        clickIn(u"tagDialog"_s, u"saveTagButton"_s);
        QTRY_VERIFY(popupGone(u"tagDialog"_s));
        QVERIFY(!library().tag(u"t"_s)->color.has_value());
        QCOMPARE(library().tag(u"t"_s)->name, u"רוק"_s);
    }

    void deletingATagUsedByThreeSongsAsksWithTheCount()
    {
        const QStringList tagged{u"t"_s};
        // Three of the four songs carry the tag, so the question must say 3 and not 4.
        seed({Song(u"a"_s, {.tags = tagged}), Song(u"b"_s, {.tags = tagged}),
              Song(u"c"_s, {.tags = tagged}), Song(u"d"_s, {})},
             {Tag(u"t"_s, u"רוק"_s)});
        open(u"/tags"_s, u"TagManagementScreen"_s);
        QTRY_VERIFY(onScreen(u"deleteTagButton"_s));

        // Cancelled first: nothing changes.
        frame.click(onScreen(u"deleteTagButton"_s));
        QTRY_VERIFY(openedPopup(u"deleteTagQuestion"_s));
        QCOMPARE(openedPopup(u"deleteTagQuestion"_s)->property("message").toString(),
                 u"פעולה זו תסיר את התגית \"רוק\" מ-3 שירים."_s);
        clickIn(u"deleteTagQuestion"_s, u"cancelButton"_s);
        QTRY_VERIFY(popupGone(u"deleteTagQuestion"_s));
        QVERIFY(library().tag(u"t"_s));

        frame.click(onScreen(u"deleteTagButton"_s));
        QTRY_VERIFY(openedPopup(u"deleteTagQuestion"_s));
        clickIn(u"deleteTagQuestion"_s, u"confirmButton"_s);
        // Polled: the tag disappears after the confirm, and its dialog closes after that.
        QTRY_VERIFY(!library().tag(u"t"_s));
        QTRY_VERIFY(popupGone(u"deleteTagQuestion"_s));
        // Every stored song, the untagged one included, ends with an empty tag list.
        for (const auto &song : SongRepository().getAll())
            QVERIFY(song->tags.isEmpty());
        QTRY_COMPARE(onScreen(u"listStatusText"_s)->property("text").toString(),
                     u"אין תגיות עדיין"_s);
    }

    // The drag handle as a user drags it: the first row pulled below the
    // last lands at the end, and the chords are numbered in the new order.
    void draggingAChordByItsHandle()
    {
        seed({}, {},
             {CustomChord(u"1"_s, u"A"_s, 0), CustomChord(u"2"_s, u"B"_s, 1),
              CustomChord(u"3"_s, u"C"_s, 2)});
        open(u"/custom-chords"_s, u"CustomChordsScreen"_s);
        QList<QQuickItem *> handles;
        // The comma expression clears the list, collects the handles again and tests the count, so
        // each poll collects afresh until all three delegates exist.
        QTRY_VERIFY((handles.clear(), collect(frame.currentScreen(), u"dragHandle"_s, handles),
                     handles.size() == 3));
        // Sorted by screen position, so handles[0] is the top row whatever their order in the
        // tree.
        std::sort(handles.begin(), handles.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        const qreal rowStep =
            handles[1]->mapToScene({0, 0}).y() - handles[0]->mapToScene({0, 0}).y();
        QPoint at = handles[0]
                        ->mapToScene(QPointF(handles[0]->width() / 2, handles[0]->height() / 2))
                        .toPoint();
        // Pressed at the centre of the top handle, where a user would grab it.
        QTest::mousePress(frame.window(), Qt::LeftButton, Qt::NoModifier, at);
        for (int step = 0; step < 10; ++step) {
            // Ten moves of a quarter row each carry the pointer 2.5 rows down. Example: with rows
            // 48 apart, each step is 12 and the total is 120, which is past the third row's top at
            // 96.
            at.ry() += qRound(rowStep * 0.25);
            QTest::mouseMove(frame.window(), at);
        }
        QTest::mouseRelease(frame.window(), Qt::LeftButton, Qt::NoModifier, at);

        QStringList names;
        QList<qint64> orders;
        // Read back from the store rather than the screen, so the new order must have been saved.
        // The names come in the order getAll returns them.
        for (const auto &chord : CustomChordRepository().getAll()) {
            names.append(chord->name);
            orders.append(chord->order);
        }
        QCOMPARE(names, (QStringList{u"B"_s, u"C"_s, u"A"_s}));
        // After the move the orders are 0, 1, 2 again, matching the new positions.
        QCOMPARE(orders, (QList<qint64>{0, 1, 2}));
    }

    void customChordsAfterADeleteAndAReorder()
    {
        seed({}, {},
             {CustomChord(u"1"_s, u"A"_s, 0), CustomChord(u"2"_s, u"B"_s, 1),
              CustomChord(u"3"_s, u"C"_s, 2)});
        open(u"/custom-chords"_s, u"CustomChordsScreen"_s);
        // The screen exposes its manager object; the move below goes through it the way a drop
        // would.
        QObject *manager = frame.currentScreen()->property("manager").value<QObject *>();
        QVERIFY(manager);
        QTRY_COMPARE(manager->property("chords").toList().size(), 3);

        // The middle one deleted through its question.
        QList<QQuickItem *> deletes;
        collect(frame.currentScreen(), u"deleteChordButton"_s, deletes);
        std::sort(deletes.begin(), deletes.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        // The delete buttons are sorted by y, so deletes[1] is the middle row, "B".
        QCOMPARE(deletes.size(), 3);
        frame.click(deletes[1]);
        QTRY_VERIFY(openedPopup(u"deleteChordQuestion"_s));
        QCOMPARE(openedPopup(u"deleteChordQuestion"_s)->property("message").toString(),
                 u"למחוק את \"B\"?"_s);
        clickIn(u"deleteChordQuestion"_s, u"confirmButton"_s);
        QTRY_COMPARE(library().customChords().size(), 2);
        QTRY_VERIFY(popupGone(u"deleteChordQuestion"_s));
        // The remaining chord keeps order 2, so deleting leaves a gap and does not renumber.
        QCOMPARE(library().customChords().at(1)->order, 2);

        // A new chord through the name dialog goes to the end (order 2 too).
        frame.click(onScreen(u"addChordButton"_s));
        QTRY_VERIFY(openedPopup(u"chordNameDialog"_s));
        typeInto(u"chordNameDialog"_s, u"chordNameField"_s, u" Fsus4 "_s);
        clickIn(u"chordNameDialog"_s, u"saveChordButton"_s);
        // The name is typed with spaces around it. Only the count is checked here.
        QTRY_COMPARE(library().customChords().size(), 3);

        // A drag of the first to the end, as the list reports it, numbers all.
        QVERIFY(QMetaObject::invokeMethod(manager, "move", Q_ARG(int, 0), Q_ARG(int, 3)));
        QStringList names;
        QList<qint64> orders;
        for (const auto &chord : library().customChords()) {
            names.append(chord->name);
            orders.append(chord->order);
        }
        QCOMPARE(names.last(), u"A"_s);
        // Right after move() the library already holds the new order, and all three are renumbered
        // 0, 1, 2, closing the gap left by the delete.
        QCOMPARE(orders, (QList<qint64>{0, 1, 2}));
        // Polled, because the manager's chords property may follow the library later.
        QTRY_COMPARE(manager->property("chords").toList().last().toMap().value(u"name"_s),
                     QVariant(u"A"_s));
    }
};

// Creates the application object and runs the private slots in the order they are declared, with
// init() and cleanup() around each test.
QTEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
