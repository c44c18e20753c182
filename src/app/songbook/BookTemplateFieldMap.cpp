/*
 * Maps each editable template field to a key and a pair of read and write functions, all kept in
 * one static table whose order gives the key list. toMap runs every reader into a flat map.
 * withField looks the key up in a hash built once over that table, copies the template, and runs
 * the writer on the copy. Writers first check the value's stored type and refuse a mismatch;
 * numbers are then clamped into range rather than refused. The factory functions differ only in
 * the kind of member they reach: a plain field, an optional path, a margin slot or an index
 * option.
 */
#include "BookTemplateFieldMap.h"

#include <QHash>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Fields = BookTemplateFields;

// How one key reads and writes its field. Numbers carry the range the
// layout can use; a value outside it is brought to the nearest end.
struct FieldAccess
{
    // The name the screen uses and the hash key in find; because QHash::insert overwrites, two
    // entries with the same key would leave only the later one reachable there.
    QString key;
    // Wraps the member's current value in a QVariant as it is, with no conversion.
    std::function<QVariant(const Fields &)> read;
    // Converts and stores; false when the value does not fit the field.
    std::function<bool(Fields &, const QVariant &)> write;
};

// Checks the stored type exactly, so a QByteArray or a number that QVariant could convert to text
// is still refused.
bool isText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

// Only numeric stored types pass, so a string such as "12" or a bool is refused even though
// QVariant could convert it.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // A Double or Float holding NaN or an infinity is refused here rather than passed on to
        // clamping.
        return std::isfinite(value.toDouble());
    default:
        return false;
    }
}

// Only a stored bool counts; the numbers 0 and 1 are refused.
bool isBool(const QVariant &value)
{
    return value.metaType().id() == QMetaType::Bool;
}

// Stores the text exactly as given, without the trimming that path applies.
FieldAccess text(const QString &key, QString Fields::*member)
{
    return {key, [member](const Fields &f) { return QVariant(f.*member); },
            [member](Fields &f, const QVariant &v) {
                if (!isText(v))
                    return false;
                f.*member = v.toString();
                return true;
            }};
}

// An optional path: "" stands for none both ways.
FieldAccess path(const QString &key, std::optional<QString> Fields::*member)
{
    // Reading turns nullopt into an empty string, so the map always holds a text value for every
    // path key.
    return {key, [member](const Fields &f) { return QVariant((f.*member).value_or(QString())); },
            [member](Fields &f, const QVariant &v) {
                if (!isText(v))
                    return false;
                // Trimming comes before the empty test, so "  " clears the path and " a.png " is
                // stored as "a.png".
                const QString path = v.toString().trimmed();
                f.*member = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
                return true;
            }};
}

FieldAccess flag(const QString &key, bool Fields::*member)
{
    return {key, [member](const Fields &f) { return QVariant(f.*member); },
            [member](Fields &f, const QVariant &v) {
                if (!isBool(v))
                    return false;
                f.*member = v.toBool();
                return true;
            }};
}

// Rounds before clamping: 2.6 in the 0..1 orientation range rounds to 3 and then clamps to 1,
// while -0.4 rounds to zero.
FieldAccess whole(const QString &key, qint64 Fields::*member, qint64 low, qint64 high)
{
    return {key, [member](const Fields &f) { return QVariant(f.*member); },
            [member, low, high](Fields &f, const QVariant &v) {
                if (!isNumber(v))
                    return false;
                // Clamping is done in double before the cast, so a huge value such as 1e30 becomes
                // the high bound instead of overflowing qint64.
                const double clamped =
                    std::clamp(std::round(v.toDouble()), double(low), double(high));
                f.*member = static_cast<qint64>(clamped);
                return true;
            }};
}

// No rounding is applied: for fontSize (4..72), 3.5 becomes 4, 80 becomes 72, and 11.25 is kept as
// it is.
FieldAccess real(const QString &key, double Fields::*member, double low, double high)
{
    return {key, [member](const Fields &f) { return QVariant(f.*member); },
            [member, low, high](Fields &f, const QVariant &v) {
                if (!isNumber(v))
                    return false;
                f.*member = std::clamp(v.toDouble(), low, high);
                return true;
            }};
}

// side indexes marginsLTRB in left, top, right, bottom order; the table passes 0 to 3 in that same
// order.
FieldAccess margin(const QString &key, std::size_t side)
{
    return {key, [side](const Fields &f) { return QVariant(f.marginsLTRB[side]); },
            [side](Fields &f, const QVariant &v) {
                if (!isNumber(v))
                    return false;
                // Up to 10 cm: more leaves no page to print on.
                f.marginsLTRB[side] = std::clamp(v.toDouble(), 0.0, 283.5);
                return true;
            }};
}

// Reaches into the nested indexOptions, so its keys sit in the same flat map as the template's own
// fields.
FieldAccess indexFlag(const QString &key, bool IndexOptions::*member)
{
    return {key, [member](const Fields &f) { return QVariant(f.indexOptions.*member); },
            [member](Fields &f, const QVariant &v) {
                if (!isBool(v))
                    return false;
                f.indexOptions.*member = v.toBool();
                return true;
            }};
}

FieldAccess indexText(const QString &key, QString IndexOptions::*member)
{
    return {key, [member](const Fields &f) { return QVariant(f.indexOptions.*member); },
            [member](Fields &f, const QVariant &v) {
                if (!isText(v))
                    return false;
                f.indexOptions.*member = v.toString();
                return true;
            }};
}

