// The date-times of songs: the ISO 8601 text they are exported as, and the
// ISO 8601 forms an import accepts and refuses.

#include "data/records/Timestamp.h"

#include <QScopeGuard>
#include <QTest>

#include <ctime>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Sets the process's zone until the returned guard goes.
auto inZone(const QByteArray &zone)
{
    // Both the old value and whether TZ was set at all are kept, because an unset TZ and an empty
    // TZ are not the same to the C library; the guard restores whichever it was.
    const QByteArray savedZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    // The C library reads TZ only when tzset() runs, so without this call local-time conversions
    // would go on using the previous zone.
    tzset();
    // The lambda captures by value, so the saved zone outlives this function and is restored
    // whenever the caller's guard is destroyed.
    return qScopeGuard([savedZone, hadZone] {
        if (hadZone)
            qputenv("TZ", savedZone);
        else
            qunsetenv("TZ");
        // Run again after restoring, so that later tests see the original zone and not the one set
        // above.
        tzset();
    });
}

} // namespace

// Checks how Timestamp writes and reads ISO 8601 text, and that a Timestamp built lazily from an
// instant agrees with one built from a QDateTime.
class TestSongDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a QDateTime, a count of extra microseconds on top of its milliseconds, and
    // the exact text toIsoString must return; for example .123 ms with 456 µs becomes ".123456".
    void writtenForm_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<int>("microsecond");
        QTest::addColumn<QString>("text");

        const QDate day(2024, 3, 5);
        const QTime time(14, 7, 9, 123);
        // A local value gets no zone suffix at all, while a UTC one ends in "Z".
        QTest::newRow("local: no suffix")
            << QDateTime(day, time, Qt::LocalTime) << 0 << u"2024-03-05T14:07:09.123"_s;
        QTest::newRow("utc: Z") << QDateTime(day, time, Qt::UTC) << 0
                                << u"2024-03-05T14:07:09.123Z"_s;
        QTest::newRow("microseconds appended")
            << QDateTime(day, time, Qt::UTC) << 456 << u"2024-03-05T14:07:09.123456Z"_s;
        QTest::newRow("milliseconds always written")
            << QDateTime(day, QTime(0, 0), Qt::LocalTime) << 0 << u"2024-03-05T00:00:00.000"_s;
        // The microseconds are zero-padded to three digits after the milliseconds: 7 µs after
        // ".000" gives ".000007".
        QTest::newRow("microseconds padded")
            << QDateTime(day, QTime(0, 0), Qt::LocalTime) << 7 << u"2024-03-05T00:00:00.000007"_s;
        // Years below 1000 are zero-padded to four digits.
        QTest::newRow("four-digit year") << QDateTime(QDate(33, 1, 2), QTime(3, 4, 5), Qt::UTC) << 0
                                         << u"0033-01-02T03:04:05.000Z"_s;
        // QDate has no year 0, so QDate(-1, ...) is 1 BC; the written form uses the astronomical
        // count, in which 1 BC is year 0000.
        QTest::newRow("1 BC is year 0") << QDateTime(QDate(-1, 6, 1), QTime(0, 0), Qt::UTC) << 0
                                        << u"0000-06-01T00:00:00.000Z"_s;
        // QDate year -2 (2 BC) is therefore written as -0001.
        QTest::newRow("2 BC is year -1, four digits")
            << QDateTime(QDate(-2, 6, 1), QTime(0, 0), Qt::UTC) << 0
            << u"-0001-06-01T00:00:00.000Z"_s;
        // QDate year -10000 becomes -9999, which still fits in four digits after the sign.
        QTest::newRow("year -9999, four digits")
            << QDateTime(QDate(-10000, 6, 1), QTime(0, 0), Qt::UTC) << 0
            << u"-9999-06-01T00:00:00.000Z"_s;
        // QDate year -10001 becomes -10000, too wide for four digits, so the year is written with
        // a sign and six digits.
        QTest::newRow("year -10000, six digits")
            << QDateTime(QDate(-10001, 6, 1), QTime(0, 0), Qt::UTC) << 0
            << u"-010000-06-01T00:00:00.000Z"_s;
        // A year above 9999 also takes the six-digit form, with an explicit plus sign.
        QTest::newRow("five-digit year") << QDateTime(QDate(12345, 6, 1), QTime(0, 0), Qt::UTC) << 0
                                         << u"+012345-06-01T00:00:00.000Z"_s;
        // An offset of 3600 s is one hour east of UTC, so 14:07 at that offset is written as 13:07
        // in UTC with "Z".
        QTest::newRow("an offset becomes UTC")
            << QDateTime(day, time, Qt::OffsetFromUTC, 3600) << 0 << u"2024-03-05T13:07:09.123Z"_s;
        // 1500 µs is 1 ms plus 500 µs: the milliseconds go from .123 to .124 and ".500" follows,
        // giving .124500.
        QTest::newRow("microseconds past 999 carry")
            << QDateTime(day, time, Qt::UTC) << 1500 << u"2024-03-05T14:07:09.124500Z"_s;
        // -1 µs borrows a millisecond: .123 ms minus 0.001 ms is .122 ms plus 999 µs.
        QTest::newRow("negative microseconds borrow")
            << QDateTime(day, time, Qt::UTC) << -1 << u"2024-03-05T14:07:09.122999Z"_s;
    }

    void writtenForm()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(int, microsecond);
        QFETCH(QString, text);
        // The text must match exactly, including the padding and the suffix.
        QCOMPARE(Timestamp(dateTime, microsecond).toIsoString(), text);
    }

    // One microsecond before the epoch must be split as -1 ms plus 999 µs (flooring), so the text
    // reads 23:59:59.999999 on the previous day and not a time after midnight.
    void beforeTheEpochRoundsDown()
    {
        const Timestamp t = Timestamp::fromMicrosecondsSinceEpoch(-1, true);
        QCOMPARE(t.toIsoString(), u"1969-12-31T23:59:59.999999Z"_s);
        // The split must join back into exactly -1 µs.
        QCOMPARE(t.microsecondsSinceEpoch(), -1);
    }

    // What an import accepts, shown as the text an export then writes: a
    // zone makes the value UTC, no zone keeps it local.
    void acceptedForms_data()
    {
        // "written" is what toIsoString gives after the import, which shows how each accepted form
        // was read.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("written");

        // A date on its own reads as midnight, local time.
        QTest::newRow("date") << u"2024-03-05"_s << u"2024-03-05T00:00:00.000"_s;
        QTest::newRow("basic date") << u"20240305"_s << u"2024-03-05T00:00:00.000"_s;
        QTest::newRow("T, hours") << u"2024-03-05T14"_s << u"2024-03-05T14:00:00.000"_s;
        QTest::newRow("T, minutes") << u"2024-03-05T14:07"_s << u"2024-03-05T14:07:00.000"_s;
        // A space is accepted in place of "T" between date and time.
        QTest::newRow("space, seconds") << u"2024-03-05 14:07:09"_s << u"2024-03-05T14:07:09.000"_s;
        QTest::newRow("what export writes")
            << u"2024-03-05T14:07:09.123456"_s << u"2024-03-05T14:07:09.123456"_s;
        // One fraction digit is tenths: ".5" is 500 ms.
        QTest::newRow("tenths") << u"2024-03-05T14:07:09.5"_s << u"2024-03-05T14:07:09.500"_s;
        QTest::newRow("decimal comma")
            << u"2024-03-05T14:07:09,25"_s << u"2024-03-05T14:07:09.250"_s;
        // Digits past the sixth are dropped, not rounded; rounding .9999999 would carry into the
        // next second.
        QTest::newRow("below a microsecond cut off")
            << u"2024-03-05T14:07:09.9999999"_s << u"2024-03-05T14:07:09.999999"_s;
        // A fraction belongs to the last unit given: 7.5 minutes is 7 minutes 30 seconds.
        QTest::newRow("fraction of a minute")
            << u"2024-03-05T14:07.5"_s << u"2024-03-05T14:07:30.000"_s;
        // 14.25 hours is 14 hours and 15 minutes.
        QTest::newRow("fraction of an hour")
            << u"2024-03-05T14.25"_s << u"2024-03-05T14:15:00.000"_s;
        // 0.0000001 h times 3,600,000,000 µs per hour is exactly 360 µs, so the result must show
        // .000360.
        QTest::newRow("exact fraction of an hour")
            << u"2024-03-05T00.0000001"_s << u"2024-03-05T00:00:00.000360"_s;
        QTest::newRow("Z") << u"2024-03-05T14:07:09Z"_s << u"2024-03-05T14:07:09.000Z"_s;
        // The offset is taken off to reach UTC: 14:07 at +02:00 is 12:07Z.
        QTest::newRow("positive offset")
            << u"2024-03-05T14:07:09.123+02:00"_s << u"2024-03-05T12:07:09.123Z"_s;
        // A negative offset lies west of UTC, so it is added: 01:00 at -05:30 is 06:30Z.
        QTest::newRow("negative offset with minutes")
            << u"2024-03-05T01:00:00-05:30"_s << u"2024-03-05T06:30:00.000Z"_s;
        QTest::newRow("offset in hours")
            << u"2024-03-05T23:30+01"_s << u"2024-03-05T22:30:00.000Z"_s;
        // Taking one hour from 00:30 moves the date back to March 4.
        QTest::newRow("offset crosses midnight")
            << u"2024-03-05T00:30:00+01:00"_s << u"2024-03-04T23:30:00.000Z"_s;
        // An offset of -00:00 is read as UTC and written with "Z".
        QTest::newRow("-00:00 is UTC")
            << u"2024-03-05T14:07-00:00"_s << u"2024-03-05T14:07:00.000Z"_s;
        QTest::newRow("basic with offset")
            << u"20240305T140709+0200"_s << u"2024-03-05T12:07:09.000Z"_s;
        // The offset's colon need not match the time's style, in either direction, even though the
        // date and time themselves must match each other.
        QTest::newRow("offset without colon after extended time")
            << u"2024-03-05T12:00+0100"_s << u"2024-03-05T11:00:00.000Z"_s;
        QTest::newRow("negative offset without colon")
            << u"2024-03-05T12:00:00.5-0530"_s << u"2024-03-05T17:30:00.500Z"_s;
        QTest::newRow("offset with colon after basic time")
            << u"20240305T1200+01:00"_s << u"2024-03-05T11:00:00.000Z"_s;
        QTest::newRow("basic with Z") << u"20240305T1407Z"_s << u"2024-03-05T14:07:00.000Z"_s;
        // 24:00 is the end of the day and is written as 00:00 on the next date.
        QTest::newRow("24:00 ends the day")
            << u"2024-03-05T24:00"_s << u"2024-03-06T00:00:00.000"_s;
        // The same roll-over also carries into the next year.
        QTest::newRow("24:00 ends the year")
            << u"2024-12-31T24:00:00.000Z"_s << u"2025-01-01T00:00:00.000Z"_s;
        // Day 65 of 2024 is 31 days of January plus 29 of February (60), then 5 more: March 5.
        QTest::newRow("ordinal") << u"2024-065"_s << u"2024-03-05T00:00:00.000"_s;
        QTest::newRow("basic ordinal") << u"2024065T14"_s << u"2024-03-05T14:00:00.000"_s;
        // Day 366 exists only in a leap year.
        QTest::newRow("ordinal, last day of a leap year")
            << u"2024-366"_s << u"2024-12-31T00:00:00.000"_s;
        // 2024-W01-1 is Monday January 1, so W10-1 is 63 days later on March 4, and day 2 of that
        // week is March 5.
        QTest::newRow("week date") << u"2024-W10-2"_s << u"2024-03-05T00:00:00.000"_s;
        QTest::newRow("basic week date") << u"2024W102"_s << u"2024-03-05T00:00:00.000"_s;
        // 2020 has 53 ISO weeks, and the Friday of week 53 is January 1, 2021.
        QTest::newRow("week 53 runs into the next year")
            << u"2020-W53-5"_s << u"2021-01-01T00:00:00.000"_s;
        // Week 1 is the week holding the year's first Thursday; January 1, 2009 was a Thursday, so
        // that week starts on Monday December 29, 2008.
        QTest::newRow("week 1 starts in the year before")
            << u"2009-W01-1"_s << u"2008-12-29T00:00:00.000"_s;
        QTest::newRow("leap day") << u"2000-02-29"_s << u"2000-02-29T00:00:00.000"_s;
        // A plus sign with a four-digit year is accepted, and the year is written back without the
        // sign.
        QTest::newRow("signed four-digit year") << u"+2024-03-05"_s << u"2024-03-05T00:00:00.000"_s;
        QTest::newRow("expanded year") << u"+012345-01-02"_s << u"+012345-01-02T00:00:00.000"_s;
        QTest::newRow("year 0") << u"0000-01-01T00:00:00Z"_s << u"0000-01-01T00:00:00.000Z"_s;
        // The six-digit signed year -000001 is the same year as -0001 and is written in four
        // digits.
        QTest::newRow("negative year")
            << u"-000001-03-01T00:00Z"_s << u"-0001-03-01T00:00:00.000Z"_s;
        QTest::newRow("negative year, four digits")
            << u"-0001-03-01T00:00Z"_s << u"-0001-03-01T00:00:00.000Z"_s;
        // In the proleptic Gregorian calendar year 0 is divisible by 400, so it is a leap year and
        // has February 29.
        QTest::newRow("leap day of year 0") << u"0000-02-29"_s << u"0000-02-29T00:00:00.000"_s;
    }

    void acceptedForms()
    {
        QFETCH(QString, input);
        QFETCH(QString, written);
        const std::optional<Timestamp> t = Timestamp::fromIsoString(input);
        QVERIFY2(t.has_value(), qPrintable(input));
        QCOMPARE(t->toIsoString(), written);
        // An input with a zone yields a UTC value and one without stays local; the written "Z"
        // shows which.
        QCOMPARE(t->isUtc(), written.endsWith(u'Z'));
    }

    // 01:00:00.000001 at +01:00 is one microsecond after the epoch, so the microseconds must
    // survive the conversion from the offset.
    void zonedInstantIsExact()
    {
        const auto t = Timestamp::fromIsoString(u"1970-01-01T01:00:00.000001+01:00");
        QVERIFY(t);
        QCOMPARE(t->microsecondsSinceEpoch(), 1);
    }

    void refusedForms_data()
    {
        QTest::addColumn<QString>("input");
        // Each entry breaks a rule the accepted rows keep: a full date, fixed digit counts, no
        // surrounding spaces, an upper-case "T" or space and "Z", a zone only after a time, date
        // and time in the same style, valid ranges for every field, and ASCII digits.
        const QStringList refused{
            u""_s,
            u" 2024-03-05"_s,
            u"2024-03-05 "_s,
            u"2024"_s,
            u"2024-03"_s,
            u"202403"_s,
            u"24-03-05"_s,
            u"2024-3-5"_s,
            u"12024-03-05"_s,
            u"+1234567-01-01"_s,
            u"2024-13-01"_s,
            u"2024-00-10"_s,
            u"2024-03-00"_s,
            u"2023-02-29"_s,
            u"2024-04-31"_s,
            u"2024-0305"_s,
            u"2024-03-05T"_s,
            u"2024-03-05T1"_s,
            u"2024-03-05T14:7"_s,
            u"2024-03-05T25:00"_s,
            u"2024-03-05T24:01"_s,
            u"2024-03-05T24:00:00.5"_s,
            u"2024-03-05T12:60"_s,
            u"2024-03-05T12:00:60"_s,
            u"2024-03-05T12:00:00."_s,
            u"2024-03-05T12:00:00.5.5"_s,
            u"2024-03-05t12:00"_s,
            u"2024-03-05T12:00z"_s,
            u"2024-03-05Z"_s,
            u"2024-03-05+01:00"_s,
            u"2024-03-05T12:00 Z"_s,
            u"2024-03-05T12:00ZZ"_s,
            u"2024-03-05T12:00+2"_s,
            u"2024-03-05T12:00+24:00"_s,
            u"2024-03-05T12:00+01:60"_s,
            u"2024-03-05T12:00+01:0"_s,
            u"2024-03-05T1200"_s,
            u"20240305T12:00"_s,
            u"2024-03-05T12:00+010"_s,
            u"2024-03-05T12:00+01:"_s,
            u"2024-03-05T12:00+0160"_s,
            u"2024-03-05X12:00"_s,
            u"2024-03-05T12:00:00 extra"_s,
            u"2023-366"_s,
            u"2024-367"_s,
            u"2024-000"_s,
            u"2021-W53-1"_s,
            u"2024-W00-1"_s,
            u"2024-W10-8"_s,
            u"2024-W10-0"_s,
            u"2024-W102"_s,
            u"2024W10-2"_s,
            u"+20240305"_s,
            u"\u0662\u0660\u0662\u0664-03-05"_s,
            u"yesterday"_s,
        };
        // The row name is the input itself, with "(empty)" standing in when the input is empty.
        for (const QString &text : refused)
            QTest::newRow(qPrintable(text.isEmpty() ? u"(empty)"_s : text)) << text;
    }

    void refusedForms()
    {
        QFETCH(QString, input);
        const std::optional<Timestamp> t = Timestamp::fromIsoString(input);
        // If the input is wrongly accepted, the message shows the value it was read as.
        QVERIFY2(!t.has_value(), qPrintable(t ? t->toIsoString() : QString()));
    }

    // Local times read in a given zone, around its clock changes. A time the
    // clock skipped is moved on by the jump (as java.time and JavaScript
    // read it); a time it showed twice is taken as it stands.
    void localTimesAroundClockChanges_data()
    {
        // The zone is set through TZ for the length of each row.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("written"); // local, as an export writes it
        QTest::addColumn<QString>("instant"); // the same moment in UTC

        // Jerusalem moved from UTC+2 to UTC+3 at 02:00, so 02:30 never showed; it is moved on one
        // hour to 03:30, which is 00:30 UTC.
        QTest::newRow("Jerusalem, in the skipped hour")
            << QByteArray("Asia/Jerusalem") << u"2024-03-29T02:30"_s << u"2024-03-29T03:30:00.000"_s
            << u"2024-03-29T00:30:00Z"_s;
        // The first instant of the gap moves to 03:00, which is the same instant as the 03:00 row
        // below.
        QTest::newRow("Jerusalem, the jump's first moment")
            << QByteArray("Asia/Jerusalem") << u"2024-03-29T02:00"_s << u"2024-03-29T03:00:00.000"_s
            << u"2024-03-29T00:00:00Z"_s;
        // The last microsecond before the gap stays as it is, at UTC+2.
        QTest::newRow("Jerusalem, just before the jump")
            << QByteArray("Asia/Jerusalem") << u"2024-03-29T01:59:59.999999"_s
            << u"2024-03-29T01:59:59.999999"_s << u"2024-03-28T23:59:59.999999Z"_s;
        QTest::newRow("Jerusalem, the hour after")
            << QByteArray("Asia/Jerusalem") << u"2024-03-29T03:00"_s << u"2024-03-29T03:00:00.000"_s
            << u"2024-03-29T00:00:00Z"_s;
        // The one-hour shift keeps the microseconds: 02:59:59.123456 becomes 03:59:59.123456.
        QTest::newRow("Berlin, microseconds kept")
            << QByteArray("Europe/Berlin") << u"2024-03-31T02:59:59.123456"_s
            << u"2024-03-31T03:59:59.123456"_s << u"2024-03-31T01:59:59.123456Z"_s;
        // At UTC-4 after its jump, New York's 03:30 is 07:30 UTC.
        QTest::newRow("New York, west of UTC")
            << QByteArray("America/New_York") << u"2024-03-10 02:30:00"_s
            << u"2024-03-10T03:30:00.000"_s << u"2024-03-10T07:30:00Z"_s;
        // São Paulo skipped from midnight to 01:00, so a bare date reads as 01:00, which is 03:00
        // UTC at UTC-2.
        QTest::newRow("São Paulo, a date whose midnight was skipped")
            << QByteArray("America/Sao_Paulo") << u"2018-11-04"_s << u"2018-11-04T01:00:00.000"_s
            << u"2018-11-04T03:00:00Z"_s;
        // Apia skipped December 30 entirely, so noon on the 30th moves a full day on, to noon on
        // the 31st at UTC+14, which is 22:00 UTC on the 30th.
        QTest::newRow("Apia, a whole day skipped")
            << QByteArray("Pacific/Apia") << u"2011-12-30T12:00"_s << u"2011-12-31T12:00:00.000"_s
            << u"2011-12-30T22:00:00Z"_s;
        // The empty instant means this row does not check which of the two moments was chosen.
        QTest::newRow("Berlin, an hour shown twice")
            << QByteArray("Europe/Berlin") << u"2024-10-27T02:30"_s << u"2024-10-27T02:30:00.000"_s
            << QString();
    }

    void localTimesAroundClockChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, input);
        QFETCH(QString, written);
        QFETCH(QString, instant);
        // The guard has to live until the end of the test, so every parse below runs in this zone.
        const auto restore = inZone(zone);

        const std::optional<Timestamp> t = Timestamp::fromIsoString(input);
        QVERIFY2(t.has_value(), qPrintable(input));
        // The input has no zone, so the value must stay local even after it is shifted.
        QVERIFY(!t->isUtc());
        QCOMPARE(t->toIsoString(), written);
        // Only rows that give an instant check it.
        if (!instant.isEmpty()) {
            QCOMPARE(t->microsecondsSinceEpoch(),
                     Timestamp::fromIsoString(instant)->microsecondsSinceEpoch());
        }
        // What was written reads back as the same moment.
        QCOMPARE(Timestamp::fromIsoString(written)->microsecondsSinceEpoch(),
                 t->microsecondsSinceEpoch());
    }

    // A timestamp made from an instant (as a box stores it) builds its
    // QDateTime only when asked; it must answer every question as the
    // QDateTime made at once would, in a zone with summer time too.
    void instantAnswersAsItsDateTime_data()
    {
        // Each row pairs a zone with a millisecond count since the epoch.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("ms");
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        // 2^53 is the point past which a double cannot hold every integer, so rows on both sides
        // of it, and at the qint64 limits, test conversions that go through floating point.
        const qint64 far = qint64(1) << 53;
        for (const char *zone : {"UTC", "Asia/Jerusalem"}) {
            for (const qint64 ms : {qint64(0), qint64(-1), qint64(1711672200000) /* 2024-03-29 */,
                                    far, far + 1, -far, -far - 1, max, min, max - 3600000}) {
                // The row name shows the zone and the millisecond count.
                QTest::addRow("%s %lld", zone, static_cast<long long>(ms))
                    << QByteArray(zone) << ms;
            }
        }
    }

    void instantAnswersAsItsDateTime()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, ms);
        const auto restore = inZone(zone);

        // Each instant is checked both as UTC and as local time.
        for (const bool utc : {true, false}) {
            const QDateTime dateTime =
                QDateTime::fromMSecsSinceEpoch(ms, utc ? Qt::UTC : Qt::LocalTime);
            // "eager" wraps a finished QDateTime, while "instant" is built from the millisecond
            // count alone.
            const Timestamp eager(dateTime);
            const Timestamp instant = Timestamp::fromMSecsSinceEpoch(ms, utc);
            QCOMPARE(instant.isValid(), dateTime.isValid());
            QCOMPARE(instant.isUtc(), eager.isUtc());
            QVERIFY(instant == eager);
            QCOMPARE(instant.dateTime(), dateTime);
            QCOMPARE(instant.dateTime().timeSpec(), dateTime.timeSpec());
            QCOMPARE(instant.microsecondsSinceEpoch(), eager.microsecondsSinceEpoch());
            // The text is only compared for valid values.
            if (dateTime.isValid())
                QCOMPARE(instant.toIsoString(), eager.toIsoString());
        }
    }

    void equalityNeedsTheSameFlagAndMicroseconds()
    {
        // 1000 ms after the epoch, in UTC.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
        QVERIFY(Timestamp(utc, 5) == Timestamp(utc, 5));
        QVERIFY(!(Timestamp(utc, 5) == Timestamp(utc, 6)));
        // The same instant, once in UTC and once local, is not the same value.
        QVERIFY(!(Timestamp(utc) == Timestamp(utc.toLocalTime())));
    }
};

QTEST_GUILESS_MAIN(TestSongDates)
#include "tst_song_dates.moc"
