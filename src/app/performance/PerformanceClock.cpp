/*
 * Puts the performance clock on Qt's event loop: each timer wraps one QTimer, system() hands out
 * one shared event-loop clock, and forScreens() returns the clock set by setForScreens() or, while
 * none is set, system().
 */
#include "PerformanceClock.h"

#include <QTimer>

#include <utility>

namespace {

class EventLoopTimer final : public PerformanceClock::Timer
{
public:
    EventLoopTimer(bool periodic, std::function<void()> onTimeout)
    {
        // The 50 ms tick sets the scrolling speed; a coarse timer would let
        // it drift by up to 5 %.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(!periodic);
        // With m_timer as the connection's context, destroying this wrapper drops the connection
        // along with the QTimer.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
    }

    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class EventLoopClock final : public PerformanceClock
{
public:
    std::unique_ptr<Timer> createTimer(bool periodic, std::function<void()> onTimeout) override
    {
        return std::make_unique<EventLoopTimer>(periodic, std::move(onTimeout));
    }
};

} // namespace

std::shared_ptr<PerformanceClock> PerformanceClock::system()
{
    // A function-local static, built on the first call and returned to every caller after.
    static const std::shared_ptr<PerformanceClock> clock = std::make_shared<EventLoopClock>();
    return clock;
}

std::shared_ptr<PerformanceClock> &PerformanceClock::screenClock()
{
    static std::shared_ptr<PerformanceClock> clock;
    return clock;
}

std::shared_ptr<PerformanceClock> PerformanceClock::forScreens()
{
    const std::shared_ptr<PerformanceClock> &clock = screenClock();
    // An empty slot, whether never set or reset with nullptr, falls back to system().
    return clock ? clock : system();
}

void PerformanceClock::setForScreens(std::shared_ptr<PerformanceClock> clock)
{
    screenClock() = std::move(clock);
}
