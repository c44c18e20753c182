#pragma once

#include <QObject>

class ProviderContainer;

// Whether the performance view moves on to the next song by itself,
// "autoAdvance"; off by default.
class AutoAdvanceNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)

public:
    explicit AutoAdvanceNotifier(ProviderContainer &container);

    bool enabled() const { return m_enabled; }
    Q_INVOKABLE void toggle();
    void load();

Q_SIGNALS:
    void changed();

private:
    void set(bool enabled);

    bool m_enabled = false;
};
