#pragma once

#include <QObject>

class ProviderContainer;

// The text scale of the whole interface, "fontScale": 1.0 by default, held
// within 0.8 to 1.4 on load and on every write. A stored value out of range
// is clamped in effect but stays in the box until the next write.
class FontScaleNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double scale READ scale NOTIFY changed)

public:
    static constexpr double kMin = 0.8;
    static constexpr double kMax = 1.4;
    static constexpr double kDefault = 1.0;

    explicit FontScaleNotifier(ProviderContainer &container);

    double scale() const { return m_scale; }
    Q_INVOKABLE void setScale(double scale);
    Q_INVOKABLE void reset() { setScale(kDefault); }
    void load();

Q_SIGNALS:
    void changed();

private:
    void set(double scale);

    double m_scale = kDefault;
};
