// The form of a counted sentence.

#include "text/HebrewCount.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks HebrewCount::form with a singular text, a plural pattern whose %1 takes the number, and
// an optional text for zero.
class TestHebrewCount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void form_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("none");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << qint64(1) << QString() << u"יובא שיר אחד"_s;
        QTest::newRow("two") << qint64(2) << QString() << u"יובאו 2 שירים"_s;
        QTest::newRow("many") << qint64(20000) << QString() << u"יובאו 20000 שירים"_s;
        // An empty zero text makes zero fall back to the plural pattern, with 0 filled in.
        QTest::newRow("zero without its own form") << qint64(0) << QString() << u"יובאו 0 שירים"_s;
        QTest::newRow("zero with its own form")
            << qint64(0) << u"לא יובאו שירים"_s << u"לא יובאו שירים"_s;
        QTest::newRow("the zero form is for zero only")
            << qint64(3) << u"לא יובאו שירים"_s << u"יובאו 3 שירים"_s;
        // Only a count of exactly one takes the singular text; -1 goes to the plural pattern.
        QTest::newRow("minus one is not one") << qint64(-1) << QString() << u"יובאו -1 שירים"_s;
    }

    void form()
    {
        QFETCH(qint64, count);
        QFETCH(QString, none);
        QFETCH(QString, expected);
        // Passing none as the last argument lets each row choose whether a zero form exists.
        QCOMPARE(HebrewCount::form(count, u"יובא שיר אחד"_s, u"יובאו %1 שירים"_s, none), expected);
    }
};

QTEST_GUILESS_MAIN(TestHebrewCount)
#include "tst_hebrew_count.moc"
