#pragma once

#include <functional>
#include <memory>

// Where the performance view's waits and its scroll ticks come from. The
// program runs on the event loop's timers (system()); tests hand in a clock
// they advance by hand, so the start delay, the ticks and the auto-advance
// wait can be stepped through exactly, without sleeping.
class PerformanceClock
{
public:
    // One timer: fires once after its interval, or every interval when
    // periodic. A stopped (or destroyed) timer never fires again, which is
    // what lets a cancelled wait never start anything.
    class Timer
    {
    public:
        virtual ~Timer() = default;
        // Starts, or restarts from zero when already running.
        virtual void start(int intervalMs) = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
    };

    virtual ~PerformanceClock() = default;

    virtual std::unique_ptr<Timer> createTimer(bool periodic, std::function<void()> onTimeout) = 0;

    // The event loop's timers (QTimer), shared by every screen.
    static std::shared_ptr<PerformanceClock> system();

    // The clock a stage view's session takes when the screen creates it:
    // system(), unless a test that drives whole screens has put its own
    // clock in place (nullptr puts system() back). A session keeps the
    // clock it was created with.
    static std::shared_ptr<PerformanceClock> forScreens();
    static void setForScreens(std::shared_ptr<PerformanceClock> clock);

private:
    static std::shared_ptr<PerformanceClock> &screenClock();
};
