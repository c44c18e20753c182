#pragma once

// The settings notifiers live in the core, which knows nothing of QML; these
// declarations let QML see their properties and operations with types.

#include "state/settings/AutoAdvanceDelayNotifier.h"
#include "state/settings/AutoAdvanceNotifier.h"
#include "state/settings/CustomFontsNotifier.h"
#include "state/settings/FontFamilyNotifier.h"
#include "state/settings/FontScaleNotifier.h"
#include "state/settings/GlobalScrollDelayNotifier.h"
#include "state/settings/ThemeModeNotifier.h"

#include <QQmlEngine>

struct ThemeModeNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(ThemeModeNotifier)
    QML_ANONYMOUS
};

struct FontScaleNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(FontScaleNotifier)
    QML_ANONYMOUS
};

struct FontFamilyNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(FontFamilyNotifier)
    QML_ANONYMOUS
};

struct CustomFontsNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(CustomFontsNotifier)
    QML_ANONYMOUS
};

struct AutoAdvanceNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(AutoAdvanceNotifier)
    QML_ANONYMOUS
};

struct AutoAdvanceDelayNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(AutoAdvanceDelayNotifier)
    QML_ANONYMOUS
};

struct GlobalScrollDelayNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(GlobalScrollDelayNotifier)
    QML_ANONYMOUS
};
