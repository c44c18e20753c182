/*
 * Keeps the chosen song-text family or none: load() reads it at construction, setFamily() writes
 * or deletes the key, and validateAgainst() drops a family no longer available; set() emits
 * changed() only on a change.
 */
#include "FontFamilyNotifier.h"

#include "BuiltInFonts.h"
#include "CoreLogging.h"
#include "SettingsBox.h"

#include <exception>

FontFamilyNotifier::FontFamilyNotifier(ProviderContainer &)
{
    load();
}

void FontFamilyNotifier::load()
{
    try {
        const std::optional<QVariant> stored = SettingsBox::read(SettingsBox::kFontFamily);
        if (!stored) {
            set(std::nullopt);
            return;
        }
        // A non-text value is left stored and the current family kept.
        if (stored->metaType() != QMetaType::fromType<QString>()) {
            qCWarning(lcStore) << "fontFamily is not a text; keeping the current family";
            return;
        }
        // Allowed: built-in families plus stored custom fonts; a custom value toStringList refuses
        // adds nothing.
        QStringList available = BuiltInFonts::names();
        if (const std::optional<QVariant> custom = SettingsBox::read(SettingsBox::kCustomFonts))
            available += SettingsBox::toStringList(*custom).value_or(QStringList());
        const QString name = stored->toString();
        if (available.contains(name)) {
            set(name);
        } else {
            set(std::nullopt);
            // An unavailable name is deleted from the box, so the next load reads none without
            // checking again.
            SettingsBox::remove(SettingsBox::kFontFamily);
        }
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "fontFamily not loaded:" << e.what();
    }
}

void FontFamilyNotifier::set(const std::optional<QString> &family)
{
    if (family == m_family)
        return;
    m_family = family;
    Q_EMIT changed();
}

void FontFamilyNotifier::setFamily(const std::optional<QString> &family)
{
    set(family);
    if (family)
        SettingsBox::write(SettingsBox::kFontFamily, *family);
    else
        SettingsBox::remove(SettingsBox::kFontFamily);
}

void FontFamilyNotifier::validateAgainst(const QStringList &available)
{
    if (m_family && !available.contains(*m_family))
        setFamily(std::nullopt);
}
