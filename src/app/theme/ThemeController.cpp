/*
 * Animates the interface colours between the dark and light themes, and holds the text scale.
 * setDark snapshots the colours now shown and restarts an eased 0-to-1 animation. Each step of
 * that animation calls applyProgress, which blends every colour role. follow() applies a Settings
 * object's values at once, then tracks their changes.
 */
#include "ThemeController.h"

#include "AppLogging.h"
#include "AppTheme.h"
#include "state/settings/Settings.h"

#include <QCoreApplication>
#include <QVariantAnimation>

// All three snapshots start dark and progress starts at 1, matching m_dark's default, so nothing
// animates until the mode first changes.
ThemeController::ThemeController(QObject *parent)
    : QObject(parent)
    , m_from(AppTheme::dark())
    , m_to(AppTheme::dark())
    , m_current(AppTheme::dark())
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kTransitionMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyProgress(value.toDouble()); });
}

ThemeController *ThemeController::instance()
{
    static ThemeController *theme = new ThemeController(QCoreApplication::instance());
    return theme;
}

ThemeController *ThemeController::create(QQmlEngine *, QJSEngine *)
{
    ThemeController *theme = instance();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void ThemeController::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    qCDebug(lcTheme) << "switching to" << (dark ? "dark" : "light");
    // Start from what is on screen now, so switching back mid-animation turns
    // around smoothly instead of snapping to the far end first.
    m_from = m_current;
    // m_current.dark may already show the new mode mid-animation. Forcing it to the old mode keeps
    // the Material flip at this run's midpoint.
    m_from.dark = !dark;
    m_to = dark ? AppTheme::dark() : AppTheme::light();
    m_animation->stop();
    // Reset before starting, so materialDark reads the old side until the first animation step.
    m_progress = 0.0;
    Q_EMIT modeChanged();
    m_animation->start();
}

void ThemeController::follow(Settings &settings)
{
    if (m_followed == &settings)
        return;
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = &settings;
    connect(&settings, &QObject::destroyed, this, [this] { m_followed = nullptr; });
    setDark(settings.isDarkThemeChosen());
    finishTransition();
    setTextScale(settings.fontScale());
    connect(&settings, &Settings::themeModeChanged, this,
            [this, &settings] { setDark(settings.isDarkThemeChosen()); });
    connect(&settings, &Settings::fontScaleChanged, this,
            [this, &settings] { setTextScale(settings.fontScale()); });
}

void ThemeController::finishTransition()
{
    // Moving a running animation to its duration finishes it. The explicit applyProgress(1.0) also
    // covers the case where no animation runs.
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->setCurrentTime(m_animation->duration());
    applyProgress(1.0);
}

bool ThemeController::materialDark() const
{
    // Example: when switching to light, a progress of 0.4 gives dark and 0.5 gives light.
    return m_progress < 0.5 ? m_from.dark : m_to.dark;
}

void ThemeController::setTextScale(double scale)
{
    // Near-equal scales count as unchanged, so no textScaleChanged fires for them.
    if (qFuzzyCompare(scale, m_textScale))
        return;
    m_textScale = scale;
    Q_EMIT textScaleChanged();
}

QString ThemeController::fontFamily() const
{
    return AppTheme::fontFamily();
}

void ThemeController::applyProgress(double t)
{
    m_progress = t;
    const auto mix = [t](const QColor &a, const QColor &b) {
        return TunevaultColors::lerpColor(a, b, t);
    };
    m_current.dark = materialDark();
    m_current.primary = mix(m_from.primary, m_to.primary);
    m_current.onPrimary = mix(m_from.onPrimary, m_to.onPrimary);
    m_current.secondary = mix(m_from.secondary, m_to.secondary);
    m_current.onSecondary = mix(m_from.onSecondary, m_to.onSecondary);
    m_current.error = mix(m_from.error, m_to.error);
    m_current.onError = mix(m_from.onError, m_to.onError);
    m_current.surface = mix(m_from.surface, m_to.surface);
    m_current.onSurface = mix(m_from.onSurface, m_to.onSurface);
    m_current.background = mix(m_from.background, m_to.background);
    m_current.onBackground = mix(m_from.onBackground, m_to.onBackground);
    m_current.scaffoldBackground = mix(m_from.scaffoldBackground, m_to.scaffoldBackground);
    // The TunevaultColors block, chord colour included, blends through its own lerp with the same
    // t.
    m_current.colors = m_from.colors.lerp(m_to.colors, t);
    Q_EMIT colorsChanged();
}
