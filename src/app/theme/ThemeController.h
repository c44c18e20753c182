#pragma once

#include "ThemeData.h"

#include <QObject>
#include <QQmlEngine>

class QVariantAnimation;
class Settings;

// The theme in effect, as QML sees it (singleton `Theme`). It holds the mode
// (dark unless the user chose light) and the text scale, and exposes the
// colour roles of the current theme. A mode change animates every colour,
// the chord colour included, from the old theme to the new one over 200 ms;
// the Material style's own light/dark switch (which cannot be interpolated)
// flips at the midpoint, where both palettes are closest.
class ThemeController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

    /// True for the dark theme shown. Setting it starts the animated switch.
    /// Not the user's choice (Settings.darkThemeChosen), which this follows
    /// in the program but a tool or test may override.
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY modeChanged)
    /// What the Material style should use; follows isDark at mid-transition.
    Q_PROPERTY(bool materialDark READ materialDark NOTIFY colorsChanged)
    /// The linear factor applied to every interface text size (1.0 = as
    /// designed). It replaces the system's text scale, it does not multiply it.
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    /// The family of all interface text.
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    /// Length of the theme switch animation, for QML behaviours that follow it.
    Q_PROPERTY(int transitionMs READ transitionMs CONSTANT)

    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY colorsChanged)
    /// The page colour behind every screen.
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY colorsChanged)
    /// The colour chord names are drawn in (the theme's TunevaultColors).
    Q_PROPERTY(QColor chordColor READ chordColor NOTIFY colorsChanged)

public:
    static constexpr int kTransitionMs = 200;

    // No default argument: QML must get the shared instance through create(),
    // and Qt 6.4 prefers a default constructor over create() when both exist.
    explicit ThemeController(QObject *parent);

    static ThemeController *instance();
    static ThemeController *create(QQmlEngine *, QJSEngine *);

    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    // Shows the stored theme mode and text scale from now on: at once, with
    // no animated switch from the default, then every change as it comes.
    // Following the same settings again changes nothing, so a tool may
    // follow them first and then override what it draws.
    void follow(Settings &settings);

    // Jumps to the end of a running switch; used where no one watches the
    // animation (screenshots, tests that need the final colours).
    Q_INVOKABLE void finishTransition();

    bool materialDark() const;
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);
    QString fontFamily() const;
    int transitionMs() const { return kTransitionMs; }

    // The colours as they are drawn right now, part-way through a switch.
    const ThemeData &current() const { return m_current; }
    double transitionProgress() const { return m_progress; }

    QColor primary() const { return m_current.primary; }
    QColor onPrimary() const { return m_current.onPrimary; }
    QColor secondary() const { return m_current.secondary; }
    QColor onSecondary() const { return m_current.onSecondary; }
    QColor error() const { return m_current.error; }
    QColor onError() const { return m_current.onError; }
    QColor surface() const { return m_current.surface; }
    QColor onSurface() const { return m_current.onSurface; }
    QColor background() const { return m_current.background; }
    QColor onBackground() const { return m_current.onBackground; }
    QColor scaffoldBackground() const { return m_current.scaffoldBackground; }
    QColor chordColor() const { return m_current.colors.chordColor(); }

Q_SIGNALS:
    void modeChanged();
    void colorsChanged();
    void textScaleChanged();

private:
    void applyProgress(double t);

    bool m_dark = true;
    double m_textScale = 1.0;
    double m_progress = 1.0;
    ThemeData m_from;
    ThemeData m_to;
    ThemeData m_current;
    QVariantAnimation *m_animation = nullptr;
    Settings *m_followed = nullptr;
};
