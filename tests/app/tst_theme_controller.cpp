/*
 * Checks ThemeController's switch between dark and light. The mode flag changes at once, while the
 * colours fade over a QVariantAnimation that the tests find as the controller's child and drive by
 * setting its time by hand. Material's dark flag flips only at half way. A second switch mid-fade
 * starts from the colours on screen, and setting the current value emits nothing. The last test
 * points the controller at settings stored in a temporary data folder: they are applied without a
 * fade, and later changes to them are followed.
 */
#include "AppTheme.h"
#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "state/settings/Settings.h"
#include "state/settings/SettingsBox.h"
#include "theme/ThemeController.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {
// kAmber is the dark theme's chord colour, as startsDark shows. kDeepBlue is where the chord
// colour heads on the switch to light.
const QColor kDeepBlue(0x15, 0x65, 0xC0);
const QColor kAmber(0xFF, 0xD5, 0x4F);

// Passes only when every channel lies strictly between the two ends. It therefore suits only pairs
// that differ in each channel, as kAmber (FF, D5, 4F) and kDeepBlue (15, 65, C0) do.
bool strictlyBetween(const QColor &c, const QColor &a, const QColor &b)
{
    const auto inside = [](int v, int x, int y) {
        return v > std::min(x, y) && v < std::max(x, y);
    };
    return inside(c.red(), a.red(), b.red()) && inside(c.green(), a.green(), b.green())
        && inside(c.blue(), a.blue(), b.blue());
}

// The first role in which the two themes differ, or empty when every colour
// matches exactly.
QString firstDifference(const ThemeData &a, const ThemeData &b)
{
    // Compares whole rgba values, so a difference in alpha alone counts. The first mismatch is
    // named with both colours, which makes a failed check readable.
    const QList<std::pair<const char *, std::pair<QColor, QColor>>> roles = {
        {"primary", {a.primary, b.primary}},
        {"onPrimary", {a.onPrimary, b.onPrimary}},
        {"secondary", {a.secondary, b.secondary}},
        {"onSecondary", {a.onSecondary, b.onSecondary}},
        {"error", {a.error, b.error}},
        {"onError", {a.onError, b.onError}},
        {"surface", {a.surface, b.surface}},
        {"onSurface", {a.onSurface, b.onSurface}},
        {"background", {a.background, b.background}},
        {"onBackground", {a.onBackground, b.onBackground}},
        {"scaffoldBackground", {a.scaffoldBackground, b.scaffoldBackground}},
        {"chordColor", {a.colors.chordColor(), b.colors.chordColor()}},
    };
    for (const auto &[name, pair] : roles) {
        if (pair.first.rgba() != pair.second.rgba()) {
            return QString::fromLatin1(name) + u": "_s + pair.first.name() + u" vs "_s
                 + pair.second.name();
        }
    }
    // The dark flag is checked only after every colour has matched.
    if (a.dark != b.dark)
        return u"dark flag"_s;
    return {};
}

QVariantAnimation *animationOf(ThemeController &theme)
{
    // Returns null when the controller has no animation child; the tests check for that before
    // using it.
    return theme.findChild<QVariantAnimation *>();
}
} // namespace

