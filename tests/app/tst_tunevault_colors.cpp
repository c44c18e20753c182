/*
 * Checks the colour layer two ways: the mixing of two chord palettes as a transition moves from
 * one to the other, and the finished light and dark themes, judged by what their colours must
 * achieve rather than by exact values. The mixing tests drive TunevaultColors::lerp and lerpColor
 * between fixed blue and amber ends and check the ends, the clamping of out-of-range steps, the
 * middle and the alpha. The theme tests look roles up by name through roleNamed and measure them
 * with the WCAG 2 contrast ratio, luminance and plain RGB distance. A retuned palette fails only
 * if it stops doing its job.
 */
#include "AppTheme.h"
#include "TunevaultColors.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
// One end of every mixing test. Its red and green lie below kAmber's but its blue lies above, so
// the middle test covers a channel that falls as well as channels that rise.
const QColor kDeepBlue(0x15, 0x65, 0xC0);
const QColor kAmber(0xFF, 0xD5, 0x4F);

// The relative luminance and contrast ratio of the web's accessibility
// guidelines (WCAG 2).
double luminance(const QColor &color)
{
    // Undoes the sRGB gamma of one channel given in 0..1. The dark end is linear and the rest
    // follows a power curve, as WCAG 2 defines it.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Green weighs most and blue least. White gives 1.0 and black gives 0.0.
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
         + 0.0722 * channel(color.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05, so the result runs from 1 (equal
    // luminance) to 21 (white on black: 1.05 / 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Straight distance in RGB, 0 to 441.
double colorDistance(const QColor &a, const QColor &b)
{
    // For example, kDeepBlue to kAmber is hypot(234, 112, 113), about 283.
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

bool strictlyBetween(int value, int a, int b)
{
    // Both ends are excluded and the order of the bounds does not matter, so a channel that only
    // reaches one end, or does not move at all, fails.
    return value > std::min(a, b) && value < std::max(a, b);
}

using Role = std::function<QColor(const ThemeData &)>;

// Turns the names in the readability table into accessors on a ThemeData; "scaffold" reads
// scaffoldBackground and "chord" reads the palette's chordColor. An unknown name returns an empty
// std::function, and calling that throws std::bad_function_call, so a misspelt row fails instead
// of passing.
Role roleNamed(const QString &name)
{
    if (name == u"primary")
        return [](const ThemeData &t) { return t.primary; };
    if (name == u"onPrimary")
        return [](const ThemeData &t) { return t.onPrimary; };
    if (name == u"secondary")
        return [](const ThemeData &t) { return t.secondary; };
    if (name == u"onSecondary")
        return [](const ThemeData &t) { return t.onSecondary; };
    if (name == u"error")
        return [](const ThemeData &t) { return t.error; };
    if (name == u"onError")
        return [](const ThemeData &t) { return t.onError; };
    if (name == u"surface")
        return [](const ThemeData &t) { return t.surface; };
    if (name == u"onSurface")
        return [](const ThemeData &t) { return t.onSurface; };
    if (name == u"background")
        return [](const ThemeData &t) { return t.background; };
    if (name == u"onBackground")
        return [](const ThemeData &t) { return t.onBackground; };
    if (name == u"scaffold")
        return [](const ThemeData &t) { return t.scaffoldBackground; };
    if (name == u"chord")
        return [](const ThemeData &t) { return t.colors.chordColor(); };
    return {};
}
} // namespace

class TestTunevaultColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lerpWithoutOtherKeepsItself_data()
    {
        QTest::addColumn<double>("t");
        QTest::newRow("start") << 0.0;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("end") << 1.0;
    }

    void lerpWithoutOtherKeepsItself()
    {
        QFETCH(double, t);
        const TunevaultColors blue(kDeepBlue);

        // With no other palette the colours stay unchanged at every step, not only at 0.
        QCOMPARE(blue.lerp(std::nullopt, t), blue);
    }

    void lerpEndsAreExact_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<QColor>("expected");

        QTest::newRow("t = 0") << 0.0 << kDeepBlue;
        QTest::newRow("t = 1") << 1.0 << kAmber;
        // An easing curve that overshoots must not leave both themes.
        QTest::newRow("below 0 clamps") << -0.3 << kDeepBlue;
        // Large values are included so that the test checks real clamping rather than a small
        // tolerance.
        QTest::newRow("far below 0 clamps") << -50.0 << kDeepBlue;
        QTest::newRow("above 1 clamps") << 1.2 << kAmber;
        QTest::newRow("far above 1 clamps") << 50.0 << kAmber;
    }

    void lerpEndsAreExact()
    {
        QFETCH(double, t);
        QFETCH(QColor, expected);

        const TunevaultColors mixed = TunevaultColors(kDeepBlue).lerp(TunevaultColors(kAmber), t);

        // The comparison uses rgba, so the alpha must match exactly as well as the colour.
        QCOMPARE(mixed.chordColor().rgba(), expected.rgba());
    }

    void lerpMiddleLiesBetweenOnEveryChannel()
    {
        const QColor mid =
            TunevaultColors(kDeepBlue).lerp(TunevaultColors(kAmber), 0.5).chordColor();

        QVERIFY2(strictlyBetween(mid.red(), kDeepBlue.red(), kAmber.red()), qPrintable(mid.name()));
        QVERIFY2(strictlyBetween(mid.green(), kDeepBlue.green(), kAmber.green()),
                 qPrintable(mid.name()));
        QVERIFY2(strictlyBetween(mid.blue(), kDeepBlue.blue(), kAmber.blue()),
                 qPrintable(mid.name()));
        // Both ends are opaque, so the mix must stay fully opaque.
        QCOMPARE(mid.alpha(), 255);
    }

    void lerpMixesAlpha()
    {
        const QColor clear = QColor::fromRgba(qRgba(0, 0, 0, 0));
        const QColor opaque = QColor::fromRgba(qRgba(0, 0, 0, 255));
        // Half way from 0 to 255 is 127.5. Expecting 128 requires rounding to the nearest value
        // rather than truncating.
        QCOMPARE(TunevaultColors::lerpColor(clear, opaque, 0.5).alpha(), 128);
    }

    void fallbackChordColorIsAmber()
    {
        // A palette built with no colour still gives this opaque chord colour.
        QCOMPARE(TunevaultColors().chordColor().rgba(), QRgb(0xFFFFC107));
    }

    // What the colours are for, not their values: text on each colour stays
    // readable (the contrast ratio for normal text, 4.5:1), chords stand
    // out on the sheet, and roles meant to differ do. A retuned palette
    // passes as long as it still does its job.
    void themeRolesAreReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");

        const QList<std::pair<QString, QString>> pairs = {
            {u"onPrimary"_s, u"primary"_s},
            {u"onSecondary"_s, u"secondary"_s},
            {u"onError"_s, u"error"_s},
            {u"onSurface"_s, u"surface"_s},
            {u"onBackground"_s, u"background"_s},
            {u"onBackground"_s, u"scaffold"_s},
            {u"chord"_s, u"scaffold"_s},
            {u"chord"_s, u"surface"_s},
            // The primary colour marks selections and buttons on the page.
            {u"primary"_s, u"scaffold"_s},
        };
        // Each pair is checked in both themes: 9 pairs times 2 gives 18 rows.
        for (const bool dark : {false, true}) {
            for (const auto &[foreground, background] : pairs) {
                QTest::addRow("%s %s on %s", dark ? "dark" : "light", qPrintable(foreground),
                              qPrintable(background))
                    << dark << foreground << background;
            }
        }
    }

    void themeRolesAreReadable()
    {
        QFETCH(bool, dark);
        QFETCH(QString, foreground);
        QFETCH(QString, background);

        const ThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
        const QColor front = roleNamed(foreground)(theme);
        const QColor back = roleNamed(background)(theme);
        // The contrast is computed from RGB alone, so both colours must be opaque for the ratio to
        // match what the page shows.
        QCOMPARE(front.alpha(), 255);
        QCOMPARE(back.alpha(), 255);
        const double ratio = contrastRatio(front, back);
        QVERIFY2(
            ratio >= 4.5,
            qPrintable(u"%1 on %2: %3:1"_s.arg(front.name(), back.name()).arg(ratio, 0, 'f', 2)));
    }

    void themesAreWhatTheyClaim()
    {
        for (const bool dark : {false, true}) {
            const ThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
            QCOMPARE(theme.dark, dark);
            // A dark page under light text, or the other way round.
            QCOMPARE(luminance(theme.scaffoldBackground) < 0.2, dark);
            // In the light theme this requires a page of luminance at least 0.2 under text of at
            // most 0.5. The dark theme requires the opposite sides.
            QCOMPARE(luminance(theme.onBackground) > 0.5, dark);
            // Chords are told from the lyrics by colour, not by weight alone;
            // an error does not look like an action.
            QVERIFY(colorDistance(theme.colors.chordColor(), theme.onSurface) > 100);
            // A distance over 100 of a possible 441 keeps each pair apart by more than a shade.
            QVERIFY(colorDistance(theme.primary, theme.error) > 100);
            QVERIFY(colorDistance(theme.primary, theme.secondary) > 100);
        }
        // Switching themes changes what the user sees.
        QVERIFY(colorDistance(AppTheme::light().surface, AppTheme::dark().surface) > 200);
        // The chord colour itself must change between themes, not only the page under it.
        QVERIFY(colorDistance(AppTheme::light().colors.chordColor(),
                              AppTheme::dark().colors.chordColor())
                > 100);
    }
};

QTEST_GUILESS_MAIN(TestTunevaultColors)
#include "tst_tunevault_colors.moc"
