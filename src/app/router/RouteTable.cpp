#include "RouteTable.h"

using namespace Qt::StringLiterals;

const QList<RoutePattern> &RouteTable::routes()
{
    static const QList<RoutePattern> table = {
        {u"/"_s, u"LibraryScreen"_s},
        {u"/editor/:id"_s, u"SongEditorScreen"_s},
        {u"/performance/:id"_s, u"PerformanceScreen"_s},
        {u"/playlists"_s, u"PlaylistListScreen"_s},
        {u"/playlists/:id"_s, u"PlaylistDetailScreen"_s},
        {u"/playlists/:id/perform"_s, u"SetlistPerformanceScreen"_s},
        {u"/settings"_s, u"SettingsScreen"_s},
        {u"/tags"_s, u"TagManagementScreen"_s},
        {u"/custom-chords"_s, u"CustomChordsScreen"_s},
        {u"/shortcuts"_s, u"ShortcutsSettingsScreen"_s},
        {u"/songbook"_s, u"SongbookScreen"_s},
    };
    return table;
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
        if (route.pattern == u"/"_s) {
            if (path == u"/"_s)
                return {route.screen, {}};
            continue;
        }
        QString id;
        bool matched = true;
        for (qsizetype i = 0; i < patternParts.size() && matched; ++i) {
            if (patternParts[i] == u":id") {
                matched = !pathParts[i].isEmpty();
                id = pathParts[i].toString();
            } else {
                matched = patternParts[i] == pathParts[i];
            }
        }
        if (matched)
            return {route.screen, id};
    }
    return {};
}
