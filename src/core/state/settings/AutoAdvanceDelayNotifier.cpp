/*
 * Keeps the delay in seconds, read from SettingsBox at construction and written by setValue();
 * set() emits changed() only when the value differs.
 */
#include "AutoAdvanceDelayNotifier.h"

#include "CoreLogging.h"
#include "SettingsBox.h"

#include <algorithm>
#include <exception>

AutoAdvanceDelayNotifier::AutoAdvanceDelayNotifier(ProviderContainer &)
{
    load();
}

void AutoAdvanceDelayNotifier::load()
{
    try {
        const std::optional<QVariant> stored = SettingsBox::read(SettingsBox::kAutoAdvanceDelay);
        if (!stored) {
            set(kDefault);
            return;
        }
        // Another type is left stored; the current value, kDefault on first load, stays.
        if (!SettingsBox::isDouble(*stored)) {
            qCWarning(lcStore) << "autoAdvanceDelay is not a double; keeping" << m_seconds;
            return;
        }
        set(std::clamp(stored->toDouble(), kMin, kMax));
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "autoAdvanceDelay not loaded:" << e.what();
    }
}

void AutoAdvanceDelayNotifier::set(double seconds)
{
    if (seconds == m_seconds)
        return;
    m_seconds = seconds;
    Q_EMIT changed();
}

void AutoAdvanceDelayNotifier::setValue(double seconds)
{
    // NaN fails seconds == seconds and becomes kDefault; 45 is held and stored as 30.
    const double clamped = seconds == seconds ? std::clamp(seconds, kMin, kMax) : kDefault;
    set(clamped);
    SettingsBox::write(SettingsBox::kAutoAdvanceDelay, clamped);
}