// Built once on first use. Its order is the order of keys(), but not of toMap's result, because
// QVariantMap sorts by key.
const QList<FieldAccess> &table()
{
    // Every range is inclusive at both ends: orientationIndex takes only 0 or 1, and
    // exportTransposeSteps takes -11 through 11.
    static const QList<FieldAccess> fields = {
        text(u"name"_s, &Fields::name),
        whole(u"pageSizeIndex"_s, &Fields::pageSizeIndex, 0, 99),
        whole(u"orientationIndex"_s, &Fields::orientationIndex, 0, 1),
        margin(u"marginLeft"_s, 0),
        margin(u"marginTop"_s, 1),
        margin(u"marginRight"_s, 2),
        margin(u"marginBottom"_s, 3),
        text(u"fontFamily"_s, &Fields::fontFamily),
        real(u"fontSize"_s, &Fields::fontSize, 4, 72),
        real(u"chordFontSize"_s, &Fields::chordFontSize, 4, 72),
        text(u"headerText"_s, &Fields::headerText),
        text(u"footerText"_s, &Fields::footerText),
        flag(u"showPageNumbers"_s, &Fields::showPageNumbers),
        whole(u"pageNumberPositionIndex"_s, &Fields::pageNumberPositionIndex, 0, 99),
        path(u"logoImagePath"_s, &Fields::logoImagePath),
        whole(u"logoPositionIndex"_s, &Fields::logoPositionIndex, 0, 99),
        real(u"logoSize"_s, &Fields::logoSize, 0, 600),
        flag(u"hasCoverPage"_s, &Fields::hasCoverPage),
        text(u"coverTitle"_s, &Fields::coverTitle),
        text(u"coverSubtitle"_s, &Fields::coverSubtitle),
        path(u"coverImagePath"_s, &Fields::coverImagePath),
        flag(u"hasIntroPage"_s, &Fields::hasIntroPage),
        text(u"introText"_s, &Fields::introText),
        flag(u"hasTOC"_s, &Fields::hasTOC),
        whole(u"tocPositionIndex"_s, &Fields::tocPositionIndex, 0, 99),
        text(u"tocTitle"_s, &Fields::tocTitle),
        indexFlag(u"alphabeticalIndex"_s, &IndexOptions::alphabeticalIndex),
        indexFlag(u"artistsIndex"_s, &IndexOptions::artistsIndex),
        indexFlag(u"tagsIndex"_s, &IndexOptions::tagsIndex),
        indexText(u"alphabeticalTitle"_s, &IndexOptions::alphabeticalTitle),
        indexText(u"artistsTitle"_s, &IndexOptions::artistsTitle),
        indexText(u"tagsTitle"_s, &IndexOptions::tagsTitle),
        indexFlag(u"firstLinesInIndex"_s, &IndexOptions::firstLinesInIndex),
        flag(u"allowTwoColumns"_s, &Fields::allowTwoColumns),
        whole(u"twoColumnThreshold"_s, &Fields::twoColumnThreshold, 0, 10000),
        real(u"columnGap"_s, &Fields::columnGap, 0, 200),
        flag(u"blankPagesAfterSections"_s, &Fields::blankPagesAfterSections),
        whole(u"blankPagesCount"_s, &Fields::blankPagesCount, 0, 20),
        text(u"blankPageLabel"_s, &Fields::blankPageLabel),
        text(u"versionToExport"_s, &Fields::versionToExport),
        whole(u"exportTransposeSteps"_s, &Fields::exportTransposeSteps, -11, 11),
    };
    // Returned by reference because find stores pointers into this list; they stay valid since the
    // static list is never changed after it is built.
    return fields;
}

const FieldAccess *find(const QString &key)
{
    // Holds pointers to the table's entries, not copies of the functions; C++ static
    // initialisation builds it once, even with concurrent first calls.
    static const QHash<QString, const FieldAccess *> byKey = [] {
        QHash<QString, const FieldAccess *> map;
        for (const FieldAccess &field : table())
            map.insert(field.key, &field);
        return map;
    }();
    // value() gives nullptr for an unknown key, which withField turns into nullopt.
    return byKey.value(key);
}

} // namespace

const QStringList &BookTemplateFieldMap::keys()
{
    // Cached, so each call returns the same list object in table order.
    static const QStringList all = [] {
        QStringList list;
        for (const FieldAccess &field : table())
            list.append(field.key);
        return list;
    }();
    return all;
}

// Each table entry adds exactly one map entry, so the result always holds every key.
QVariantMap BookTemplateFieldMap::toMap(const BookTemplate &bookTemplate)
{
    QVariantMap map;
    for (const FieldAccess &field : table())
        map.insert(field.key, field.read(bookTemplate));
    return map;
}

std::optional<BookTemplate> BookTemplateFieldMap::withField(const BookTemplate &bookTemplate,
                                                            const QString &key,
                                                            const QVariant &value)
{
    const FieldAccess *field = find(key);
    if (!field)
        return std::nullopt;
    // Only the copy is written, so a refused value leaves the caller's template untouched and
    // returns nothing half-changed.
    BookTemplate changed(bookTemplate);
    if (!field->write(changed, value))
        return std::nullopt;
    return changed;
}
