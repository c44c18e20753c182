#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// A date-time with microsecond precision, either in UTC or in local time.
//
// QDateTime stops at milliseconds, but a song's dates travel through JSON
// with microseconds and must come back unchanged, so the sub-millisecond
// part (0 to 999) is kept beside it. Box files store milliseconds only: a
// date read from a box has a microsecond part of 0.
class Timestamp
{
public:
    // A date-time in UTC stays UTC; local time stays local; a date-time with
    // any other zone or offset is held as the same instant in UTC.
    // `microsecond` is added to the instant and may carry into the
    // milliseconds when it lies outside 0..999.
    explicit Timestamp(const QDateTime &dateTime, int microsecond = 0);

    // The current local time, to the microsecond the system clock gives.
    static Timestamp now();
    static Timestamp fromMicrosecondsSinceEpoch(qint64 microseconds, bool utc = false);
    // The same instant as QDateTime::fromMSecsSinceEpoch(ms, UTC or local)
    // gives, as a box stores it.
    static Timestamp fromMSecsSinceEpoch(qint64 milliseconds, bool utc);

    // Reads an ISO 8601 date or date-time:
    //   date      YYYY-MM-DD, YYYY-DDD (ordinal) or YYYY-Www-D (week), the
    //             year optionally expanded with a sign and 4 to 6 digits;
    //             or the basic forms YYYYMMDD, YYYYDDD, YYYYWwwD;
    //   time      after "T" or one space: hh, hh:mm or hh:mm:ss (basic: hh,
    //             hhmm, hhmmss), the last part optionally with a decimal
    //             fraction after "." or ","; 24:00 is the end of the day;
    //   zone      after a time only: "Z", or an offset +hh, +hh:mm or +hhmm,
    //             or the same with "-", in either form after either date.
    // Date and time are not mixed in basic and extended form within one
    // value, and a fraction finer than a microsecond is cut off. A value
    // with a zone is held in UTC, one without in local time; a local time
    // the clock skipped (the jump to summer time) is moved on by the jump,
    // 02:30 becoming 03:30 where 02:00 jumps to 03:00. Anything else, including an
    // impossible date or time, surrounding spaces, a year or month alone,
    // leap second 60 and lower-case "t" or "z", gives none.
    static std::optional<Timestamp> fromIsoString(QStringView text);

    QDateTime dateTime() const;
    int microsecond() const { return m_microsecond; }
    bool isUtc() const { return m_instant ? m_utc : m_dateTime.timeSpec() == Qt::UTC; }
    bool isValid() const { return m_instant || m_dateTime.isValid(); }
    qint64 microsecondsSinceEpoch() const;

    // YYYY-MM-DDTHH:MM:SS.mmm, then three more digits when the microsecond
    // part is not 0, then "Z" for a UTC value (local time has no suffix).
    // The year in four digits, with "-" before a negative one (-0001 is
    // 2 BC); only a year beyond -9999..9999 takes a sign and six digits.
    QString toIsoString() const;

    // The same instant, the same microsecond and the same UTC flag.
    friend bool operator==(const Timestamp &a, const Timestamp &b)
    {
        if (a.m_microsecond != b.m_microsecond || a.isUtc() != b.isUtc()
            || a.isValid() != b.isValid())
            return false;
        // QDateTime's own rule: valid ones are equal at the same instant,
        // invalid ones always.
        return !a.isValid() || a.milliseconds() == b.milliseconds();
    }

private:
    Timestamp() = default;
    qint64 milliseconds() const
    {
        return m_instant ? m_milliseconds : m_dateTime.toMSecsSinceEpoch();
    }

    // Either the instant alone (m_instant), or a QDateTime: one made from
    // date and time fields, an invalid one, or one whose local time lies
    // beyond the range the instant form is known to convert.
    QDateTime m_dateTime;
    qint64 m_milliseconds = 0;
    int m_microsecond = 0;
    bool m_instant = false;
    bool m_utc = false;
};
