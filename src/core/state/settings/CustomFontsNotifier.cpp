/*
 * Keeps the user's added font families: load() reads them from SettingsBox at construction,
 * addFont() and removeFont() change the list and write it back whole, and set() emits changed()
 * only when it differs; removeFontAndRevalidate() then rechecks the chosen family.
 */
#include "CustomFontsNotifier.h"

#include "BuiltInFonts.h"
#include "CoreLogging.h"
#include "FontFamilyNotifier.h"
#include "SettingsBox.h"

#include <exception>

CustomFontsNotifier::CustomFontsNotifier(ProviderContainer &)
{
    load();
}

void CustomFontsNotifier::load()
{
    try {
        const std::optional<QVariant> stored = SettingsBox::read(SettingsBox::kCustomFonts);
        // A missing key or a non-list value reads as no fonts.
        const bool isList = stored
            && (stored->metaType() == QMetaType::fromType<QStringList>()
                || stored->metaType() == QMetaType::fromType<QVariantList>());
        if (!isList) {
            set({});
            return;
        }
        const std::optional<QStringList> fonts = SettingsBox::toStringList(*stored);
        // A list holding non-text items leaves the current list as it is.
        if (!fonts) {
            qCWarning(lcStore) << "customFonts holds something other than texts; keeping the list";
            return;
        }
        set(*fonts);
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "customFonts not loaded:" << e.what();
    }
}

void CustomFontsNotifier::set(const QStringList &fonts)
{
    if (fonts == m_fonts)
        return;
    m_fonts = fonts;
    Q_EMIT changed();
}

void CustomFontsNotifier::addFont(const QString &name)
{
    if (m_fonts.contains(name))
        return;
    set(m_fonts + QStringList{name});
    SettingsBox::write(SettingsBox::kCustomFonts, m_fonts);
}

void CustomFontsNotifier::removeFont(const QString &name)
{
    QStringList kept;
    for (const QString &font : m_fonts) {
        if (font != name)
            kept.append(font);
    }
    set(kept);
    SettingsBox::write(SettingsBox::kCustomFonts, m_fonts);
}

void CustomFontsNotifier::removeFontAndRevalidate(const QString &name, FontFamilyNotifier &family)
{
    removeFont(name);
    // Runs after the removal, so a chosen family equal to that name falls to none unless built in.
    family.validateAgainst(BuiltInFonts::names() + m_fonts);
}
