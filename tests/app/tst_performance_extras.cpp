/*
 * Tests how PerformanceExtras::fromVariant reads the optional extra that comes with a navigation:
 * a map whose songIds, currentIndex, isShuffleMode and autoStart entries fill two optional fields
 * and two booleans. A table-driven test pairs each input with the fields it should produce and,
 * for a malformed entry, the one warning that must be logged; init turns any other warning into a
 * failure. The remaining tests check that warnings carry the router's logging category, that a
 * real JavaScript object from QJSEngine reads the same as a C++ map, and that toVariantMap and
 * fromVariant reverse each other.
 */
#include "router/PerformanceExtras.h"

#include <QJSEngine>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

class TestPerformanceExtras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so the fail-on-warning rule is installed again for each
    // one.
    void init()
    {
        // A well-formed extra must read silently; only the cases that name a
        // warning below may log one.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
    }

    // Each row gives an input and the result expected from it; -1 means currentIndex must stay
    // empty, and an empty warning means the row must log nothing.
    void readsExtra_data()
    {
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QStringList>("songIds");
        QTest::addColumn<int>("currentIndex"); // -1: absent
        QTest::addColumn<bool>("isShuffleMode");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<QString>("warning"); // pattern of the one warning expected, or empty

        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        // Wraps a QVariantMap in a QVariant so that each row can list its entries inline.
        const auto map = [](std::initializer_list<std::pair<QString, QVariant>> entries) {
            return QVariant(QVariantMap(entries));
        };

        QTest::newRow("no extra") << QVariant() << false << QStringList() << -1 << false << false
                                  << QString();
        // A QVariant holding std::nullptr_t is how a JavaScript null arrives, and it must read
        // like no extra at all, without a warning.
        QTest::newRow("null from JavaScript") << QVariant::fromValue(nullptr) << false
                                              << QStringList() << -1 << false << false << QString();
        QTest::newRow("empty map")
            << map({}) << false << QStringList() << -1 << false << false << QString();
        QTest::newRow("full map") << map({{u"songIds"_s, abc},
                                          {u"currentIndex"_s, 1},
                                          {u"isShuffleMode"_s, true},
                                          {u"autoStart"_s, true}})
                                  << true << abc << 1 << true << true << QString();
        QTest::newRow("only songIds")
            << map({{u"songIds"_s, abc}}) << true << abc << -1 << false << false << QString();
        // A present but empty list still sets songIds, so "a list with no songs" stays distinct
        // from "no list".
        QTest::newRow("empty list is still a list")
            << map({{u"songIds"_s, QStringList()}}) << true << QStringList() << -1 << false << false
            << QString();
        // A list of variants is accepted when every element is text, and it gives the same
        // QStringList as a native one.
        QTest::newRow("songIds as QVariantList of texts")
            << map({{u"songIds"_s, QVariantList{u"a"_s, u"b"_s, u"c"_s}}}) << true << abc << -1
            << false << false << QString();
        // A double such as 2.0 is accepted because it has no fractional part.
        QTest::newRow("whole double index") << map({{u"currentIndex"_s, 2.0}}) << false
                                            << QStringList() << 2 << false << false << QString();
        QTest::newRow("64-bit index") << map({{u"currentIndex"_s, qlonglong(3)}}) << false
                                      << QStringList() << 3 << false << false << QString();
        QTest::newRow("only booleans")
            << map({{u"isShuffleMode"_s, true}, {u"autoStart"_s, false}}) << false << QStringList()
            << -1 << true << false << QString();

        // In these rows the bad entry is dropped with a warning, and the other entries are still
        // read: "songIds not a list" keeps its index 0, and "shuffle as text" keeps autoStart
        // true.
        QTest::newRow("fractional index")
            << map({{u"currentIndex"_s, 2.5}}) << false << QStringList() << -1 << false << false
            << u"currentIndex.*not an integer"_s;
        // A position that does not fit an int must not wrap round to some
        // other song.
        QTest::newRow("64-bit index beyond int")
            << map({{u"currentIndex"_s, qlonglong(1) << 32}}) << false << QStringList() << -1
            << false << false << u"currentIndex.*not an integer"_s;
        // 0x80000000u is 2147483648, one more than the largest int, so it must be rejected and not
        // cast to a negative index.
        QTest::newRow("unsigned index beyond int")
            << map({{u"currentIndex"_s, 0x80000000u}}) << false << QStringList() << -1 << false
            << false << u"currentIndex.*not an integer"_s;
        // 1e10 is a whole number, but it is too large for an int, so it is rejected as well.
        QTest::newRow("double index beyond int")
            << map({{u"currentIndex"_s, 1e10}}) << false << QStringList() << -1 << false << false
            << u"currentIndex.*not an integer"_s;
        QTest::newRow("NaN index")
            << map({{u"currentIndex"_s, std::nan("")}}) << false << QStringList() << -1 << false
            << false << u"currentIndex.*not an integer"_s;
        // Text is not converted, even though QVariant could turn "2" into 2.
        QTest::newRow("index as text")
            << map({{u"currentIndex"_s, u"2"_s}}) << false << QStringList() << -1 << false << false
            << u"currentIndex.*not an integer"_s;
        QTest::newRow("songIds not a list")
            << map({{u"songIds"_s, u"a"_s}, {u"currentIndex"_s, 0}}) << false << QStringList() << 0
            << false << false << u"songIds.*not a list"_s;
        // A single element that is not text rejects the whole list, not just that element.
        QTest::newRow("songIds with a number")
            << map({{u"songIds"_s, QVariantList{u"a"_s, 7}}}) << false << QStringList() << -1
            << false << false << u"songIds.*not a list"_s;
        QTest::newRow("shuffle as text")
            << map({{u"isShuffleMode"_s, u"true"_s}, {u"autoStart"_s, true}}) << false
            << QStringList() << -1 << false << true << u"isShuffleMode.*not a boolean"_s;
        QTest::newRow("autoStart as number")
            << map({{u"autoStart"_s, 1}}) << false << QStringList() << -1 << false << false
            << u"autoStart.*not a boolean"_s;
        // Anything other than a map, here a list, gives every default along with a "not a map"
        // warning.
        QTest::newRow("extra not a map")
            << QVariant(abc) << false << QStringList() << -1 << false << false << u"not a map"_s;
    }

    void readsExtra()
    {
        QFETCH(QVariant, extra);
        QFETCH(bool, hasList);
        QFETCH(QStringList, songIds);
        QFETCH(int, currentIndex);
        QFETCH(bool, isShuffleMode);
        QFETCH(bool, autoStart);
        QFETCH(QString, warning);

        // If the expected warning is never logged, QTest fails the row, so these rows prove that
        // the warning is emitted.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

        const PerformanceExtras extras = PerformanceExtras::fromVariant(extra);

        // The list contents are compared only when the list should be present.
        QCOMPARE(extras.songIds.has_value(), hasList);
        if (hasList)
            QCOMPARE(*extras.songIds, songIds);
        // The -1 sentinel becomes "must be empty"; any other value must be present and equal.
        QCOMPARE(extras.currentIndex.has_value(), currentIndex != -1);
        if (currentIndex != -1)
            QCOMPARE(*extras.currentIndex, currentIndex);
        QCOMPARE(extras.isShuffleMode, isShuffleMode);
        QCOMPARE(extras.autoStart, autoStart);
    }

    // The warnings go to the router's category, so they can be switched on
    // and off with the rest of the navigation log.
    void warningsUseTheRouterCategory()
    {
        QString category;
        // The handler must be a lambda with no captures so it converts to QtMessageHandler, so it
        // reaches the local string through this static pointer.
        static QString *seen = nullptr;
        seen = &category;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &) {
                // Only warnings are recorded, and a later warning overwrites the category of an
                // earlier one.
                if (type == QtWarningMsg && seen)
                    *seen = QString::fromUtf8(context.category);
            });

        // 0.5 is not a whole number, so reading it logs exactly the kind of warning this test
        // inspects.
        PerformanceExtras::fromVariant(QVariantMap{{u"currentIndex"_s, 0.5}});

        // The previous handler is restored, and the pointer cleared, before comparing, so a
        // failure is reported through the normal handler.
        qInstallMessageHandler(previous);
        seen = nullptr;
        QCOMPARE(category, u"tunevault.router"_s);
    }

    // What a QML screen really passes: an object literal built in
    // JavaScript, where every number is a double.
    void readsJavaScriptObject()
    {
        QJSEngine engine;
        // The parentheses make the braces parse as an object literal and not as a block.
        const QJSValue value = engine.evaluate(
            u"({ songIds: ['a', 'b', 'c'], currentIndex: 2, isShuffleMode: true })"_s);
        QVERIFY(!value.isError());

        // The QJSValue goes in wrapped as it is, so fromVariant has to unwrap a JavaScript object
        // itself.
        const PerformanceExtras extras = PerformanceExtras::fromVariant(QVariant::fromValue(value));

        QVERIFY(extras.songIds.has_value());
        QCOMPARE(*extras.songIds, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(extras.currentIndex, std::optional<int>(2));
        QVERIFY(extras.isShuffleMode);
        // autoStart is missing from the literal, so it keeps its default of false.
        QVERIFY(!extras.autoStart);
    }

    void survivesRoundTripThroughMap()
    {
        PerformanceExtras original;
        original.songIds = QStringList{u"x"_s, u"y"_s};
        original.currentIndex = 1;
        original.autoStart = true;

        // Needs an equality operator on PerformanceExtras; a filled struct must come back
        // unchanged after the trip through a map.
        QCOMPARE(PerformanceExtras::fromVariant(original.toVariantMap()), original);
        // A default struct must also come back unchanged, so empty optionals must not become
        // present ones through the map.
        QCOMPARE(PerformanceExtras::fromVariant(PerformanceExtras().toVariantMap()),
                 PerformanceExtras());
    }
};

// A core application is enough here, because QJSEngine needs no GUI.
QTEST_GUILESS_MAIN(TestPerformanceExtras)
#include "tst_performance_extras.moc"
