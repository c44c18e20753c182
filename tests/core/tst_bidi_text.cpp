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
};

QTEST_GUILESS_MAIN(TestBidiText)
#include "tst_bidi_text.moc"
