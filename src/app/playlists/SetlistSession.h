#pragma once

#include "SetlistScroll.h"
#include "SetlistSectionModel.h"
#include "domain/ChordSpelling.h"
#include "performance/AutoScroller.h"
#include "performance/PerformanceClock.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>
#include <optional>

class AppRouter;
class PlaylistLibrary;

// Everything the set-list page knows and does, apart from drawing: the
// playlist's songs as sections (each in the version the playlist plays for
// it), the current song the side panel marks, the panel, the font size, the
// auto-scroll (the stage view's AutoScroller, with the page's own delay and
// never an advance), and the scroll rules of SetlistScroll applied to the
// page's list view.
//
// The set is read once, when the playlist and the songs are there; the page
// is then a stable score, whatever is edited elsewhere meanwhile.
//
// Sections are built lazily by the view; each tells the session when it
// is laid out (attachSection) and when it goes (detachSection), and the
// view calls updateCurrentSong whenever it scrolls.
class SetlistSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString playlistId READ playlistId WRITE setPlaylistId NOTIFY playlistIdChanged)
    /// The page is the one on show; the scroller's waits check it.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    /// The playlist and the songs are read; until then (for good when the
    /// id names no playlist) the page shows a progress indicator.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    Q_PROPERTY(QString name READ name NOTIFY loadedChanged)
    Q_PROPERTY(SetlistSectionModel *sections READ sections CONSTANT)
    /// The song the side panel marks; 0 when the page opens.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen WRITE setPanelOpen NOTIFY panelOpenChanged)
    /// Lyric size, 10 to 36; chords keep their own size.
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(qreal chordFontSize READ chordFontSize CONSTANT)
    /// Fitted to the screen, chords keep this ratio to the lyrics instead:
    /// fourteen pixels under lyrics sized for a music stand are unreadable.
    Q_PROPERTY(qreal fitChordRatio READ fitChordRatio CONSTANT)
    /// The fret of a capo for the whole set, 0 (none) to 11: chords are
    /// shown as the shapes played with it. A set has no transposition of
    /// its own, so the sheets move down by the capo alone.
    Q_PROPERTY(int capo READ capo WRITE setCapo NOTIFY capoChanged)
    /// The semitones every sheet is moved by: minus the capo.
    Q_PROPERTY(int sheetSteps READ sheetSteps NOTIFY capoChanged)
    /// Chords hidden, for singers.
    Q_PROPERTY(bool lyricsOnly READ lyricsOnly WRITE setLyricsOnly NOTIFY lyricsOnlyChanged)
    Q_PROPERTY(AutoScroller *scroller READ scroller CONSTANT)
    /// The speed was set on this page: it holds for every song. Until then
    /// each song scrolls at its own speed while it is the current one.
    Q_PROPERTY(bool speedOverridden READ speedOverridden NOTIFY speedOverriddenChanged)
    /// The list view of the sections (a Flickable): what is scrolled.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    static constexpr int kDefaultFontSize = 16;
    static constexpr int kMinFontSize = 10;
    static constexpr int kMaxFontSize = 36;
    static constexpr int kFontSizeStep = 2;
    static constexpr qreal kChordFontSize = 14;
    static constexpr qreal kFitChordRatio = 0.85;
    static constexpr int kMaxCapo = 11;

    explicit SetlistSession(QObject *parent = nullptr);
    SetlistSession(PlaylistLibrary &playlists, AppRouter &router,
                   std::shared_ptr<PerformanceClock> clock, QObject *parent = nullptr);
    ~SetlistSession() override;

    QString playlistId() const { return m_playlistId; }
    void setPlaylistId(const QString &id);
    bool isShown() const { return m_scroller->isShown(); }
    void setShown(bool shown);
    bool isLoaded() const { return m_loaded; }
    QString name() const { return m_name; }
    SetlistSectionModel *sections() const { return m_sections; }
    int currentIndex() const { return m_currentIndex; }
    bool panelOpen() const { return m_panelOpen; }
    void setPanelOpen(bool open);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    qreal chordFontSize() const { return kChordFontSize; }
    static qreal fitChordRatio() { return kFitChordRatio; }
    int capo() const { return m_capo; }
    // Held to 0 to 11.
    void setCapo(int fret);
    int sheetSteps() const { return -m_capo; }
    bool lyricsOnly() const { return m_lyricsOnly; }
    void setLyricsOnly(bool lyricsOnly);
    AutoScroller *scroller() const { return m_scroller; }
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    bool speedOverridden() const { return m_speedOverridden; }
    // The page's speed control: the set's speed from now on, for every song.
    Q_INVOKABLE void overrideSpeed(double speed);

    /// What a song's set key reads as (see PlaylistSession::setKeyLabel).
    Q_INVOKABLE static QString setKeyLabel(const QString &writtenKey, int semitones, int spelling);

    Q_INVOKABLE void toggleScroll() { m_scroller->toggle(); }
    Q_INVOKABLE void enlargeFont() { setFontSize(m_fontSize + kFontSizeStep); }
    Q_INVOKABLE void shrinkFont() { setFontSize(m_fontSize - kFontSizeStep); }
    Q_INVOKABLE void togglePanel() { setPanelOpen(!m_panelOpen); }
    Q_INVOKABLE void toggleLyricsOnly() { setLyricsOnly(!m_lyricsOnly); }
    // The back button, Esc and Backspace: leave by the leave rule.
    Q_INVOKABLE void leave();
    // The mouse's back button, the gentle back: closes an open panel
    // first, and leaves only when it is closed.
    Q_INVOKABLE void back();

    Q_INVOKABLE void attachSection(int index, QQuickItem *section);
    Q_INVOKABLE void detachSection(int index, QQuickItem *section);
    // Applies SetlistScroll::currentSection to the sections laid out now,
    // unless a jump holds the mark (below).
    Q_INVOKABLE void updateCurrentSong();
    // A jump from the panel marks the song chosen at once and keeps it
    // marked where the jump lands, even where the rule of the middle would
    // mark another (a short last song never reaches the middle). The hold
    // ends with the first move away from the landing: a hand, a page turn,
    // the auto-scroll.
    Q_INVOKABLE void holdCurrentSong(int index);
    // The jump is done (or cut short): the hold now lasts while the view
    // stays where it is.
    Q_INVOKABLE void landJump();
    // The view's offset that starts the song's section at the top of the
    // view. Exact once the section is laid out; until then estimated from
    // the nearest section that is, which a jump corrects as it goes.
    Q_INVOKABLE qreal jumpOffset(int index) const;
    Q_INVOKABLE bool isLaidOut(int index) const;
    // The view's offset after a page turn down (1) or up (-1) from `from`.
    Q_INVOKABLE qreal pageOffset(qreal from, int pages) const;

Q_SIGNALS:
    void playlistIdChanged();
    void shownChanged();
    void loadedChanged();
    void currentIndexChanged();
    void panelOpenChanged();
    void fontSizeChanged();
    void capoChanged();
    void lyricsOnlyChanged();
    void viewChanged();
    void speedOverriddenChanged();

private:
    void tryLoad();
    // The current song's own speed, unless the page set one.
    void followSongSpeed();
    SetlistScroll::Extent extent() const;

    PlaylistLibrary &m_playlists;
    QPointer<AppRouter> m_router;
    AutoScroller *m_scroller;
    SetlistSectionModel *m_sections;
    QPointer<QQuickItem> m_view;
    QHash<int, QPointer<QQuickItem>> m_laidOut;

    QString m_playlistId;
    QString m_name;
    bool m_loaded = false;
    int m_currentIndex = 0;
    // A jump's hold on the mark: on its way (no landing yet), or landed at
    // the view's offset.
    bool m_markHeld = false;
    std::optional<qreal> m_heldAt;
    bool m_panelOpen = false;
    int m_fontSize = kDefaultFontSize;
    int m_capo = 0;
    bool m_lyricsOnly = false;
    bool m_speedOverridden = false;
};
