/*
 * Converts the performance route's extra between the loose QVariant that QML or C++ hands over and
 * the typed PerformanceExtras. fromVariant unwraps a JavaScript value and reads each known key
 * only when it is present and of the right kind. A key of the wrong kind is logged and dropped, so
 * one bad field never spoils the others. toVariantMap writes back only the optional fields that
 * are set, while the two booleans always go in.
 */
#include "PerformanceExtras.h"

#include "AppLogging.h"

#include <QJSValue>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// QML hands lists over as QVariantList (or as a QJSValue array when the
// value was built in JavaScript); C++ callers pass QStringList.
std::optional<QStringList> readStringList(const QVariant &value)
{
    QVariant v = value;
    // A JavaScript array arrives wrapped in a QJSValue; it is unwrapped so the type checks below
    // see a plain list.
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<QStringList>())
        return v.toStringList();
    if (v.metaType() != QMetaType::fromType<QVariantList>())
        return std::nullopt;
    QStringList out;
    // Every item must be a QString. A list with a number anywhere, such as ["a", 3], is refused
    // whole rather than read in part.
    for (const QVariant &item : v.toList()) {
        if (item.metaType() != QMetaType::fromType<QString>())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

std::optional<int> readInt(const QVariant &value)
{
    // JavaScript numbers arrive as double; only whole numbers are indices.
    // A value outside int is refused rather than narrowed, which would wrap
    // it round to some other position (and is undefined for a double).
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Only these four types are read; text such as "3" and booleans are refused.
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::LongLong:
    case QMetaType::UInt: {
        const qlonglong n = value.toLongLong();
        // A UInt of 3000000000 lies above kMax and is refused.
        if (n < kMin || n > kMax)
            return std::nullopt;
        return static_cast<int>(n);
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        // The negated range check also refuses NaN, whose comparisons are all false. A value of
        // 2.5 fails the trunc test, while 2.0 is read as 2.
        if (!(d >= kMin && d <= kMax) || d != std::trunc(d))
            return std::nullopt;
        return static_cast<int>(d);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

PerformanceExtras PerformanceExtras::fromVariant(const QVariant &extra)
{
    PerformanceExtras out;
    QVariant v = extra;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    // No extra at all leaves every field at its default.
    if (!v.isValid() || v.isNull())
        return out;
    if (v.metaType() != QMetaType::fromType<QVariantMap>()) {
        qCWarning(lcRouter) << "performance extra is not a map; ignored:" << v;
        return out;
    }
    const QVariantMap map = v.toMap();

    // An absent key leaves the field unset without a warning; a present but unreadable value also
    // leaves it unset, with a warning.
    if (map.contains(u"songIds"_s)) {
        out.songIds = readStringList(map.value(u"songIds"_s));
        if (!out.songIds)
            qCWarning(lcRouter) << "\"songIds\" is not a list of texts; ignored";
    }
    if (map.contains(u"currentIndex"_s)) {
        out.currentIndex = readInt(map.value(u"currentIndex"_s));
        if (!out.currentIndex)
            qCWarning(lcRouter) << "\"currentIndex\" is not an integer; ignored";
    }
    if (map.contains(u"version"_s)) {
        const QVariant value = map.value(u"version"_s);
        // Only an actual QString is read; a number is not turned into text.
        if (value.metaType() == QMetaType::fromType<QString>())
            out.version = value.toString();
        else
            qCWarning(lcRouter) << "\"version\" is not a text; ignored";
    }
    if (map.contains(u"transposition"_s)) {
        out.transposition = readInt(map.value(u"transposition"_s));
        if (!out.transposition)
            qCWarning(lcRouter) << "\"transposition\" is not an integer; ignored";
    }
    const auto readBool = [&map](const QString &key) {
        const QVariant value = map.value(key);
        // A missing key reads as false silently; a present non-boolean, even the number 1, reads
        // as false with a warning.
        if (!value.isValid())
            return false;
        if (value.metaType() != QMetaType::fromType<bool>()) {
            qCWarning(lcRouter) << key << "is not a boolean; read as false";
            return false;
        }
        return value.toBool();
    };
    out.isShuffleMode = readBool(u"isShuffleMode"_s);
    out.autoStart = readBool(u"autoStart"_s);
    return out;
}

QVariantMap PerformanceExtras::toVariantMap() const
{
    QVariantMap map;
    // Unset optionals are left out, so fromVariant reads them back as unset rather than as 0 or
    // empty.
    if (songIds)
        map.insert(u"songIds"_s, *songIds);
    if (currentIndex)
        map.insert(u"currentIndex"_s, *currentIndex);
    if (version)
        map.insert(u"version"_s, *version);
    if (transposition)
        map.insert(u"transposition"_s, *transposition);
    map.insert(u"isShuffleMode"_s, isShuffleMode);
    map.insert(u"autoStart"_s, autoStart);
    return map;
}
