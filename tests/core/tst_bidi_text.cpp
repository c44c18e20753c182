// Text of either direction sealed inside a line of the other: what the
// error lines and snack bar messages put after their Hebrew prefix.

#include "text/BidiText.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString FSI = QString(QChar(BidiText::kFirstStrongIsolate));
const QString PDI = QString(QChar(BidiText::kPopDirectionalIsolate));
const QString LRI = QString(QChar(0x2066));
const QString RLE = QString(QChar(0x202B));
} // namespace

class TestBidiText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isolate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty stays empty") << QString() << QString();
        QTest::newRow("an English error with a full stop")
            << u"Cannot read file."_s << FSI + u"Cannot read file."_s + PDI;
        QTest::newRow("Hebrew is sealed the same way")
            << u"הקובץ נעול."_s << FSI + u"הקובץ נעול."_s + PDI;
        QTest::newRow("balanced isolates inside are kept")
            << u"a "_s + LRI + u"b"_s + PDI << FSI + u"a "_s + LRI + u"b"_s + PDI + PDI;
        QTest::newRow("a stray closing mark is dropped")
            << u"a"_s + PDI + u"b"_s << FSI + u"ab"_s + PDI;
        QTest::newRow("an isolate left open is closed before ours")
            << LRI + u"x"_s << FSI + LRI + u"x"_s + PDI + PDI;
        QTest::newRow("an open embedding ends with our closing mark")
            << RLE + u"x"_s << FSI + RLE + u"x"_s + PDI;
    }

    void isolate()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(BidiText::isolate(text), expected);
    }

    // The first strong letter decides, as for a paragraph of its own; what
    // an isolate holds is passed over.
    void directionOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::LayoutDirection>("expected");

        QTest::newRow("English") << u"Walking down"_s << Qt::LeftToRight;
        QTest::newRow("Hebrew") << u"שלום"_s << Qt::RightToLeft;
        QTest::newRow("Arabic") << u"سلام"_s << Qt::RightToLeft;
        QTest::newRow("neutrals before the letter") << u" 12, (river"_s << Qt::LeftToRight;
        QTest::newRow("the first letter, not the most") << u"a שלום עולם"_s << Qt::LeftToRight;
        QTest::newRow("an isolated chord is passed over")
            << LRI + u"[C]"_s + PDI + u" פזמון"_s << Qt::RightToLeft;
        QTest::newRow("a nested isolate too")
            << FSI + u"x "_s + LRI + u"y"_s + PDI + u" z"_s + PDI + u" שלום"_s << Qt::RightToLeft;
        QTest::newRow("an isolate never closed hides the rest")
            << FSI + u"abc"_s << Qt::LayoutDirectionAuto;
        QTest::newRow("no letter: the fallback") << u" 1 2 3 - "_s << Qt::LayoutDirectionAuto;
        QTest::newRow("empty: the fallback") << QString() << Qt::LayoutDirectionAuto;
    }

    void directionOf()
    {
        QFETCH(QString, text);
        QFETCH(Qt::LayoutDirection, expected);
        // A fallback that is no direction, to tell it from a direction found.
        QCOMPARE(BidiText::directionOf(text, Qt::LayoutDirectionAuto), expected);
    }
};

QTEST_GUILESS_MAIN(TestBidiText)
#include "tst_bidi_text.moc"
