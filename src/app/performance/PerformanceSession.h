#pragma once

#include "AutoScroller.h"
#include "PerformanceClock.h"
#include "data/records/Song.h"
#include "library/TagListModel.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>

#include <memory>
#include <optional>

class AppRouter;
class AppState;
class Settings;
class SongLibrary;

// Everything one stage view knows and does, apart from drawing: the song it
// shows (through the family of stage-view songs, so it follows every save),
// what the header says about it, the player's transposition, font size and
// version, the list it steps through, the auto-scroll (`scroller`), and the
// moves to the previous, next and edited song and the deletion.
//
// One per screen, created by the screen and gone with it. Nothing the player
// changes here is stored: the next song starts again from the defaults.
//
// The route gives songId and the four list values (see AppRouter); the
// screen keeps `shown` true while it is the page on show. Every wait that
// ends checks `shown` before it acts, so a screen that was left or replaced
// never navigates.
class PerformanceSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // From the route.
    Q_PROPERTY(QString songId READ songId WRITE setSongId NOTIFY songIdChanged)
    Q_PROPERTY(bool hasSongList READ hasSongList WRITE setHasSongList NOTIFY listChanged)
    Q_PROPERTY(QStringList songIds READ songIds WRITE setSongIds NOTIFY listChanged)
    /// -1 when the route gave none.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY listChanged)
    Q_PROPERTY(bool isShuffleMode READ isShuffleMode WRITE setShuffleMode NOTIFY listChanged)
    Q_PROPERTY(bool autoStart READ autoStart WRITE setAutoStart NOTIFY listChanged)
    /// The version to open in, when it is one of the song's (a set list's
    /// choice); else the first.
    Q_PROPERTY(QString startVersion READ startVersion WRITE setStartVersion NOTIFY listChanged)
    /// The transposition to open with (a set list's key for the song).
    Q_PROPERTY(int startTransposition READ startTransposition WRITE setStartTransposition NOTIFY
                   listChanged)
    /// The screen is the page on show (not replaced, not covered, not gone).
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

    // The song, as the screen draws it.
    /// A song with this id is loaded; until then the screen shows only a
    /// progress indicator.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY songChanged)
    Q_PROPERTY(QString title READ title NOTIFY songChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY songChanged)
    Q_PROPERTY(QStringList versionNames READ versionNames NOTIFY songChanged)
    /// The chosen version when the song has it, else the first; "" for a
    /// song without versions.
    Q_PROPERTY(QString shownVersion READ shownVersion NOTIFY songChanged)
    /// The chord-marked text of the shown version (untransposed: the
    /// renderer transposes).
    Q_PROPERTY(QString text READ text NOTIFY songChanged)
    /// The key of the shown version as stored, which its chords are written
    /// in; "" when the song has none.
    Q_PROPERTY(QString writtenKey READ writtenKey NOTIFY songChanged)
    /// The key of the shown version, transposed (the key that sounds, also
    /// with a capo) and spelled as the settings say; "" when the song has
    /// none.
    Q_PROPERTY(QString displayedKey READ displayedKey NOTIFY songChanged)
    /// "{artist} · סולם: {key}", each part only when not empty, then
    /// "קאפו {n}" while a capo is on; the artist in a first-strong isolate
    /// so the line stays right to left whatever the name's language.
    Q_PROPERTY(QString infoLine READ infoLine NOTIFY songChanged)
    /// The song's tags that exist, in the song's order.
    Q_PROPERTY(TagListModel *tags READ tags CONSTANT)

    // The player's settings for this screen.
    Q_PROPERTY(int transposition READ transposition NOTIFY transpositionChanged)
    /// "0" at 0, "+n" above, "-n" below.
    Q_PROPERTY(QString transpositionLabel READ transpositionLabel NOTIFY transpositionChanged)
    /// Lyric size, 10 to 36.
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(qreal chordFontSize READ chordFontSize NOTIFY fontSizeChanged)
    /// The fret of a capo, 0 (none) to 11: chords are shown as the shapes
    /// played with it, the transposition less the capo.
    Q_PROPERTY(int capo READ capo WRITE setCapo NOTIFY capoChanged)
    /// The semitones the sheet is moved by: transposition less capo.
    Q_PROPERTY(int sheetSteps READ sheetSteps NOTIFY sheetStepsChanged)
    /// Chords hidden, for singers.
    Q_PROPERTY(bool lyricsOnly READ lyricsOnly WRITE setLyricsOnly NOTIFY lyricsOnlyChanged)

    Q_PROPERTY(bool hasPrev READ hasPrev NOTIFY listChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY listChanged)

    Q_PROPERTY(AutoScroller *scroller READ scroller CONSTANT)

