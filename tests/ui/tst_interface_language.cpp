// The interface language in the real frame: chosen on the settings screen
// through its drop-down, applied at once without a restart (texts, the
// frame's direction, dates), and back to Hebrew as it was. Positions are
// checked, not pixels. Any QML warning fails.

#include "FrameHarness.h"
#include "library/LibraryController.h"
#include "router/AppRouter.h"
#include "shell/LanguageController.h"
#include "state/AppState.h"
#include "state/library/NameOrder.h"
#include "state/settings/Settings.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace Qt::StringLiterals;

class TestInterfaceLanguage : public QObject
{
    Q_OBJECT

    FrameHarness frame;

    Settings &settings() const { return AppState::instance().settings(); }

    void open(const QString &route, const QString &screen)
    {
        AppRouter::instance()->push(route);
        QTRY_VERIFY(frame.currentScreen() && frame.currentScreen()->objectName() == screen);
        frame.waitUntilSettled();
    }

    QQuickItem *onScreen(const QString &name) const
    {
        return FrameHarness::findIn(frame.currentScreen(), name);
    }

    static qreal centreX(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, 0)).x();
    }

    // Opens the language drop-down and clicks the entry that reads `entry`,
    // as a user does.
    void choose(const QString &entry)
    {
        QQuickItem *choice = onScreen(u"languageChoice"_s);
        QVERIFY(choice);
        frame.click(choice);
        auto *popup = choice->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        QVERIFY(list);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = delegateReading(list, entry)) != nullptr);
        frame.click(row);
        QTRY_VERIFY(!popup->property("visible").toBool());
        frame.waitUntilSettled();
    }

    static QQuickItem *delegateReading(QQuickItem *list, const QString &text)
    {
        auto *content = list->property("contentItem").value<QQuickItem *>();
        if (!content)
            return nullptr;
        for (QQuickItem *row : content->childItems()) {
            if (row->isVisible() && row->property("text").toString() == text)
                return row;
        }
        return nullptr;
    }

    QString title() const
    {
        QQuickItem *label = FrameHarness::findIn(frame.currentScreen(), u"appBarTitle"_s);
        return label ? label->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase() { frame.start(); }

    void cleanup()
    {
        settings().setInterfaceLanguage(Settings::InterfaceLanguage::System);
        frame.reset();
    }

    // English from the settings: the screen's texts at once, the frame left
    // to right (back at the left, the text-size slider's small end at the
    // left), the drop-down's own entries in English; then Hebrew gives back
    // the texts and sides of before, and the choice is stored.
    void theSettingsSwitchTheLanguageAtOnce()
    {
        settings().setChordSpelling(ChordSpelling::Choice::Flats);
        const auto spellingBack =
            qScopeGuard([this] { settings().setChordSpelling(ChordSpelling::Choice::Sharps); });
        open(u"/settings"_s, u"SettingsScreen"_s);
        const qreal middle = frame.window()->width() / 2.0;
        QCOMPARE(title(), u"הגדרות"_s);
        QVERIFY(centreX(onScreen(u"backButton"_s)) > middle);

        choose(u"English"_s);
        QCOMPARE(settings().interfaceLanguage(), Settings::InterfaceLanguage::English);
        QCOMPARE(LanguageController::instance()->code(), u"en"_s);
        QCOMPARE(title(), u"Settings"_s);
        QCOMPARE(onScreen(u"themeRow"_s)->property("title").toString(), u"Appearance"_s);
        QTRY_COMPARE(onScreen(u"languageChoice"_s)->property("currentIndex").toInt(), 2);
        QTRY_COMPARE(onScreen(u"languageChoice"_s)->property("displayText").toString(),
                     u"English"_s);
        // A drop-down whose entries were retranslated still shows the choice.
        QTRY_COMPARE(onScreen(u"chordSpellingChoice"_s)->property("currentIndex").toInt(), 1);
        QVERIFY(onScreen(u"chordSpellingChoice"_s)
                    ->property("displayText")
                    .toString()
                    .startsWith(u"Flats"_s));
        QVERIFY(QQuickTest::qWaitForPolish(frame.window()));
        QVERIFY(centreX(onScreen(u"backButton"_s)) < middle);
        QQuickItem *slider = onScreen(u"textSizeSlider"_s);
        QVERIFY(!slider->property("mirrored").toBool());
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);

        choose(u"עברית"_s);
        QCOMPARE(settings().interfaceLanguage(), Settings::InterfaceLanguage::Hebrew);
        QCOMPARE(title(), u"הגדרות"_s);
        QCOMPARE(onScreen(u"themeRow"_s)->property("title").toString(), u"מצב תצוגה"_s);
        QVERIFY(QQuickTest::qWaitForPolish(frame.window()));
        QVERIFY(centreX(onScreen(u"backButton"_s)) > middle);
        QVERIFY(slider->property("mirrored").toBool());
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

        // The system's language: none here (the tests run in the C locale),
        // which speaks Hebrew.
        choose(u"שפת המערכת"_s);
        QCOMPARE(settings().interfaceLanguage(), Settings::InterfaceLanguage::System);
        QCOMPARE(title(), u"הגדרות"_s);
    }

    // The frame behind the settings follows too: the library's texts, its
    // filter strip opening at its left-to-right start, the tag chips'
    // order, and Hebrew collation back with Hebrew.
    void theScreensBehindFollow()
    {
        LibraryController::instance()->setSortMode(SortMode::Artist);
        const auto sortBack =
            qScopeGuard([] { LibraryController::instance()->setSortMode(SortMode::Title); });
        open(u"/settings"_s, u"SettingsScreen"_s);
        choose(u"English"_s);
        AppRouter::instance()->leave();
        QTRY_COMPARE(frame.currentScreen()->objectName(), u"LibraryScreen"_s);
        frame.waitUntilSettled();
        QQuickItem *search = onScreen(u"searchField"_s);
        QVERIFY(search);
        QCOMPARE(search->property("placeholderText").toString(),
                 u"Search by song, artist or tag..."_s);
        QQuickItem *sort = onScreen(u"sortBox"_s);
        QVERIFY(QQuickTest::qWaitForPolish(frame.window()));
        QVERIFY(centreX(sort) < frame.window()->width() / 2.0);
        QTRY_COMPARE(sort->property("displayText").toString(), u"By artist"_s);
        QCOMPARE(NameOrder::locale().language(), QLocale::English);
        QCOMPARE(QLocale().language(), QLocale::English);

        settings().setInterfaceLanguage(Settings::InterfaceLanguage::Hebrew);
        QTRY_COMPARE(search->property("placeholderText").toString(), u"חפש שיר, אמן או תגית..."_s);
        QVERIFY(QQuickTest::qWaitForPolish(frame.window()));
        QVERIFY(centreX(sort) > frame.window()->width() / 2.0);
        QCOMPARE(NameOrder::locale().language(), QLocale::Hebrew);
    }
};

QTEST_MAIN(TestInterfaceLanguage)
#include "tst_interface_language.moc"
