/*
 * Maps paths to the application's screens and back, from one fixed table built on first use.
 * routes() holds the rows in declared order; route() and pathOf() go from an enumerator to its row
 * and path. match() goes from a path to the first row whose segments fit, and gives an empty
 * RouteMatch (no screen) when none does.
 */
#include "RouteTable.h"

using namespace Qt::StringLiterals;

const QList<RoutePattern> &RouteTable::routes()
{
    // Built once, on the first call, and kept for the program's life; callers get a reference into
    // it, so rows never move. Each Route enumerator has exactly one row here.
    static const QList<RoutePattern> table = {
        {Route::Library, u"/"_s, u"LibraryScreen"_s, u"library/LibraryScreen.qml"_s},
        {Route::Editor, u"/editor/:id"_s, u"SongEditorScreen"_s, u"editor/SongEditorScreen.qml"_s},
        {Route::Performance, u"/performance/:id"_s, u"PerformanceScreen"_s,
         u"performance/PerformanceScreen.qml"_s},
        {Route::Playlists, u"/playlists"_s, u"PlaylistListScreen"_s,
         u"playlists/PlaylistListScreen.qml"_s},
        {Route::Playlist, u"/playlists/:id"_s, u"PlaylistDetailScreen"_s,
         u"playlists/PlaylistDetailScreen.qml"_s},
        {Route::Setlist, u"/playlists/:id/perform"_s, u"SetlistPerformanceScreen"_s,
         u"playlists/SetlistPerformanceScreen.qml"_s},
        {Route::Settings, u"/settings"_s, u"SettingsScreen"_s, u"settings/SettingsScreen.qml"_s},
        {Route::Tags, u"/tags"_s, u"TagManagementScreen"_s, u"tags/TagManagementScreen.qml"_s},
        {Route::CustomChords, u"/custom-chords"_s, u"CustomChordsScreen"_s,
         u"custom_chords/CustomChordsScreen.qml"_s},
        {Route::Shortcuts, u"/shortcuts"_s, u"ShortcutsSettingsScreen"_s,
         u"settings/ShortcutsSettingsScreen.qml"_s},
        {Route::Songbook, u"/songbook"_s, u"SongbookScreen"_s, u"songbook/SongbookScreen.qml"_s},
    };
    return table;
}

const RoutePattern &RouteTable::route(Route route)
{
    const QList<RoutePattern> &table = routes();
    for (const RoutePattern &row : table) {
        if (row.route == route)
            return row;
    }
    Q_UNREACHABLE();
}

QString RouteTable::pathOf(Route route, const QString &id)
{
    QString path = RouteTable::route(route).pattern;
    // Plain text substitution: pathOf(Performance, "42") gives "/performance/42". Patterns without
    // ":id" come back unchanged, and the default empty id leaves "/editor/", which match()
    // rejects.
    path.replace(u":id"_s, id);
    return path;
}

QString RouteTable::errorScreen()
{
    return u"RouteErrorPage"_s;
}

QString RouteTable::errorSource()
{
    return u"shared/RouteErrorPage.qml"_s;
}

RouteMatch RouteTable::match(const QString &path)
{
    if (!path.startsWith(u'/'))
        return {};

    // "/" splits into one empty segment; "/a/b" into "", "a", "b". Comparing
    // the segment lists keeps "/playlists/" and "//" from matching anything.
    const QList<QStringView> pathParts = QStringView(path).split(u'/');
    for (const RoutePattern &route : routes()) {
        const QList<QStringView> patternParts = QStringView(route.pattern).split(u'/');
        if (patternParts.size() != pathParts.size())
            continue;
        // The root is settled by comparing whole text, since "/" splits into as many parts as a
        // one-segment path such as "/tags".
        if (route.pattern == u"/"_s) {
            if (path == u"/"_s)
                return {route.route, route.screen, route.source, {}};
            continue;
        }
        QString id;
        bool matched = true;
        // Stops at the first segment that differs. For "/playlists/7/perform" only the four-part
        // "/playlists/:id/perform" reaches this loop, and it matches with id "7".
        for (qsizetype i = 0; i < patternParts.size() && matched; ++i) {
            if (patternParts[i] == u":id") {
                matched = !pathParts[i].isEmpty();
                id = pathParts[i].toString();
            } else {
                matched = patternParts[i] == pathParts[i];
            }
        }
        if (matched)
            return {route.route, route.screen, route.source, id};
    }
    return {};
}
