#include "theme/AppTheme.h"
#include "theme/TunevaultColors.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
const QColor kDeepBlue(0x15, 0x65, 0xC0);
const QColor kAmber(0xFF, 0xD5, 0x4F);

bool strictlyBetween(int value, int a, int b)
{
    return value > std::min(a, b) && value < std::max(a, b);
}

using Role = std::function<QColor(const ThemeData &)>;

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
        QTest::newRow("far below 0 clamps") << -50.0 << kDeepBlue;
        QTest::newRow("above 1 clamps") << 1.2 << kAmber;
        QTest::newRow("far above 1 clamps") << 50.0 << kAmber;
    }

    void lerpEndsAreExact()
    {
        QFETCH(double, t);
        QFETCH(QColor, expected);

        const TunevaultColors mixed = TunevaultColors(kDeepBlue).lerp(TunevaultColors(kAmber), t);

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
        QCOMPARE(mid.alpha(), 255);
    }

    void lerpMixesAlpha()
    {
        const QColor clear = QColor::fromRgba(qRgba(0, 0, 0, 0));
        const QColor opaque = QColor::fromRgba(qRgba(0, 0, 0, 255));
        QCOMPARE(TunevaultColors::lerpColor(clear, opaque, 0.5).alpha(), 128);
    }

    void fallbackChordColorIsAmber()
    {
        QCOMPARE(TunevaultColors().chordColor().rgba(), QRgb(0xFFFFC107));
    }

    void themeRoles_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("hex");

        const QList<std::pair<QString, QString>> light = {
            {u"primary"_s, u"#6200ee"_s},    {u"onPrimary"_s, u"#ffffff"_s},
            {u"secondary"_s, u"#03dac6"_s},  {u"onSecondary"_s, u"#000000"_s},
            {u"error"_s, u"#b00020"_s},      {u"onError"_s, u"#ffffff"_s},
            {u"surface"_s, u"#ffffff"_s},    {u"onSurface"_s, u"#000000"_s},
            {u"background"_s, u"#ffffff"_s}, {u"onBackground"_s, u"#000000"_s},
            {u"scaffold"_s, u"#fafafa"_s},   {u"chord"_s, u"#1565c0"_s},
        };
        const QList<std::pair<QString, QString>> dark = {
            {u"primary"_s, u"#bb86fc"_s},    {u"onPrimary"_s, u"#000000"_s},
            {u"secondary"_s, u"#03dac6"_s},  {u"onSecondary"_s, u"#000000"_s},
            {u"error"_s, u"#cf6679"_s},      {u"onError"_s, u"#000000"_s},
            {u"surface"_s, u"#1e1e1e"_s},    {u"onSurface"_s, u"#ffffff"_s},
            {u"background"_s, u"#121212"_s}, {u"onBackground"_s, u"#ffffff"_s},
            {u"scaffold"_s, u"#121212"_s},   {u"chord"_s, u"#ffd54f"_s},
        };
        for (const auto &[role, hex] : light)
            QTest::addRow("light %s", qPrintable(role)) << false << role << hex;
        for (const auto &[role, hex] : dark)
            QTest::addRow("dark %s", qPrintable(role)) << true << role << hex;
    }

    void themeRoles()
    {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        QFETCH(QString, hex);

        const ThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
        const Role read = roleNamed(role);
        QVERIFY(read);

        const QColor color = read(theme);
        QCOMPARE(color.name(QColor::HexRgb), hex);
        QCOMPARE(color.alpha(), 255);
        QCOMPARE(theme.dark, dark);
    }
};

QTEST_GUILESS_MAIN(TestTunevaultColors)
#include "tst_tunevault_colors.moc"
