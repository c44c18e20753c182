/*
 * Keeps an optional scroll delay: load() reads it at construction, setValue() stores a clamped
 * value or deletes the key, and set() emits changed() only on a change.
 */
#include "GlobalScrollDelayNotifier.h"

#include "CoreLogging.h"
#include "SettingsBox.h"

#include <algorithm>
#include <exception>

GlobalScrollDelayNotifier::GlobalScrollDelayNotifier(ProviderContainer &)
{
    load();
}

void GlobalScrollDelayNotifier::load()
{
    try {
        const std::optional<QVariant> stored = SettingsBox::read(SettingsBox::kGlobalScrollDelay);
        // A missing or non-double value reads as none; it is not removed from the box.
        if (stored && SettingsBox::isDouble(*stored))
            set(std::clamp(stored->toDouble(), kMin, kMax));
        else
            set(std::nullopt);
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "globalScrollDelay not loaded:" << e.what();
    }
}

void GlobalScrollDelayNotifier::set(std::optional<double> seconds)
{
    if (seconds == m_seconds)
        return;
    m_seconds = seconds;
    Q_EMIT changed();
}

void GlobalScrollDelayNotifier::setValue(std::optional<double> seconds)
{
    // None and NaN both turn the delay off and delete the key; 45 is held as 30.
    if (!seconds || *seconds != *seconds) {
        set(std::nullopt);
        SettingsBox::remove(SettingsBox::kGlobalScrollDelay);
        return;
    }
    const double clamped = std::clamp(*seconds, kMin, kMax);
    set(clamped);
    SettingsBox::write(SettingsBox::kGlobalScrollDelay, clamped);
}
