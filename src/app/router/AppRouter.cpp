#include "AppRouter.h"

#include "AppLogging.h"
#include "PerformanceExtras.h"
#include "RouteTable.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
const QString kHome = u"/"_s;
}

AppRouter::AppRouter(QObject *parent)
    : QObject(parent)
{
    m_stack.append(describePage(kHome, {}));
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
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

QString AppRouter::currentPath() const
{
    return m_stack.last().value(u"path"_s).toString();
}

QVariantMap AppRouter::pageAt(int index) const
{
    if (index < 0 || index >= m_stack.size())
        return {};
    return m_stack.at(index);
}

QVariantMap AppRouter::describePage(const QString &path, const QVariant &extra)
{
    const RouteMatch match = RouteTable::match(path);
    QVariantMap page{
        {u"path"_s, path},
        {u"screen"_s, match.isValid() ? match.screen : u"RouteErrorPage"_s},
        {u"id"_s, match.id},
    };
    if (match.screen == u"PerformanceScreen"_s) {
        const PerformanceExtras extras = PerformanceExtras::fromVariant(extra);
        page.insert(u"hasSongList"_s, extras.songIds.has_value());
        page.insert(u"songIds"_s, extras.songIds.value_or(QStringList{}));
        page.insert(u"currentIndex"_s, extras.currentIndex.value_or(-1));
        page.insert(u"isShuffleMode"_s, extras.isShuffleMode);
        page.insert(u"autoStart"_s, extras.autoStart);
        page.insert(u"startVersion"_s, extras.version.value_or(QString()));
        page.insert(u"startTransposition"_s, extras.transposition.value_or(0));
    }
    if (match.screen == u"SongEditorScreen"_s) {
        // Made by the library's "+" just now: left unchanged, it goes again.
        page.insert(u"isNewSong"_s, extra.toMap().value(u"isNewSong"_s).toBool());
    }
    if (match.screen == u"SongbookScreen"_s) {
        // Where the book's songs come from: the library's selection
        // ("songIds") or a playlist ("playlistId"); neither means every song.
        const QVariantMap extras = extra.toMap();
        page.insert(u"songIds"_s, extras.value(u"songIds"_s).toStringList());
        page.insert(u"playlistId"_s, extras.value(u"playlistId"_s).toString());
    }
    if (!match.isValid())
        qCWarning(lcRouter) << "no route for" << path;
    return page;
}

void AppRouter::push(const QString &path, const QVariant &extra)
{
    const QVariantMap page = describePage(path, extra);
    m_stack.append(page);
    qCDebug(lcRouter) << "push" << path << "depth" << m_stack.size();
    Q_EMIT pagePushed(page);
    Q_EMIT stackChanged();
}

void AppRouter::pushReplacement(const QString &path, const QVariant &extra)
{
    const QVariantMap page = describePage(path, extra);
    m_stack.last() = page;
    qCDebug(lcRouter) << "replace with" << path << "depth" << m_stack.size();
    Q_EMIT pageReplaced(page);
    Q_EMIT stackChanged();
}

void AppRouter::pop()
{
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
    m_stack = {describePage(kHome, {})};
    qCDebug(lcRouter) << "home";
    Q_EMIT stackReset(m_stack.last());
    Q_EMIT stackChanged();
}

void AppRouter::leave()
{
    if (canPop())
        pop();
    else
        goHome();
}
