// The interface language without a window: which language and locale a
// system locale gives, and what a switch changes in the process (the
// compiled English translation, the layout direction, the default locale,
// the order of names), back to Hebrew exactly.

#include "shell/LanguageController.h"
#include "state/library/NameOrder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLanguageController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemLocaleGivesLanguage_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<bool>("hebrew");
        QTest::addColumn<QString>("localeName");
        QTest::newRow("he_IL") << QLocale(QLocale::Hebrew, QLocale::Israel) << true << u"he_IL"_s;
        QTest::newRow("C: no locale at all") << QLocale::c() << true << u"he_IL"_s;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false
                               << u"en_US"_s;
        QTest::newRow("en_GB keeps its dates")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << false << u"en_GB"_s;
        QTest::newRow("fr_FR: English, the one other language")
            << QLocale(QLocale::French, QLocale::France) << false << u"en_US"_s;
        QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << false << u"en_US"_s;
    }
    void systemLocaleGivesLanguage()
    {
        QFETCH(QLocale, system);
        QFETCH(bool, hebrew);
        QFETCH(QString, localeName);
        const auto language = LanguageController::languageOf(system);
        QCOMPARE(language == LanguageController::Language::Hebrew, hebrew);
        QCOMPARE(LanguageController::localeOf(language, system).name(), localeName);
    }

    // English and back: the program's texts from the compiled translation,
    // left to right, English dates and names in English order; Hebrew gives
    // the source texts and everything of before.
    void aSwitchChangesTheProcessAndComesBack()
    {
        LanguageController *language = LanguageController::instance();
        language->prepare();
        QCOMPARE(language->code(), u"he"_s);
        const QString hebrewExit = QCoreApplication::translate("TunevaultApp", "יציאה");
        QCOMPARE(hebrewExit, u"יציאה"_s);
        QSignalSpy changed(language, &LanguageController::languageChanged);

        language->apply(LanguageController::Language::English);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!language->rightToLeft());
        QCOMPARE(QCoreApplication::translate("TunevaultApp", "יציאה"), u"Quit"_s);
        QCOMPARE(QCoreApplication::translate("SongImport", "יובאו %1 שירים"),
                 u"%1 songs imported"_s);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(QLocale().language(), QLocale::English);
        QCOMPARE(NameOrder::locale().language(), QLocale::English);
        QVERIFY(NameOrder::lessThan(u"Zebra"_s, u"אבא"_s));

        language->apply(LanguageController::Language::English);
        QCOMPARE(changed.count(), 1);

        language->apply(LanguageController::Language::Hebrew);
        QCOMPARE(changed.count(), 2);
        QVERIFY(language->rightToLeft());
        QCOMPARE(QCoreApplication::translate("TunevaultApp", "יציאה"), hebrewExit);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(QLocale().name(), u"he_IL"_s);
        QVERIFY(NameOrder::lessThan(u"אבא"_s, u"Zebra"_s));
    }
};

QTEST_MAIN(TestLanguageController)
#include "tst_language_controller.moc"
