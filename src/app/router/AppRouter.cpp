/*
 * Keeps the navigation stack as a list of page maps and announces each change with a specific
 * signal followed by stackChanged. describePage turns a path and an optional extra into the map
 * QML builds the screen from. It matches the path through RouteTable and falls back to the error
 * screen when nothing matches. The typed open calls only build RouteTable paths and extras and go
 * through push. pop removes the top page unless it is the last, and goHome rebuilds the stack from
 * the library page alone, so the stack is never empty.
 */
#include "AppRouter.h"

#include "AppLogging.h"
#include "PerformanceExtras.h"
#include "RouteTable.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

AppRouter::AppRouter(QObject *parent)
    : QObject(parent)
{
    // Seeded with the library page, so every last() on the stack has an entry to read.
    m_stack.append(describePage(RouteTable::pathOf(Route::Library), {}));
}

AppRouter *AppRouter::instance()
{
    // Parented to the application so it outlives every engine and every
    // screen, and goes away with the process.
    static AppRouter *router = new AppRouter(QCoreApplication::instance());
    return router;
}

AppRouter *AppRouter::create(QQmlEngine *, QJSEngine *)
{
    AppRouter *router = instance();
    // CppOwnership keeps a QML engine from deleting the shared router when that engine is torn
    // down.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

QString AppRouter::currentPath() const
{
    return m_stack.last().value(u"path"_s).toString();
}

QVariantMap AppRouter::pageAt(int index) const
{
    // An index outside the stack yields an empty map.
    if (index < 0 || index >= m_stack.size())
        return {};
    return m_stack.at(index);
}

QVariantMap AppRouter::describePage(const QString &path, const QVariant &extra)
{
    const RouteMatch match = RouteTable::match(path);
    QVariantMap page{
        {u"path"_s, path},
        {u"screen"_s, match.isValid() ? match.screen : RouteTable::errorScreen()},
        {u"source"_s, match.isValid() ? match.source : RouteTable::errorSource()},
        {u"id"_s, match.id},
    };
    QVariantMap properties;
    // An unmatched path still yields a page, carrying only the path as a property so the error
    // screen can show it; the route switch is skipped.
    if (!match.isValid()) {
        qCWarning(lcRouter) << "no route for" << path;
        properties.insert(u"path"_s, path);
        page.insert(u"properties"_s, properties);
        return page;
    }
    switch (match.route) {
    case Route::Performance: {
        // Each field is checked on its own; absent ones become false, -1, an empty list or text,
        // or 0.
        const PerformanceExtras extras = PerformanceExtras::fromVariant(extra);
        properties = {
            {u"hasSongList"_s, extras.songIds.has_value()},
            {u"songIds"_s, extras.songIds.value_or(QStringList{})},
            {u"currentIndex"_s, extras.currentIndex.value_or(-1)},
            {u"isShuffleMode"_s, extras.isShuffleMode},
            {u"autoStart"_s, extras.autoStart},
            {u"startVersion"_s, extras.version.value_or(QString())},
            {u"startTransposition"_s, extras.transposition.value_or(0)},
        };
        // insert(map) merges the properties into the page's top level, where the header's map
        // lists them. Only properties also gets songId, added after the merge.
        page.insert(properties);
        properties.insert(u"songId"_s, match.id);
        break;
    }
    case Route::Editor:
        // Made by the library's "+" just now: left unchanged, it goes again.
        page.insert(u"isNewSong"_s, extra.toMap().value(u"isNewSong"_s).toBool());
        properties = {{u"songId"_s, match.id}, {u"isNewSong"_s, page.value(u"isNewSong"_s)}};
        break;
    case Route::Songbook: {
        // Where the book's songs come from: the library's selection
        // ("songIds") or a playlist ("playlistId"); neither means every song.
        const QVariantMap extras = extra.toMap();
        // Absent entries read as an empty list and empty text, which stand for "not from the
        // selection" and "not from a playlist".
        page.insert(u"songIds"_s, extras.value(u"songIds"_s).toStringList());
        page.insert(u"playlistId"_s, extras.value(u"playlistId"_s).toString());
        properties = {{u"songIds"_s, page.value(u"songIds"_s)},
                      {u"playlistId"_s, page.value(u"playlistId"_s)}};
        break;
    }
    case Route::Playlist:
    case Route::Setlist:
        properties = {{u"playlistId"_s, match.id}};
        break;
    // These screens are built with no properties.
    case Route::Library:
    case Route::Playlists:
    case Route::Settings:
    case Route::Tags:
    case Route::CustomChords:
    case Route::Shortcuts:
        break;
    }
    page.insert(u"properties"_s, properties);
    return page;
}

void AppRouter::openEditor(const QString &songId, bool isNewSong)
{
    // Only a new song carries an extra; otherwise the map is empty and describePage reads
    // isNewSong as false.
    push(RouteTable::pathOf(Route::Editor, songId),
         isNewSong ? QVariantMap{{u"isNewSong"_s, true}} : QVariantMap{});
}

void AppRouter::openPerformance(const QString &songId, const PerformanceExtras &extras)
{
    // The typed extras are turned into a map here and parsed back by describePage through
    // fromVariant, so C++ and QML pushes take the same path.
    push(RouteTable::pathOf(Route::Performance, songId), extras.toVariantMap());
}

void AppRouter::replacePerformance(const QString &songId, const PerformanceExtras &extras)
{
    pushReplacement(RouteTable::pathOf(Route::Performance, songId), extras.toVariantMap());
}

void AppRouter::openPlaylists()
{
    push(RouteTable::pathOf(Route::Playlists));
}

void AppRouter::openPlaylist(const QString &playlistId)
{
    push(RouteTable::pathOf(Route::Playlist, playlistId));
}

void AppRouter::openSetlist(const QString &playlistId)
{
    push(RouteTable::pathOf(Route::Setlist, playlistId));
}

void AppRouter::openSettings()
{
    push(RouteTable::pathOf(Route::Settings));
}

void AppRouter::openTags()
{
    push(RouteTable::pathOf(Route::Tags));
}

void AppRouter::openCustomChords()
{
    push(RouteTable::pathOf(Route::CustomChords));
}

void AppRouter::openShortcuts()
{
    push(RouteTable::pathOf(Route::Shortcuts));
}

void AppRouter::openSongbook(const QStringList &songIds, const QString &playlistId)
{
    push(RouteTable::pathOf(Route::Songbook),
         QVariantMap{{u"songIds"_s, songIds}, {u"playlistId"_s, playlistId}});
}

void AppRouter::push(const QString &path, const QVariant &extra)
{
    const QVariantMap page = describePage(path, extra);
    // The page is on the stack before the signals, so listeners reading currentPage or depth see
    // it.
    m_stack.append(page);
    qCDebug(lcRouter) << "push" << path << "depth" << m_stack.size();
    Q_EMIT pagePushed(page);
    Q_EMIT stackChanged();
}

void AppRouter::pushReplacement(const QString &path, const QVariant &extra)
{
    const QVariantMap page = describePage(path, extra);
    // The stack is never empty, so last() is there to overwrite; the depth stays the same.
    m_stack.last() = page;
    qCDebug(lcRouter) << "replace with" << path << "depth" << m_stack.size();
    Q_EMIT pageReplaced(page);
    Q_EMIT stackChanged();
}

void AppRouter::pop()
{
    // On the last page nothing changes and no signal is emitted.
    if (!canPop()) {
        qCDebug(lcRouter) << "pop on the last page ignored";
        return;
    }
    m_stack.removeLast();
    qCDebug(lcRouter) << "pop to" << currentPath();
    Q_EMIT pagePopped();
    Q_EMIT stackChanged();
}

void AppRouter::goHome()
{
    // Every page is dropped at once; stackReset carries the single new page so the StackView can
    // replace everything.
    m_stack = {describePage(RouteTable::pathOf(Route::Library), {})};
    qCDebug(lcRouter) << "home";
    Q_EMIT stackReset(m_stack.last());
    Q_EMIT stackChanged();
}

void AppRouter::leave()
{
    // With one page left this goes home, which rebuilds the stack from the library page.
    if (canPop())
        pop();
    else
        goHome();
}
