/*
 * Serves the playlist list screen and the library's add-to-playlist steps as a single QML
 * singleton. The model is refilled through PlaylistLibrary::listOrder whenever the playlists
 * change or the order setting flips, and the library's status changes are forwarded as its own.
 * instance() builds the one controller on first use, and create() hands that same object to QML.
 * Each store action catches std::exception and reports it with a translated prefix.
 */
#include "PlaylistsController.h"

#include "UserMessages.h"
#include "state/AppState.h"
#include "text/HebrewCount.h"

#include <QCoreApplication>

#include <exception>

using namespace Qt::StringLiterals;

PlaylistsController::PlaylistsController(PlaylistLibrary &playlists, QObject *parent)
    : QObject(parent)
    , m_playlists(playlists)
    , m_model(new PlaylistListModel(this))
{
    // Signal-to-signal: status() and error() read the library, so one notification covers both.
    connect(&m_playlists, &PlaylistLibrary::statusChanged, this,
            &PlaylistsController::statusChanged);
    connect(&m_playlists, &PlaylistLibrary::playlistsChanged, this,
            &PlaylistsController::refreshModel);
    m_playlists.ensureLoaded();
    // Fills the model at once with whatever the library holds, without waiting for the next
    // playlistsChanged.
    refreshModel();
}

void PlaylistsController::refreshModel()
{
    m_model->setPlaylists(PlaylistLibrary::listOrder(m_playlists.playlists(), m_newestFirst));
}

void PlaylistsController::setNewestFirst(bool newestFirst)
{
    // An unchanged value neither reorders nor signals.
    if (newestFirst == m_newestFirst)
        return;
    m_newestFirst = newestFirst;
    refreshModel();
    Q_EMIT newestFirstChanged();
}

PlaylistsController *PlaylistsController::instance()
{
    // A function-local static is built once, on the first call. Parented to the application
    // object, it needs that object to exist by then, and it is deleted with it.
    static PlaylistsController *controller =
        new PlaylistsController(AppState::instance().playlists(), QCoreApplication::instance());
    return controller;
}

PlaylistsController *PlaylistsController::create(QQmlEngine *, QJSEngine *)
{
    PlaylistsController *controller = instance();
    // Without C++ ownership the QML engine could delete the object it got from create(), leaving
    // instance() dangling.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

QString PlaylistsController::create(const QString &name)
{
    try {
        return m_playlists.create(name);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("PlaylistsController", "שגיאה ביצירת הרשימה: "), e);
        // An empty id tells the caller that nothing was created.
        return {};
    }
}

void PlaylistsController::rename(const QString &playlistId, const QString &name)
{
    try {
        m_playlists.rename(playlistId, name);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("PlaylistsController", "שגיאה בשינוי השם: "), e);
    }
}

void PlaylistsController::remove(const QString &playlistId)
{
    try {
        m_playlists.remove(playlistId);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("PlaylistsController", "שגיאה במחיקת הרשימה: "), e);
    }
}

QString PlaylistsController::nameOf(const QString &playlistId) const
{
    const auto playlist = m_playlists.playlist(playlistId);
    return playlist ? playlist->name : QString();
}

bool PlaylistsController::prepareAddToPlaylist(const QStringList &songIds)
{
    // Nothing selected returns false without a message.
    if (songIds.isEmpty())
        return false;
    m_playlists.ensureLoaded();
    if (m_playlists.playlists().isEmpty()) {
        UserMessages::instance()->report(QCoreApplication::translate(
            "PlaylistsController", "אין רשימות ניגון. צור רשימה תחילה."));
        return false;
    }
    return true;
}

void PlaylistsController::addToPlaylist(const QString &playlistId, const QStringList &songIds)
{
    // An unknown playlist or no ids returns quietly.
    if (songIds.isEmpty() || !m_playlists.playlist(playlistId))
        return;
    try {
        m_playlists.addSongs(playlistId, songIds);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("PlaylistsController", "שגיאה בהוספה לרשימה: "), e);
        // Returns so that a failure is not followed by a success message.
        return;
    }
    // The count is every id given, so adding 3 songs, 1 of them already held, still reports 3.
    UserMessages::instance()->report(HebrewCount::form(
        songIds.size(), QCoreApplication::translate("PlaylistsController", "שיר אחד נוסף לרשימה"),
        QCoreApplication::translate("PlaylistsController", "%1 שירים נוספו לרשימה")));
}
