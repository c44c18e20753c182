/*
 * Keeps the interface text scale: load() reads it at construction, setScale() and reset() clamp
 * and write it, and set() emits changed() only on a change.
 */
#include "FontScaleNotifier.h"

#include "CoreLogging.h"
#include "SettingsBox.h"

#include <algorithm>
#include <exception>

FontScaleNotifier::FontScaleNotifier(ProviderContainer &)
{
    load();
}

void FontScaleNotifier::load()
{
    try {
        const std::optional<QVariant> stored = SettingsBox::read(SettingsBox::kFontScale);
        if (!stored) {
            set(kDefault);
            return;
        }
        // A non-double value is left stored and the current scale, kDefault on first load, kept.
        if (!SettingsBox::isDouble(*stored)) {
            qCWarning(lcStore) << "fontScale is not a double; keeping" << m_scale;
            return;
        }
        set(std::clamp(stored->toDouble(), kMin, kMax));
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "fontScale not loaded:" << e.what();
    }
}

void FontScaleNotifier::set(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    Q_EMIT changed();
}

void FontScaleNotifier::setScale(double scale)
{
    // NaN would pass through clamp untouched.
    const double clamped = scale == scale ? std::clamp(scale, kMin, kMax) : kDefault;
    set(clamped);
    // Stores the clamped value, so 2.0 is written as 1.4 and a NaN as 1.0.
    SettingsBox::write(SettingsBox::kFontScale, clamped);
}
