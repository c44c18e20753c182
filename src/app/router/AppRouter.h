#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

struct PerformanceExtras;

// The application's single router: a stack of pages, each built from a path
// (and, for "/performance/:id", "/editor/:id" and "/songbook", an extra map). The initial location
// is "/".
//
// The router owns the truth about the stack; the frame's StackView mirrors it
// by following the four navigation signals. Keeping the stack here rather than
// in QML lets the rules (leave rule, can-pop, replacement keeping the depth)
// be tested without a window.
//
// Screens open each other through the typed calls (openEditor(id),
// openSetlist(id) ...); the paths they push are RouteTable's.
//
// A page is handed to QML as a map:
//   "path"          the path as pushed
//   "screen"        the screen's QML type, or "RouteErrorPage" when no route
//                   matched
//   "source"        the screen's QML file within the Ui module
//   "properties"    what the screen is built with (its songId, playlistId
//                   ... from the entries below)
//   "id"            the ":id" segment, or ""
//   for "/performance/:id" also:
//   "hasSongList"   whether "songIds" was given
//   "songIds"       the ids to step through (empty without a list)
//   "currentIndex"  the position in "songIds", or -1 when absent
//   "isShuffleMode", "autoStart"   booleans, false when absent
//   for "/editor/:id" also:
//   "isNewSong"     the library's "+" made the song for this editor
//   for "/songbook" also:
//   "songIds"       the library's selection to print (empty: not from it)
//   "playlistId"    the playlist to print (empty: not from one)
class AppRouter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Number of pages on the stack; never below 1.
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    /// Whether a page lies under the current one.
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
    /// The path of the top page.
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)
    /// The top page, in the map form described above.
    Q_PROPERTY(QVariantMap currentPage READ currentPage NOTIFY stackChanged)

public:
    // No default argument: QML must get the shared instance through create(),
    // and Qt 6.4 prefers a default constructor over create() when both exist.
    explicit AppRouter(QObject *parent);

    // The one router of the running program, shared by QML and C++.
    static AppRouter *instance();
    static AppRouter *create(QQmlEngine *, QJSEngine *);

    int depth() const { return static_cast<int>(m_stack.size()); }
    bool canPop() const { return m_stack.size() > 1; }
    QString currentPath() const;
    QVariantMap currentPage() const { return m_stack.last(); }
    Q_INVOKABLE QVariantMap pageAt(int index) const;

    /// Opens the screen for `path` on top of the current one.
    Q_INVOKABLE void push(const QString &path, const QVariant &extra = {});
    /// Opens the screen for `path` in place of the top page; the depth stays.
    Q_INVOKABLE void pushReplacement(const QString &path, const QVariant &extra = {});
    /// The song editor; `isNewSong`: the library's "+" made the song just now.
    Q_INVOKABLE void openEditor(const QString &songId, bool isNewSong = false);
    /// The stage view of one song, with what travels with it.
    void openPerformance(const QString &songId, const PerformanceExtras &extras);
    /// The stage view of another song in place of the current one.
    void replacePerformance(const QString &songId, const PerformanceExtras &extras);
    Q_INVOKABLE void openPlaylists();
    Q_INVOKABLE void openPlaylist(const QString &playlistId);
    /// A set list on stage.
    Q_INVOKABLE void openSetlist(const QString &playlistId);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openTags();
    Q_INVOKABLE void openCustomChords();
    Q_INVOKABLE void openShortcuts();
    /// A songbook of the library's selection, of a playlist, or (neither
    /// given) of every song.
    Q_INVOKABLE void openSongbook(const QStringList &songIds = {}, const QString &playlistId = {});

    /// Closes the top page. Does nothing on the last page: the window is never
    /// left without a screen.
    Q_INVOKABLE void pop();
    /// Resets the stack to the library alone.
    Q_INVOKABLE void goHome();
    /// The leave rule of screens that close themselves: pop when a page lies
    /// underneath, otherwise go home.
    Q_INVOKABLE void leave();

    static QVariantMap describePage(const QString &path, const QVariant &extra);

Q_SIGNALS:
    void pagePushed(const QVariantMap &page);
    void pageReplaced(const QVariantMap &page);
    void pagePopped();
    void stackReset(const QVariantMap &page);
    void stackChanged();

private:
    QList<QVariantMap> m_stack;
};
