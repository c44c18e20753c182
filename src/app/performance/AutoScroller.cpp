#include "AutoScroller.h"

#include <QtMath>

#include <algorithm>

AutoScroller::AutoScroller(std::shared_ptr<PerformanceClock> clock,
                           std::function<Settings()> settings, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_settings(std::move(settings))
{
    m_startWait = m_clock->createTimer(false, [this] { startWaitEnded(); });
    m_ticker = m_clock->createTimer(true, [this] { tick(); });
    m_advanceWait = m_clock->createTimer(false, [this] { advanceWaitEnded(); });
    m_countdownStep = m_clock->createTimer(false, [this] { countDown(); });
}

// The timers go with their owner: nothing fires into a closed screen.
AutoScroller::~AutoScroller() = default;

void AutoScroller::setSpeed(double speed)
{
    const double clamped = std::clamp(speed, kMinSpeed, kMaxSpeed);
    if (qFuzzyCompare(clamped, m_speed))
        return;
    m_speed = clamped;
    Q_EMIT speedChanged();
}

void AutoScroller::setStartDelay(int seconds)
{
    const int clamped = std::clamp(seconds, kMinStartDelay, kMaxStartDelay);
    if (clamped == m_startDelay)
        return;
    m_startDelay = clamped;
    Q_EMIT startDelayChanged();
}

void AutoScroller::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

bool AutoScroller::advancePending() const
{
    return m_advanceWait->isActive();
}

int AutoScroller::toMilliseconds(double seconds)
{
    return std::max(0, qRound(seconds * 1000.0));
}

void AutoScroller::toggle()
{
    if (m_active)
        stop();
    else
        start();
}

void AutoScroller::start()
{
    // A start while a wait or the ticks already run begins afresh: only the
    // newest start's own delay counts.
    m_ticker->stop();
    m_startWait->stop();
    setActive(true);
    const Settings settings = m_settings ? m_settings() : Settings{};
    const double delay = settings.globalStartDelay.value_or(m_startDelay);
    setState(State::WaitingToStart);
    // A delay of 0 still goes through the event loop: the screen has
    // rebuilt (controls fading) before the first tick.
    const int delayMs = toMilliseconds(delay);
    m_startWait->start(delayMs);
    m_countdownStep->stop();
    setCountdown((delayMs + 999) / 1000);
    if (m_countdown > 0)
        m_countdownStep->start(delayMs - (m_countdown - 1) * 1000);
}

void AutoScroller::stop()
{
    m_ticker->stop();
    m_startWait->stop();
    m_countdownStep->stop();
    setCountdown(0);
    setState(State::Off);
    setActive(false);
}

void AutoScroller::startWaitEnded()
{
    m_countdownStep->stop();
    setCountdown(0);
    if (!m_shown || !m_active || m_state != State::WaitingToStart)
        return;
    m_ticker->start(kTickMs);
    setState(State::Scrolling);
}

void AutoScroller::countDown()
{
    if (m_state != State::WaitingToStart || m_countdown <= 1)
        return;
    setCountdown(m_countdown - 1);
    // The last second ends with the start wait itself.
    if (m_countdown > 1)
        m_countdownStep->start(1000);
}

void AutoScroller::setCountdown(int seconds)
{
    if (seconds == m_countdown)
        return;
    m_countdown = seconds;
    Q_EMIT countdownChanged();
}

void AutoScroller::tick()
{
    if (!m_shown)
        return;
    // Not laid out yet: try again on the next tick.
    if (!m_view || m_view->height() <= 0)
        return;
    const qreal offset = m_view->property("contentY").toReal();
    // A list view that builds its rows lazily may start its content above
    // or below 0 (originY); a plain Flickable's origin is 0.
    const qreal origin = m_view->property("originY").toReal();
    const qreal end = std::max<qreal>(origin, origin + m_view->property("contentHeight").toReal()
                                                  - m_view->height());
    if (offset < end) {
        // Read afresh every tick: the slider, or a hand that moved the view,
        // is simply continued from.
        const qreal next =
            std::clamp<qreal>(offset + m_speed * kPixelsPerTickPerSpeed, origin, end);
        m_view->setProperty("contentY", next);
        return;
    }

    stop();
    const Settings settings = m_settings ? m_settings() : Settings{};
    if (!settings.autoAdvance || !m_canAdvance)
        return;
    // Reaching the end again while a wait runs (the player scrolled back and
    // restarted) keeps the first wait: one advance, at the earliest time.
    if (m_advanceWait->isActive())
        return;
    m_advanceWait->start(toMilliseconds(settings.autoAdvanceDelay));
    Q_EMIT advancePendingChanged();
}

void AutoScroller::advanceWaitEnded()
{
    Q_EMIT advancePendingChanged();
    if (!m_shown)
        return;
    Q_EMIT advanceRequested();
}

void AutoScroller::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

void AutoScroller::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}
