// Reading a tag's stored colour text, and the name's colour on the chip.

#include "song/TagColors.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The theme primary passed to chipFill and chipText in the chip rows.
const QColor kPrimary(0x62, 0x00, 0xEE);
// Black at alpha 0xDE, the name colour expected on light fills.
const QColor kNearBlack = QColor::fromRgba(0xDE000000);
const QColor kWhite = QColor::fromRgba(0xFFFFFFFF);

} // namespace

class TestTagColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("argb");

        // Six hex digits get alpha FF; eight digits keep their own alpha.
        QTest::newRow("#RRGGBB is opaque") << u"#FFEB3B"_s << true << 0xFFFFEB3Bu;
        QTest::newRow("without #") << u"1E88E5"_s << true << 0xFF1E88E5u;
        QTest::newRow("lower case") << u"#1e88e5"_s << true << 0xFF1E88E5u;
        QTest::newRow("#AARRGGBB keeps its alpha") << u"#801E88E5"_s << true << 0x801E88E5u;
        // One # is removed wherever it stands in the text.
        QTest::newRow("# anywhere") << u"1E#88E5"_s << true << 0xFF1E88E5u;
        // Extra digits are dropped from the top: #12345678AB keeps only 345678AB.
        QTest::newRow("only the low 32 bits count") << u"#12345678AB"_s << true << 0x345678ABu;
        QTest::newRow("short text is a small number") << u"#ABC"_s << true << 0x000FFABCu;
        QTest::newRow("# alone reads as FF") << u"#"_s << true << 0x000000FFu;

        QTest::newRow("empty") << QString() << false << 0u;
        // Only one # is removed; the second stays in the digits and makes the text fail.
        QTest::newRow("second # stays and fails") << u"#12#3456"_s << false << 0u;
        QTest::newRow("a colour name") << u"red"_s << false << 0u;
        QTest::newRow("not hexadecimal") << u"#GGHHII"_s << false << 0u;
        // The text is not trimmed, so a space on either side fails.
        QTest::newRow("space before") << u" #FFFFFF"_s << false << 0u;
        QTest::newRow("space after") << u"#FFFFFF "_s << false << 0u;
        QTest::newRow("a sign") << u"#-1"_s << false << 0u;
        QTest::newRow("a 0x prefix") << u"0xFFFFFF"_s << false << 0u;
        // Only ASCII hex digits are accepted; full-width digits fail.
        QTest::newRow("full-width digits")
            << u"#\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"_s << false << 0u;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(quint32, argb);

        const std::optional<QColor> color = TagColors::parse(text);
        QCOMPARE(color.has_value(), valid);
        // hasColor must agree with parse on every row.
        QCOMPARE(TagColors::hasColor(text), valid);
        // argb is compared only for valid rows; for invalid ones it is 0 and unused.
        if (valid)
            QCOMPARE(color->rgba(), argb);
    }

    void luminance_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("luminance");

        QTest::newRow("black") << QColor(Qt::black) << 0.0;
        QTest::newRow("white") << QColor(Qt::white) << 1.0;
        // Red and green weigh 0.2126 and 0.7152. Grey 0x80 gives 0.2158605, not about 0.5, so each
        // channel is linearised before it is weighted.
        QTest::newRow("pure red") << QColor(255, 0, 0) << 0.2126;
        QTest::newRow("pure green") << QColor(0, 255, 0) << 0.7152;
        QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << 0.2158605;
        // Fully transparent white still reads 1.0, because alpha is ignored.
        QTest::newRow("alpha plays no part") << QColor(255, 255, 255, 0) << 1.0;
    }

    void luminance()
    {
        QFETCH(QColor, color);
        QFETCH(double, luminance);
        // Agreement within 1e-6 is enough for the values in the data rows.
        QVERIFY2(std::abs(TagColors::relativeLuminance(color) - luminance) < 1e-6,
                 qPrintable(QString::number(TagColors::relativeLuminance(color))));
    }

    void contrast_data()
    {
        QTest::addColumn<double>("luminance");
        QTest::addColumn<QColor>("text");

        // The threshold is 0.4. Only values strictly above it get the near-black name; 0.4 itself
        // gets white.
        QTest::newRow("above 0.4") << 0.4000001 << kNearBlack;
        QTest::newRow("exactly 0.4") << 0.4 << kWhite;
        QTest::newRow("below 0.4") << 0.3999999 << kWhite;
        QTest::newRow("white") << 1.0 << kNearBlack;
        QTest::newRow("black") << 0.0 << kWhite;
    }

    void contrast()
    {
        QFETCH(double, luminance);
        QFETCH(QColor, text);
        QCOMPARE(TagColors::textOnLuminance(luminance), text);
    }

    // What a chip draws from the stored text and the theme's primary.
    void chip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("name");

        // The primary at 15% alpha is the fill whenever the text does not parse.
        QColor tint = kPrimary;
        tint.setAlphaF(0.15f);
        QTest::newRow("light yellow: near-black name")
            << u"#FFEB3B"_s << QColor(0xFF, 0xEB, 0x3B) << kNearBlack;
        QTest::newRow("mid blue: white name") << u"#1E88E5"_s << QColor(0x1E, 0x88, 0xE5) << kWhite;
        // The fill keeps the 0x20 alpha. The name is still near-black, because the luminance
        // ignores alpha.
        QTest::newRow("translucent light colour")
            << u"#20FFFFFF"_s << QColor::fromRgba(0x20FFFFFF) << kNearBlack;
        // Empty, malformed and named colours all fall back to the tinted fill with the primary as
        // the name colour.
        QTest::newRow("no colour") << QString() << tint << kPrimary;
        QTest::newRow("unreadable colour") << u"#12#3456"_s << tint << kPrimary;
        QTest::newRow("a colour name") << u"red"_s << tint << kPrimary;
    }

    void chip()
    {
        QFETCH(QString, text);
        QFETCH(QColor, fill);
        QFETCH(QColor, name);
        QCOMPARE(TagColors::chipFill(text, kPrimary), fill);
        QCOMPARE(TagColors::chipText(text, kPrimary), name);
    }
};

QTEST_MAIN(TestTagColors)
#include "tst_tag_colors.moc"
