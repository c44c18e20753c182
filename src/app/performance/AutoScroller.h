#pragma once

#include "PerformanceClock.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <optional>

// The hands-free scrolling of the stage view: after a start delay the song
// area moves down 10 × speed logical pixels a second (half the speed per
// 50 ms tick), stops by itself at the end of the song and, when the player
// has auto-advance on and a next song exists, asks for that song after the
// auto-advance delay.
//
//   Off ──start──▶ WaitingToStart ──delay over──▶ Scrolling ──end──▶ Off
//    ▲                   │ stop                     │ stop
//    └───────────────────┴──────────────────────────┘
//
// Invariants: at most one tick timer runs; a start wait that was cancelled
// never starts one (a stopped timer never fires, and the wait checks the
// flag again); every callback does nothing while the screen is not shown.
// The auto-advance wait is left alone by stop and start: only the screen
// going away (this object destroyed, or the screen no longer shown when it
// ends) drops it.
class AutoScroller : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each performance session owns its scroller.")

    /// The auto-scroll flag: on from start until stop or the song's end.
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    /// The toolbar and the edge buttons show only while scrolling is off.
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY activeChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    /// 1 to 10; the tick moves the view by half of it.
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    /// Whole seconds, 0 to 10; the global delay setting overrides it.
    Q_PROPERTY(int startDelay READ startDelay WRITE setStartDelay NOTIFY startDelayChanged)
    /// The song area: a Flickable whose contentY is moved.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    /// While the start delay runs, the whole seconds left of it, rounded
    /// up (3, 2, 1 for a delay of 3 s); 0 at any other time.
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    /// An auto-advance wait is running.
    Q_PROPERTY(bool advancePending READ advancePending NOTIFY advancePendingChanged)

public:
    enum class State { Off, WaitingToStart, Scrolling };
    Q_ENUM(State)

    static constexpr int kTickMs = 50;
    static constexpr double kPixelsPerTickPerSpeed = 0.5;
    static constexpr double kMinSpeed = 1;
    static constexpr double kMaxSpeed = 10;
    static constexpr double kDefaultSpeed = 3;
    static constexpr int kMinStartDelay = 0;
    static constexpr int kMaxStartDelay = 10;
    static constexpr int kDefaultStartDelay = 3;

    // The settings, read at the moment they matter (start, end of the
    // song), never watched.
    struct Settings
    {
        std::optional<double> globalStartDelay; // seconds; replaces startDelay
        bool autoAdvance = false;
        double autoAdvanceDelay = 3; // seconds
    };

    AutoScroller(std::shared_ptr<PerformanceClock> clock, std::function<Settings()> settings,
                 QObject *parent = nullptr);
    ~AutoScroller() override;

    bool isActive() const { return m_active; }
    bool controlsVisible() const { return !m_active; }
    State state() const { return m_state; }
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    int startDelay() const { return m_startDelay; }
    void setStartDelay(int seconds);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    bool advancePending() const;
    int countdown() const { return m_countdown; }

    // Whether the screen is the page on show; callbacks check it.
    void setShown(bool shown) { m_shown = shown; }
    bool isShown() const { return m_shown; }
    // Whether the list has a song after this one.
    void setCanAdvance(bool canAdvance) { m_canAdvance = canAdvance; }

    Q_INVOKABLE void toggle();
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    // Seconds to whole milliseconds, as every wait here counts them.
    static int toMilliseconds(double seconds);

Q_SIGNALS:
    void activeChanged();
    void stateChanged();
    void speedChanged();
    void startDelayChanged();
    void viewChanged();
    void advancePendingChanged();
    void countdownChanged();
    // The auto-advance wait ended on a shown screen: open the next song.
    void advanceRequested();

private:
    void startWaitEnded();
    void tick();
    void advanceWaitEnded();
    void setActive(bool active);
    void setState(State state);
    void countDown();
    void setCountdown(int seconds);

    std::shared_ptr<PerformanceClock> m_clock;
    std::function<Settings()> m_settings;
    std::unique_ptr<PerformanceClock::Timer> m_startWait;
    std::unique_ptr<PerformanceClock::Timer> m_ticker;
    std::unique_ptr<PerformanceClock::Timer> m_advanceWait;
    // Steps the countdown once a second, on the whole seconds before the
    // start (so a delay of 2.5 s shows 3 for its first half second).
    std::unique_ptr<PerformanceClock::Timer> m_countdownStep;
    int m_countdown = 0;
    QPointer<QQuickItem> m_view;
    double m_speed = kDefaultSpeed;
    int m_startDelay = kDefaultStartDelay;
    bool m_active = false;
    bool m_shown = true;
    bool m_canAdvance = false;
    State m_state = State::Off;
};
