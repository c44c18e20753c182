/*
 * Checks RouteTable's path matching from both sides: data tables of paths that must yield a given
 * screen and id, and of paths that must yield an invalid match with nothing filled in. Two further
 * checks walk RouteTable::routes(), so that every row is reachable and has a unique screen. Each
 * row must also come back to itself through pathOf and name a QML file on disk whose base name is
 * its screen.
 */
#include "router/RouteTable.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRouteTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a path, the screen it must select and the id it must carry; routes without an
    // id expect an empty QString.
    void matchesEveryRoute_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("id");

        const QString id = u"3f2b8c1e-9a4d-4e7f-b1c2-5d6e7f8a9b0c"_s;
        QTest::newRow("library") << u"/"_s << u"LibraryScreen"_s << QString();
        QTest::newRow("editor") << u"/editor/"_s + id << u"SongEditorScreen"_s << id;
        QTest::newRow("performance") << u"/performance/"_s + id << u"PerformanceScreen"_s << id;
        QTest::newRow("playlists") << u"/playlists"_s << u"PlaylistListScreen"_s << QString();
        QTest::newRow("playlist detail")
            << u"/playlists/"_s + id << u"PlaylistDetailScreen"_s << id;
        QTest::newRow("setlist performance")
            << u"/playlists/"_s + id + u"/perform"_s << u"SetlistPerformanceScreen"_s << id;
        QTest::newRow("settings") << u"/settings"_s << u"SettingsScreen"_s << QString();
        QTest::newRow("tags") << u"/tags"_s << u"TagManagementScreen"_s << QString();
        QTest::newRow("custom chords")
            << u"/custom-chords"_s << u"CustomChordsScreen"_s << QString();
        QTest::newRow("shortcuts") << u"/shortcuts"_s << u"ShortcutsSettingsScreen"_s << QString();
        // An id is any one segment, even one that spells a route name.
        QTest::newRow("id that looks like a route")
            << u"/editor/settings"_s << u"SongEditorScreen"_s << u"settings"_s;
        QTest::newRow("one-character id")
            << u"/performance/x"_s << u"PerformanceScreen"_s << u"x"_s;
        // With only two segments, perform is read as the playlist id; the setlist screen needs a
        // third segment after an id.
        QTest::newRow("id named perform")
            << u"/playlists/perform"_s << u"PlaylistDetailScreen"_s << u"perform"_s;
    }

    void matchesEveryRoute()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QString, id);

        const RouteMatch match = RouteTable::match(path);

        QVERIFY(match.isValid());
        QCOMPARE(match.screen, screen);
        QCOMPARE(match.id, id);
    }

    void rejectsPathsNoRouteOwns_data()
    {
        QTest::addColumn<QString>("path");

        // Matching is exact: a trailing or doubled slash, the wrong letter case, a query string,
        // or a missing or extra segment each fails.
        QTest::newRow("empty") << QString();
        QTest::newRow("no leading slash") << u"settings"_s;
        QTest::newRow("trailing slash") << u"/settings/"_s;
        QTest::newRow("double slash") << u"//"_s;
        QTest::newRow("missing id") << u"/editor/"_s;
        QTest::newRow("id with two segments") << u"/editor/a/b"_s;
        QTest::newRow("empty id before perform") << u"/playlists//perform"_s;
        QTest::newRow("playlists trailing slash") << u"/playlists/"_s;
        QTest::newRow("unknown") << u"/unknown"_s;
        QTest::newRow("performance without id") << u"/performance"_s;
        QTest::newRow("editor without id") << u"/editor"_s;
        QTest::newRow("perform trailing slash") << u"/playlists/x/perform/"_s;
        QTest::newRow("perform misspelt") << u"/playlists/x/play"_s;
        QTest::newRow("wrong case") << u"/Settings"_s;
        QTest::newRow("query string") << u"/settings?x=1"_s;
    }

    void rejectsPathsNoRouteOwns()
    {
        QFETCH(QString, path);

        const RouteMatch match = RouteTable::match(path);

        // A failed match must also leave screen and id empty, so no caller can act on half a
        // result.
        QVERIFY(!match.isValid());
        QVERIFY(match.screen.isEmpty());
        QVERIFY(match.id.isEmpty());
    }

    // The detail page and the setlist performance share a prefix; the extra
    // segment alone must decide between them.
    void playlistDetailAndPerformAreDistinct()
    {
        const RouteMatch detail = RouteTable::match(u"/playlists/x"_s);
        const RouteMatch perform = RouteTable::match(u"/playlists/x/perform"_s);

        QCOMPARE(detail.screen, u"PlaylistDetailScreen"_s);
        QCOMPARE(perform.screen, u"SetlistPerformanceScreen"_s);
        QCOMPARE(detail.id, u"x"_s);
        QCOMPARE(perform.id, u"x"_s);
    }

    void everyDeclaredPatternIsReachable()
    {
        const QList<RoutePattern> &routes = RouteTable::routes();
        QStringList screens;
        for (const RoutePattern &route : routes) {
            // No two rows may name the same screen; the repeated screen is printed as the failure
            // message.
            QVERIFY2(!screens.contains(route.screen), qPrintable(route.screen));
            screens.append(route.screen);
            // Every declared pattern must be reachable through match() with
            // its ":id" filled in; a pattern shadowed by an earlier one is
            // dead.
            QString concrete = route.pattern;
            // Every ":id" becomes "abc", so a pattern such as "/playlists/:id/perform" would give
            // "/playlists/abc/perform"; a pattern without ":id" is matched as written.
            concrete.replace(u":id"_s, u"abc"_s);
            QCOMPARE(RouteTable::match(concrete).screen, route.screen);
        }
    }

    // The paths the typed calls push come back to their own route, and each
    // route's file is there, named after its screen: a row with a wrong file
    // would open an empty page.
    void everyRouteHasItsPathAndFile()
    {
        for (const RoutePattern &row : RouteTable::routes()) {
            // pathOf gets an id even for routes that take none; the match must then carry an empty
            // id, as the comparison below requires.
            const QString path = RouteTable::pathOf(row.route, u"abc"_s);
            const RouteMatch match = RouteTable::match(path);
            QVERIFY2(match.isValid(), qPrintable(path));
            QCOMPARE(match.route, row.route);
            QCOMPARE(match.source, row.source);
            QCOMPARE(match.id, row.pattern.contains(u":id"_s) ? u"abc"_s : QString());

            // TUNEVAULT_QML_DIR is a string literal joined to "/" at compile time;
            // completeBaseName drops only the last suffix, so "X.qml" must belong to screen X.
            const QFileInfo file(QStringLiteral(TUNEVAULT_QML_DIR "/") + row.source);
            QVERIFY2(file.isFile(), qPrintable(file.filePath()));
            QCOMPARE(file.completeBaseName(), row.screen);
        }
        // The error page is held to the same rule as the routed pages: it must exist and be named
        // after its screen.
        const QFileInfo errorPage(QStringLiteral(TUNEVAULT_QML_DIR "/")
                                  + RouteTable::errorSource());
        QVERIFY(errorPage.isFile());
        QCOMPARE(errorPage.completeBaseName(), RouteTable::errorScreen());
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRouteTable)
#include "tst_route_table.moc"
