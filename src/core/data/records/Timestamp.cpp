#include "Timestamp.h"

#include <QDate>
#include <QTime>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr qint64 kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr qint64 kMicrosPerDay = 24 * kMicrosPerHour;

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// ISO 8601 numbers years astronomically (0 is 1 BC); QDate has no year 0.
int qtYear(int isoYear)
{
    return isoYear > 0 ? isoYear : isoYear - 1;
}

int isoYear(int qtYearValue)
{
    return qtYearValue > 0 ? qtYearValue : qtYearValue + 1;
}

// A strict left-to-right reader over the text. Only ASCII digits count as
// digits: QChar::isDigit would let other scripts' digits through.
class Cursor
{
public:
    explicit Cursor(QStringView text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    char16_t peek() const { return atEnd() ? u'\0' : m_text[m_pos].unicode(); }

    bool eat(char16_t c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    qsizetype digitRun() const
    {
        qsizetype n = 0;
        while (m_pos + n < m_text.size() && isDigit(m_text[m_pos + n].unicode()))
            ++n;
        return n;
    }

    // Exactly `count` digits as a number, or none when fewer are there.
    std::optional<int> number(qsizetype count)
    {
        if (digitRun() < count)
            return std::nullopt;
        int value = 0;
        for (qsizetype i = 0; i < count; ++i)
            value = value * 10 + (m_text[m_pos++].unicode() - u'0');
        return value;
    }

    QStringView take(qsizetype count)
    {
        const QStringView part = m_text.sliced(m_pos, count);
        m_pos += count;
        return part;
    }

private:
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    QStringView m_text;
    qsizetype m_pos = 0;
};

// Multiplies the decimal fraction 0.<digits> by `factor`, exactly: the
// whole part of the product and the digits of its fraction.
std::pair<qint64, QString> scaleFraction(QStringView digits, qint64 factor)
{
    QString result(digits.size(), u'0');
    qint64 carry = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const qint64 v = (digits[i].unicode() - u'0') * factor + carry;
        result[i] = QChar(static_cast<char16_t>(u'0' + v % 10));
        carry = v / 10;
    }
    return {carry, result};
}

enum class Unit { Hour, Minute, Second };

// The fraction of the last time component given, in whole microseconds
// (anything finer is cut off).
qint64 fractionMicros(QStringView digits, Unit unit)
{
    qint64 micros = 0;
    QString rest = digits.toString();
    if (unit == Unit::Hour) {
        auto [minutes, fraction] = scaleFraction(rest, 60);
        micros += minutes * kMicrosPerMinute;
        rest = fraction;
    }
    if (unit != Unit::Second) {
        auto [seconds, fraction] = scaleFraction(rest, 60);
        micros += seconds * kMicrosPerSecond;
        rest = fraction;
    }
    return micros + scaleFraction(rest, kMicrosPerSecond).first;
}

struct ParsedDate
{
    QDate date;
    bool extended = true;
};

std::optional<QDate> calendarDate(int year, int month, int day)
{
    if (!QDate::isValid(qtYear(year), month, day))
        return std::nullopt;
    return QDate(qtYear(year), month, day);
}

std::optional<QDate> ordinalDate(int year, int dayOfYear)
{
    const QDate first(qtYear(year), 1, 1);
    if (dayOfYear < 1 || dayOfYear > first.daysInYear())
        return std::nullopt;
    return first.addDays(dayOfYear - 1);
}

std::optional<QDate> weekDate(int year, int week, int weekday)
{
    // Week 1 is the week (Monday to Sunday) that holds 4 January; the last
    // week is the one that holds 28 December.
    const QDate jan4(qtYear(year), 1, 4);
    const int weeks = QDate(qtYear(year), 12, 28).weekNumber();
    if (week < 1 || week > weeks || weekday < 1 || weekday > 7)
        return std::nullopt;
    return jan4.addDays(1 - jan4.dayOfWeek() + (week - 1) * 7 + (weekday - 1));
}

// The date part in extended form after "YYYY-": MM-DD, DDD or Www-D.
std::optional<QDate> extendedDateAfterYear(Cursor &in, int year)
{
    if (in.eat(u'W')) {
        const auto week = in.number(2);
        if (!week || !in.eat(u'-'))
            return std::nullopt;
        const auto weekday = in.number(1);
        return weekday ? weekDate(year, *week, *weekday) : std::nullopt;
    }
    const qsizetype run = in.digitRun();
    if (run == 3)
        return ordinalDate(year, *in.number(3));
    if (run != 2)
        return std::nullopt;
    const int month = *in.number(2);
    // A month without its day ("YYYY-MM") names a month, not a date.
    if (!in.eat(u'-') || in.digitRun() != 2)
        return std::nullopt;
    return calendarDate(year, month, *in.number(2));
}

std::optional<ParsedDate> readDate(Cursor &in)
{
    const char16_t sign = in.peek();
    if (sign == u'+' || sign == u'-') {
        // An expanded year: a sign and 4 to 6 digits, extended form only
        // (in basic form its digits could not be told from the month's).
        in.eat(sign);
        const qsizetype run = in.digitRun();
        if (run < 4 || run > 6)
            return std::nullopt;
        const int magnitude = *in.number(run);
        if (!in.eat(u'-'))
            return std::nullopt;
        const auto date = extendedDateAfterYear(in, sign == u'-' ? -magnitude : magnitude);
        return date ? std::optional<ParsedDate>({*date, true}) : std::nullopt;
    }

    const qsizetype run = in.digitRun();
    if (run == 4) {
        const int year = *in.number(4);
        if (in.eat(u'-')) {
            const auto date = extendedDateAfterYear(in, year);
            return date ? std::optional<ParsedDate>({*date, true}) : std::nullopt;
        }
        if (!in.eat(u'W'))
            return std::nullopt; // a year alone
        const auto week = in.number(2);
        const auto weekday = week ? in.number(1) : std::nullopt;
        const auto date = weekday ? weekDate(year, *week, *weekday) : std::nullopt;
        return date ? std::optional<ParsedDate>({*date, false}) : std::nullopt;
    }
    std::optional<QDate> date;
    if (run == 8) {
        const int year = *in.number(4);
        const int month = *in.number(2);
        date = calendarDate(year, month, *in.number(2));
    } else if (run == 7) {
        const int year = *in.number(4);
        date = ordinalDate(year, *in.number(3));
    }
    return date ? std::optional<ParsedDate>({*date, false}) : std::nullopt;
}

// The time of day in microseconds from midnight (24:00 gives a whole day).
std::optional<qint64> readTime(Cursor &in, bool extended)
{
    const auto hour = in.number(2);
    if (!hour)
        return std::nullopt;
    int minute = 0;
    int second = 0;
    Unit last = Unit::Hour;
    const auto nextPart = [&in, extended]() -> std::optional<int> {
        if (extended ? in.eat(u':') : in.digitRun() > 0)
            return in.number(2);
        return -1; // no further part
    };
    std::optional<int> part = nextPart();
    if (!part)
        return std::nullopt;
    if (*part >= 0) {
        minute = *part;
        last = Unit::Minute;
        part = nextPart();
        if (!part)
            return std::nullopt;
        if (*part >= 0) {
            second = *part;
            last = Unit::Second;
        }
    }

    qint64 fraction = 0;
    bool fractionIsZero = true;
    if (in.eat(u'.') || in.eat(u',')) {
        const qsizetype run = in.digitRun();
        if (run == 0)
            return std::nullopt;
        const QStringView digits = in.take(run);
        fractionIsZero = digits.count(u'0') == digits.size();
        fraction = fractionMicros(digits, last);
    }

    // Second 60 (a leap second) cannot be held by any date-time here.
    if (*hour > 24 || minute > 59 || second > 59)
        return std::nullopt;
    if (*hour == 24 && (minute != 0 || second != 0 || !fractionIsZero))
        return std::nullopt;
    return *hour * kMicrosPerHour + minute * kMicrosPerMinute + second * kMicrosPerSecond
         + fraction;
}

// The offset from UTC in seconds.
std::optional<int> readZone(Cursor &in)
{
    if (in.eat(u'Z'))
        return 0;
    const char16_t sign = in.peek();
    if (sign != u'+' && sign != u'-')
        return std::nullopt;
    in.eat(sign);
    const auto hours = in.number(2);
    if (!hours)
        return std::nullopt;
    // The offset's own form is taken whatever the date's: writers commonly
    // put "+0100" after an extended time, and "+01:00" after a basic one.
    int minutes = 0;
    if (in.eat(u':') || in.digitRun() > 0) {
        const auto m = in.number(2);
        if (!m)
            return std::nullopt;
        minutes = *m;
    }
    if (*hours > 23 || minutes > 59)
        return std::nullopt;
    const int seconds = *hours * 3600 + minutes * 60;
    return sign == u'-' ? -seconds : seconds;
}

// A local wall-clock time the clock skipped (the hour a change to summer time
// jumps over) is read as the clock would show it had it not jumped: with
// the offset in force before the jump, 02:30 before a jump from 02:00 to
// 03:00 is 03:30. That is what other ISO 8601 readers do (java.time,
// JavaScript's Date, mktime), so a song written where that hour existed
// keeps its place. None when the time is not in such a gap.
std::optional<QDateTime> localTimeAfterGap(const QDate &day, const QTime &time)
{
    const QDateTime wall(day, time, Qt::UTC);
    if (!wall.isValid())
        return std::nullopt;
    const auto offsetAt = [](const QDateTime &instant) {
        return instant.toLocalTime().offsetFromUtc();
    };
    // Offsets lie within a day of UTC, so a day before the wall time read as
    // UTC comes before the jump and a day after comes after it.
    const int before = offsetAt(wall.addDays(-1));
    const int after = offsetAt(wall.addDays(1));
    if (after <= before)
        return std::nullopt;
    const QDateTime moved = wall.addSecs(-before).toLocalTime();
    if (!moved.isValid() || moved.toMSecsSinceEpoch() < wall.addSecs(-after).toMSecsSinceEpoch())
        return std::nullopt;
    return moved;
}

QString paddedNumber(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

Timestamp::Timestamp(const QDateTime &dateTime, int microsecond)
    : m_dateTime(dateTime)
    , m_microsecond(microsecond)
{
    const Qt::TimeSpec spec = m_dateTime.timeSpec();
    if (spec != Qt::UTC && spec != Qt::LocalTime)
        m_dateTime = m_dateTime.toUTC();
    if (m_microsecond < 0 || m_microsecond > 999) {
        m_dateTime = m_dateTime.addMSecs(floorDiv(m_microsecond, 1000));
        m_microsecond = static_cast<int>(floorMod(m_microsecond, 1000));
    }
}

Timestamp Timestamp::now()
{
    using namespace std::chrono;
    const qint64 micros =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return fromMicrosecondsSinceEpoch(micros, false);
}

Timestamp Timestamp::fromMicrosecondsSinceEpoch(qint64 microseconds, bool utc)
{
    Timestamp timestamp = fromMSecsSinceEpoch(floorDiv(microseconds, 1000), utc);
    timestamp.m_microsecond = static_cast<int>(floorMod(microseconds, 1000));
    return timestamp;
}

Timestamp Timestamp::fromMSecsSinceEpoch(qint64 milliseconds, bool utc)
{
    // Within 2^53 ms (285,000 years) of the epoch, every UTC and local
    // instant makes a valid QDateTime; beyond it a local one can overflow
    // when the zone's offset is added, and Qt decides.
    constexpr qint64 kInstantRange = qint64(1) << 53;
    if (milliseconds < -kInstantRange || milliseconds > kInstantRange)
        return Timestamp(
            QDateTime::fromMSecsSinceEpoch(milliseconds, utc ? Qt::UTC : Qt::LocalTime));
    Timestamp timestamp;
    timestamp.m_instant = true;
    timestamp.m_milliseconds = milliseconds;
    timestamp.m_utc = utc;
    return timestamp;
}

QDateTime Timestamp::dateTime() const
{
    if (!m_instant)
        return m_dateTime;
    return QDateTime::fromMSecsSinceEpoch(m_milliseconds, m_utc ? Qt::UTC : Qt::LocalTime);
}

qint64 Timestamp::microsecondsSinceEpoch() const
{
    return milliseconds() * 1000 + m_microsecond;
}

QString Timestamp::toIsoString() const
{
    const QDateTime dateTime = this->dateTime();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const int year = isoYear(date.year());
    QString text;
    // Four digits as the song record has it, with a minus before a year
    // before year 0; only a year that four digits cannot hold is written
    // in the expanded form, with its sign and six digits.
    if (year >= -9999 && year <= 9999)
        text = (year < 0 ? u"-"_s : QString()) + paddedNumber(qAbs(year), 4);
    else
        text = (year < 0 ? u"-"_s : u"+"_s) + paddedNumber(qAbs(qint64(year)), 6);
    text += u'-' + paddedNumber(date.month(), 2) + u'-' + paddedNumber(date.day(), 2) + u'T'
          + paddedNumber(time.hour(), 2) + u':' + paddedNumber(time.minute(), 2) + u':'
          + paddedNumber(time.second(), 2) + u'.' + paddedNumber(time.msec(), 3);
    if (m_microsecond != 0)
        text += paddedNumber(m_microsecond, 3);
    if (isUtc())
        text += u'Z';
    return text;
}

std::optional<Timestamp> Timestamp::fromIsoString(QStringView text)
{
    Cursor in(text);
    const std::optional<ParsedDate> date = readDate(in);
    if (!date)
        return std::nullopt;

    qint64 timeOfDay = 0;
    std::optional<int> offset;
    if (!in.atEnd()) {
        // A zone belongs to a time: a date alone carries none.
        if (!in.eat(u'T') && !in.eat(u' '))
            return std::nullopt;
        const std::optional<qint64> time = readTime(in, date->extended);
        if (!time)
            return std::nullopt;
        timeOfDay = *time;
        if (!in.atEnd()) {
            offset = readZone(in);
            if (!offset || !in.atEnd())
                return std::nullopt;
        }
    }

    const QDate day = date->date.addDays(timeOfDay / kMicrosPerDay);
    const qint64 inDay = timeOfDay % kMicrosPerDay;
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(inDay / 1000));
    const int microsecond = static_cast<int>(inDay % 1000);
    if (offset) {
        const QDateTime utc = QDateTime(day, time, Qt::UTC).addSecs(-*offset);
        if (!utc.isValid())
            return std::nullopt;
        return Timestamp(utc, microsecond);
    }
    const QDateTime local(day, time, Qt::LocalTime);
    if (local.isValid())
        return Timestamp(local, microsecond);
    if (const std::optional<QDateTime> moved = localTimeAfterGap(day, time))
        return Timestamp(*moved, microsecond);
    return std::nullopt;
}
