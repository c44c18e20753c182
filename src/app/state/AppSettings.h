#pragma once

#include "SettingsForeign.h"

#include <QObject>
#include <QQmlEngine>

class ProviderContainer;
class ThemeController;

// The seven settings as QML sees them (singleton `AppSettings`): each
// property is the notifier from the application's state container, so QML
// and C++ watch the same object. It also keeps the theme in step with the
// stored theme mode and text scale.
class AppSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(ThemeModeNotifier *themeMode READ themeMode CONSTANT)
    Q_PROPERTY(FontScaleNotifier *fontScale READ fontScale CONSTANT)
    Q_PROPERTY(FontFamilyNotifier *fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(CustomFontsNotifier *customFonts READ customFonts CONSTANT)
    Q_PROPERTY(AutoAdvanceNotifier *autoAdvance READ autoAdvance CONSTANT)
    Q_PROPERTY(AutoAdvanceDelayNotifier *autoAdvanceDelay READ autoAdvanceDelay CONSTANT)
    Q_PROPERTY(GlobalScrollDelayNotifier *globalScrollDelay READ globalScrollDelay CONSTANT)

public:
    AppSettings(ProviderContainer &container, ThemeController &theme, QObject *parent);

    static AppSettings *instance();
    static AppSettings *create(QQmlEngine *, QJSEngine *);

    ThemeModeNotifier *themeMode() const;
    FontScaleNotifier *fontScale() const;
    FontFamilyNotifier *fontFamily() const;
    CustomFontsNotifier *customFonts() const;
    AutoAdvanceNotifier *autoAdvance() const;
    AutoAdvanceDelayNotifier *autoAdvanceDelay() const;
    GlobalScrollDelayNotifier *globalScrollDelay() const;

private:
    ProviderContainer &m_container;
};
