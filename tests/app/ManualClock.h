#pragma once

// A clock for the performance view's tests: time moves only when the test
// says so, and timers fire in due order (ties in the order they were
// started), each periodic timer as often as its interval fits.

#include "performance/PerformanceClock.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

class ManualClock final : public PerformanceClock
{
public:
    std::unique_ptr<Timer> createTimer(bool periodic, std::function<void()> onTimeout) override
    {
        auto entry = std::make_shared<Entry>();
        entry->periodic = periodic;
        entry->fire = std::move(onTimeout);
        m_entries.push_back(entry);
        return std::make_unique<ManualTimer>(this, entry);
    }

    // Moves time on by `ms`, firing everything that falls due on the way.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        for (;;) {
            std::shared_ptr<Entry> next;
            for (const auto &entry : m_entries) {
                if (!entry->alive || !entry->active || entry->due > target)
                    continue;
                if (!next || entry->due < next->due
                    || (entry->due == next->due && entry->order < next->order))
                    next = entry;
            }
            if (!next)
                break;
            m_now = next->due;
            if (next->periodic)
                next->due += std::max(1, next->interval);
            else
                next->active = false;
            auto fire = next->fire; // the callback may destroy its timer
            fire();
        }
        m_now = target;
    }

    qint64 now() const { return m_now; }

    // Timers running now (periodic or pending), of either kind.
    int activeTimers(bool periodic) const
    {
        return static_cast<int>(
            std::count_if(m_entries.begin(), m_entries.end(), [&](const auto &e) {
                return e->alive && e->active && e->periodic == periodic;
            }));
    }

private:
    struct Entry
    {
        bool alive = true;
        bool active = false;
        bool periodic = false;
        int interval = 0;
        qint64 due = 0;
        qint64 order = 0;
        std::function<void()> fire;
    };

    class ManualTimer final : public Timer
    {
    public:
        ManualTimer(ManualClock *clock, std::shared_ptr<Entry> entry)
            : m_clock(clock)
            , m_entry(std::move(entry))
        {
        }
        ~ManualTimer() override { m_entry->alive = false; }

        void start(int intervalMs) override
        {
            m_entry->active = true;
            m_entry->interval = intervalMs;
            m_entry->due = m_clock->m_now + intervalMs;
            m_entry->order = ++m_clock->m_starts;
        }
        void stop() override { m_entry->active = false; }
        bool isActive() const override { return m_entry->alive && m_entry->active; }

    private:
        ManualClock *m_clock;
        std::shared_ptr<Entry> m_entry;
    };

    qint64 m_now = 0;
    qint64 m_starts = 0;
    std::vector<std::shared_ptr<Entry>> m_entries;
};