public:
    static constexpr int kDefaultFontSize = 18;
    static constexpr int kMinFontSize = 10;
    static constexpr int kMaxFontSize = 36;
    static constexpr int kFontSizeStep = 2;
    static constexpr qreal kChordToLyricRatio = 0.85;
    static constexpr int kMaxCapo = 11;

    // The screen's session: the application's providers and router, and
    // PerformanceClock::forScreens().
    explicit PerformanceSession(QObject *parent = nullptr);
    PerformanceSession(AppState &state, AppRouter &router, std::shared_ptr<PerformanceClock> clock,
                       QObject *parent = nullptr);
    ~PerformanceSession() override;

    QString songId() const { return m_songId; }
    void setSongId(const QString &songId);
    bool hasSongList() const { return m_hasSongList; }
    void setHasSongList(bool has);
    QStringList songIds() const { return m_songIds; }
    void setSongIds(const QStringList &ids);
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    bool isShuffleMode() const { return m_shuffleMode; }
    void setShuffleMode(bool shuffle);
    bool autoStart() const { return m_autoStart; }
    void setAutoStart(bool autoStart);
    QString startVersion() const { return m_startVersion; }
    void setStartVersion(const QString &name);
    int startTransposition() const { return m_startTransposition; }
    void setStartTransposition(int steps);
    bool isShown() const { return m_scroller->isShown(); }
    void setShown(bool shown);

    bool isLoaded() const { return m_song != nullptr; }
    QString title() const;
    QString artist() const;
    QStringList versionNames() const;
    QString shownVersion() const;
    QString text() const;
    QString writtenKey() const;
    QString displayedKey() const;
    QString infoLine() const;
    TagListModel *tags() const { return m_tags; }

    int transposition() const { return m_transposition; }
    QString transpositionLabel() const;
    int fontSize() const { return m_fontSize; }
    // Clamped to 10 to 36.
    void setFontSize(int size);
    qreal chordFontSize() const { return kChordToLyricRatio * m_fontSize; }
    int capo() const { return m_capo; }
    // Held to 0 to 11.
    void setCapo(int fret);
    int sheetSteps() const { return m_transposition - m_capo; }
    bool lyricsOnly() const { return m_lyricsOnly; }
    void setLyricsOnly(bool lyricsOnly);

    bool hasPrev() const;
    bool hasNext() const;

    AutoScroller *scroller() const { return m_scroller; }

    Q_INVOKABLE void transposeUp() { setTransposition(m_transposition + 1); }
    Q_INVOKABLE void transposeDown() { setTransposition(m_transposition - 1); }
    Q_INVOKABLE void enlargeFont() { setFontSize(m_fontSize + kFontSizeStep); }
    Q_INVOKABLE void shrinkFont() { setFontSize(m_fontSize - kFontSizeStep); }
    Q_INVOKABLE void toggleLyricsOnly() { setLyricsOnly(!m_lyricsOnly); }
    // Shows another version; transposition, size and scroll stay.
    Q_INVOKABLE void chooseVersion(const QString &name);

    Q_INVOKABLE void toggleScroll() { m_scroller->toggle(); }
    Q_INVOKABLE void startScroll() { m_scroller->start(); }
    Q_INVOKABLE void stopScroll() { m_scroller->stop(); }
    // Starts scrolling when the route asked for it, the screen is shown and
    // the song is there; the screen calls it once its first frame is drawn.
    Q_INVOKABLE void runAutoStart();
    // Calls runAutoStart once `window` has drawn its next frame.
    Q_INVOKABLE void runAutoStartAfterNextFrame(QQuickWindow *window);

    // Steps through the list in place of this page (the stack keeps its
    // depth); nothing without a song there.
    Q_INVOKABLE void goToPrev();
    Q_INVOKABLE void goToNext();
    Q_INVOKABLE void openEditor();
    // Back by the leave rule: the page underneath, or the library.
    Q_INVOKABLE void leave();
    // Deletes the song (the screen has asked first) and leaves; a failure
    // is reported to the user and the view stays.
    Q_INVOKABLE void deleteSong();

Q_SIGNALS:
    void songIdChanged();
    void listChanged();
    void shownChanged();
    void songChanged();
    void transpositionChanged();
    void fontSizeChanged();
    void capoChanged();
    void sheetStepsChanged();
    void lyricsOnlyChanged();

private:
    void songUpdated();
    void rebuildTags();
    void setTransposition(int steps);
    void stepTo(int index, bool autoStart);
    void listUpdated();

    SongLibrary &m_library;
    Settings &m_settings;
    QPointer<AppRouter> m_router;
    AutoScroller *m_scroller = nullptr;

    QString m_songId;
    bool m_hasSongList = false;
    QStringList m_songIds;
    int m_currentIndex = -1;
    bool m_shuffleMode = false;
    bool m_autoStart = false;
    QString m_startVersion;
    int m_startTransposition = 0;

    // The song id has been set: the view follows the library.
    bool m_following = false;
    std::shared_ptr<const Song> m_song;
    // Unset until the first song arrives, then its first version.
    std::optional<QString> m_chosenVersion;
    TagListModel *m_tags;

    int m_transposition = 0;
    int m_fontSize = kDefaultFontSize;
    int m_capo = 0;
    bool m_lyricsOnly = false;
};
