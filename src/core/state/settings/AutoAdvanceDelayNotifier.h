#pragma once

#include <QObject>

class ProviderContainer;

// Seconds the performance view waits at the end of a song before the next
// one, "autoAdvanceDelay": 3 by default, held within 0 to 30.
class AutoAdvanceDelayNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double seconds READ seconds NOTIFY changed)

public:
    static constexpr double kMin = 0.0;
    static constexpr double kMax = 30.0;
    static constexpr double kDefault = 3.0;

    explicit AutoAdvanceDelayNotifier(ProviderContainer &container);

    double seconds() const { return m_seconds; }
    Q_INVOKABLE void setValue(double seconds);
    void load();

Q_SIGNALS:
    void changed();

private:
    void set(double seconds);

    double m_seconds = kDefault;
};
