/*
 * Keeps the auto-advance switch, read from SettingsBox at construction and flipped by toggle();
 * set() emits changed() only when the value differs.
 */
#include "AutoAdvanceNotifier.h"

#include "CoreLogging.h"
#include "SettingsBox.h"

#include <exception>

AutoAdvanceNotifier::AutoAdvanceNotifier(ProviderContainer &)
{
    load();
}

void AutoAdvanceNotifier::load()
{
    try {
        const std::optional<QVariant> stored = SettingsBox::read(SettingsBox::kAutoAdvance);
        if (!stored) {
            set(false);
            return;
        }
        // Only a stored bool counts; anything else stays in the box and the current value is kept.
        if (stored->metaType() != QMetaType::fromType<bool>()) {
            qCWarning(lcStore) << "autoAdvance is not a boolean; keeping" << m_enabled;
            return;
        }
        set(stored->toBool());
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "autoAdvance not loaded:" << e.what();
    }
}

void AutoAdvanceNotifier::set(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

void AutoAdvanceNotifier::toggle()
{
    set(!m_enabled);
    // Written after set(), so listeners already see the new value.
    SettingsBox::write(SettingsBox::kAutoAdvance, m_enabled);
}
