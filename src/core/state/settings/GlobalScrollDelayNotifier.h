#pragma once

#include <QObject>

#include <optional>

class ProviderContainer;

// A delay before auto-scroll starts that overrides each song's own,
// "globalScrollDelay" in seconds (0 to 30); none (the key deleted) when off.
// A stored value that is not a double reads as none.
class GlobalScrollDelayNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSet READ isSet NOTIFY changed)
    Q_PROPERTY(double seconds READ secondsOrZero NOTIFY changed)

public:
    static constexpr double kMin = 0.0;
    static constexpr double kMax = 30.0;

    explicit GlobalScrollDelayNotifier(ProviderContainer &container);

    std::optional<double> value() const { return m_seconds; }
    bool isSet() const { return m_seconds.has_value(); }
    double secondsOrZero() const { return m_seconds.value_or(0.0); }

    void setValue(std::optional<double> seconds);
    Q_INVOKABLE void setSeconds(double seconds) { setValue(seconds); }
    Q_INVOKABLE void turnOff() { setValue(std::nullopt); }
    void load();

Q_SIGNALS:
    void changed();

private:
    void set(std::optional<double> seconds);

    std::optional<double> m_seconds;
};
