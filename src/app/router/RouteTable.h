#pragma once

#include <QList>
#include <QString>

// The screens of the application and their paths, in the order they are
// declared: the one place a path is spelt. A new screen is a row here, its
// QML file, and (when it takes parameters) its case in
// AppRouter::describePage. None is nested in another; ":id" matches exactly
// one non-empty path segment and is handed to the screen as text.
enum class Route {
    Library,
    Editor,
    Performance,
    Playlists,
    Playlist,
    Setlist,
    Settings,
    Tags,
    CustomChords,
    Shortcuts,
    Songbook,
};

struct RoutePattern
{
    Route route;
    QString pattern; // e.g. "/performance/:id"
    QString screen;  // the QML screen built for it, e.g. "PerformanceScreen"
    QString source;  // its file in the Ui module, e.g. "performance/PerformanceScreen.qml"
};

struct RouteMatch
{
    Route route = Route::Library;
    QString screen; // empty when no route matched
    QString source;
    QString id; // the ":id" segment; empty for routes without one

    bool isValid() const { return !screen.isEmpty(); }
};

class RouteTable
{
public:
    static const QList<RoutePattern> &routes();
    static const RoutePattern &route(Route route);

    // The path of `route`, its ":id" filled with `id`.
    static QString pathOf(Route route, const QString &id = {});

    // The first route, in declared order, whose pattern matches the whole
    // path. A path that matches nothing gives an invalid match; the router
    // shows its error page for it.
    static RouteMatch match(const QString &path);

    // The page shown for a path that matches nothing.
    static QString errorScreen();
    static QString errorSource();
};