class TestThemeController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsDark()
    {
        ThemeController theme(nullptr);

        QVERIFY(theme.isDark());
        QVERIFY(theme.materialDark());
        // A progress of 1.0 means no transition is under way.
        QCOMPARE(theme.transitionProgress(), 1.0);
        QCOMPARE(firstDifference(theme.current(), AppTheme::dark()), QString());
        QCOMPARE(theme.chordColor(), kAmber);
        QCOMPARE(theme.textScale(), 1.0);
    }

    void switchToLightFadesInsteadOfJumping()
    {
        ThemeController theme(nullptr);
        QVariantAnimation *anim = animationOf(theme);
        QVERIFY(anim);
        QSignalSpy mode(&theme, &ThemeController::modeChanged);

        theme.setDark(false);

        // The mode is the user's choice and changes at once; the colours
        // follow over the transition.
        QCOMPARE(mode.count(), 1);
        QVERIFY(!theme.isDark());
        // Straight after the switch, chord and background colours still equal the dark theme's;
        // nothing has faded yet.
        QCOMPARE(theme.chordColor(), kAmber);
        QCOMPARE(theme.background(), AppTheme::dark().background);
        QVERIFY(theme.materialDark());
        QCOMPARE(anim->state(), QAbstractAnimation::Running);

        // Setting the animation's time directly moves the colours without waiting for real time.
        anim->setCurrentTime(ThemeController::kTransitionMs / 2);

        QVERIFY2(strictlyBetween(theme.chordColor(), kAmber, kDeepBlue),
                 qPrintable(theme.chordColor().name()));
        QVERIFY(strictlyBetween(theme.background(), AppTheme::dark().background,
                                AppTheme::light().background));

        // finishTransition jumps to the end. The mode count stays 1, so finishing does not signal
        // the mode again.
        theme.finishTransition();

        QCOMPARE(theme.transitionProgress(), 1.0);
        QVERIFY(!theme.materialDark());
        QCOMPARE(firstDifference(theme.current(), AppTheme::light()), QString());
        QCOMPARE(mode.count(), 1);
    }

    // Material's own palette cannot fade, so it flips where both themes are
    // closest: at half way, not at either end.
    void materialStyleFlipsAtTheMidpoint()
    {
        ThemeController theme(nullptr);
        QVariantAnimation *anim = animationOf(theme);
        QVERIFY(anim);
        theme.setDark(false);

        // 2/5 and 3/5 of the duration fall on either side of the midpoint. current().dark flips at
        // the same point as materialDark.
        anim->setCurrentTime(ThemeController::kTransitionMs * 2 / 5);
        QVERIFY(theme.materialDark());
        QVERIFY(theme.current().dark);

        anim->setCurrentTime(ThemeController::kTransitionMs * 3 / 5);
        QVERIFY(!theme.materialDark());
        QVERIFY(!theme.current().dark);
    }

    void switchingBackMidwayStartsFromWhatIsShown()
    {
        ThemeController theme(nullptr);
        QVariantAnimation *anim = animationOf(theme);
        QVERIFY(anim);
        theme.setDark(false);
        anim->setCurrentTime(ThemeController::kTransitionMs / 2);
        const QColor chordShown = theme.chordColor();
        const QColor backgroundShown = theme.background();
        const bool materialShown = theme.materialDark();
        QSignalSpy mode(&theme, &ThemeController::modeChanged);

        // Reversing mid-fade keeps the shown colours and the shown Material flag. Nothing jumps to
        // either theme.
        theme.setDark(true);

        QCOMPARE(mode.count(), 1);
        QVERIFY(theme.isDark());
        QCOMPARE(theme.chordColor(), chordShown);
        QCOMPARE(theme.background(), backgroundShown);
        QCOMPARE(theme.materialDark(), materialShown);

        // Half of the new transition lies between what was shown and the dark chord colour.
        anim->setCurrentTime(ThemeController::kTransitionMs / 2);
        QVERIFY2(strictlyBetween(theme.chordColor(), chordShown, kAmber),
                 qPrintable(theme.chordColor().name()));

        theme.finishTransition();
        QCOMPARE(firstDifference(theme.current(), AppTheme::dark()), QString());
        QVERIFY(theme.materialDark());
    }

    void settingTheSameModeDoesNothing()
    {
        ThemeController theme(nullptr);
        QSignalSpy mode(&theme, &ThemeController::modeChanged);
        QSignalSpy colors(&theme, &ThemeController::colorsChanged);

        // The controller is already dark, so no signal is emitted and the animation stays stopped.
        theme.setDark(true);

        QCOMPARE(mode.count(), 0);
        QCOMPARE(colors.count(), 0);
        QCOMPARE(animationOf(theme)->state(), QAbstractAnimation::Stopped);
        QCOMPARE(theme.transitionProgress(), 1.0);
    }

    // Left alone, the switch must run to its end by itself.
    void switchCompletesOnItsOwn()
    {
        ThemeController theme(nullptr);

        theme.setDark(false);

        QVERIFY(!theme.isDark());
        // Waits up to ten seconds of real time for the animation to finish on its own.
        QTRY_COMPARE_WITH_TIMEOUT(theme.transitionProgress(), 1.0, 10000);
        QCOMPARE(firstDifference(theme.current(), AppTheme::light()), QString());
    }

    void textScaleSignalsOnlyRealChanges()
    {
        ThemeController theme(nullptr);
        QSignalSpy scale(&theme, &ThemeController::textScaleChanged);

        theme.setTextScale(1.3);
        QCOMPARE(scale.count(), 1);
        QCOMPARE(theme.textScale(), 1.3);

        // Setting the same scale again emits nothing.
        theme.setTextScale(1.3);
        QCOMPARE(scale.count(), 1);

        theme.setTextScale(1.0);
        QCOMPARE(scale.count(), 2);
        QCOMPARE(theme.textScale(), 1.0);
    }

    // The stored mode and scale are what the first frame shows, without a
    // switch from the default; later changes animate as a toggle does.
    void followsTheStoredSettings()
    {
        QTemporaryDir dir;
        // The stored values are written before Settings and the controller are made, so follow
        // reads them.
        DatabaseManager::setDataFolderOverride(dir.path());
        DatabaseManager::openBox(SettingsBox::kName)->put(SettingsBox::kThemeMode, u"light"_s);
        DatabaseManager::openBox(SettingsBox::kName)->put(SettingsBox::kFontScale, 1.2);
        // The guard closes the store even when a check fails part way.
        const auto closeStore = qScopeGuard([] { DatabaseManager::closeAll(); });
        Settings settings;
        ThemeController theme(nullptr);

        // follow applies the stored mode at once: progress is already 1.0 and the colours are the
        // light theme's.
        theme.follow(settings);
        QVERIFY(!theme.isDark());
        QCOMPARE(theme.transitionProgress(), 1.0);
        QCOMPARE(firstDifference(theme.current(), AppTheme::light()), QString());
        QCOMPARE(theme.textScale(), 1.2);

        settings.toggleThemeMode();
        QVERIFY(theme.isDark());
        // A toggle through settings starts a fade instead of jumping.
        QVERIFY(theme.transitionProgress() < 1.0);
        settings.setFontScale(0.9);
        QCOMPARE(theme.textScale(), 0.9);

        // Following again keeps what a tool drew over it.
        theme.setTextScale(2.0);
        // follow leaves the scale at 2.0 rather than resetting it to the stored 0.9.
        theme.follow(settings);
        QCOMPARE(theme.textScale(), 2.0);
    }
};

QTEST_MAIN(TestThemeController)
#include "tst_theme_controller.moc"
