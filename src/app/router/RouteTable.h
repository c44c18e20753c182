#pragma once

#include <QList>
#include <QString>

// The screen paths of the application, in the order they are declared.
// None is nested in another; ":id" matches exactly one non-empty path segment
// and is handed to the screen as text.
struct RoutePattern
{
    QString pattern; // e.g. "/performance/:id"
    QString screen;  // the QML screen built for it, e.g. "PerformanceScreen"
};

struct RouteMatch
{
    QString screen; // empty when no route matched
    QString id;     // the ":id" segment; empty for routes without one

    bool isValid() const { return !screen.isEmpty(); }
};

class RouteTable
{
public:
    static const QList<RoutePattern> &routes();

    // The first route, in declared order, whose pattern matches the whole
    // path. A path that matches nothing gives an invalid match; the router
    // shows its error page for it.
    static RouteMatch match(const QString &path);
};
