// Song text files as they come: each encoding found by its mark or its
// bytes, line endings made one, and bytes that are no text refused.

#include "exchange/TextDecoder.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// This registration lets Encoding be used as a QTest column type.
Q_DECLARE_METATYPE(TextDecoder::Encoding)

class TextDecoderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the input bytes, the text expected after decoding, and the encoding that
    // should be detected.
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextDecoder::Encoding>("encoding");

        using E = TextDecoder::Encoding;
        // Pure ASCII is reported as Utf8.
        QTest::newRow("ASCII") << QByteArray("[Am]la la") << u"[Am]la la"_s << E::Utf8;
        QTest::newRow("UTF-8") << u"[Am]שלום"_s.toUtf8() << u"[Am]שלום"_s << E::Utf8;
        QTest::newRow("UTF-8 with mark")
            << QByteArray("\xEF\xBB\xBF") + u"שלום"_s.toUtf8() << u"שלום"_s << E::Utf8;
        // The length is passed explicitly because the bytes contain zeros, and without a length
        // the literal would end at the first zero.
        QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE\xE9\x05\xDC\x05[\0A\0]\0", 12)
                                  << u"של[A]"_s << E::Utf16LittleEndian;
        // The length is explicit here too, since the UTF-16 bytes include zeros.
        QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF\x05\xE9\x05\xDC\0\n\0x", 10) << u"של\nx"_s
                                  << E::Utf16BigEndian;
        QTest::newRow("Windows-1255 Hebrew") << QByteArray("[Am]\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED")
                                             << u"[Am]שלום עולם"_s << E::Windows1255;
        // Both a vowel point and the currency sign must map to the exact code points shown.
        QTest::newRow("Windows-1255 sheqel and points")
            << QByteArray("\xE0\xC8 \xA4") << u"א\u05B8 \u20AA"_s << E::Windows1255;
        QTest::newRow("Windows-1252 accents and quotes")
            << QByteArray("caf\xE9 na\xEFve \x93quoted\x94 \x80") << u"café naïve “quoted” €"_s
            << E::Windows1252;
        QTest::newRow("Windows-1252 French words")
            << QByteArray("Fr\xE8re Jacques, dormez-vous? \xC9t\xE9")
            << u"Frère Jacques, dormez-vous? Été"_s << E::Windows1252;
        QTest::newRow("Mac Roman quotes")
            << QByteArray("don\xD5t \xD2go\xD3 \xD0 away") << u"don’t “go” – away"_s << E::MacRoman;
        // CRLF, a lone CR and a lone LF each become one LF, so "\n\r\n" yields two line breaks.
        QTest::newRow("CRLF, CR and LF mixed")
            << QByteArray("a\r\nb\rc\n\r\nd\r") << u"a\nb\nc\n\nd\n"_s << E::Utf8;
        // Line endings are also made one after UTF-16 decoding.
        QTest::newRow("CR in UTF-16")
            << QByteArray("\xFF\xFE\x61\0\r\0\x62\0", 8) << u"a\nb"_s << E::Utf16LittleEndian;
        // Tab and form feed pass through as text, unlike the control bytes refused in
        // refuses_data.
        QTest::newRow("tab and form feed are text")
            << QByteArray("a\tb\x0C") << u"a\tb\x0C"_s << E::Utf8;
        // Empty input gives an empty string and is reported as Utf8.
        QTest::newRow("empty") << QByteArray() << QString() << E::Utf8;
    }

    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextDecoder::Encoding, encoding);
        const auto decoded = TextDecoder::decode(bytes);
        QCOMPARE(decoded.text, text);
        // The encodings are compared by nameOf, so a mismatch prints two names.
        QCOMPARE(TextDecoder::nameOf(decoded.encoding), TextDecoder::nameOf(encoding));
    }

    // A real Mac file: curly quotes in Mac Roman, the rest ASCII.
    void decodesMacRomanFile()
    {
        // QFINDTESTDATA finds the file relative to the test's source or build folder.
        QFile file(QFINDTESTDATA("data/songs/cp03-chrismarksus-have-thine-own-way.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto decoded = TextDecoder::decode(file.readAll());
        QCOMPARE(decoded.encoding, TextDecoder::Encoding::MacRoman);
        QVERIFY(decoded.text.contains(u"’"_s));
        QVERIFY(decoded.text.contains(u"“"_s));
        // Õ is what a Windows-1252 reading would give in place of the curly quote, so its absence
        // shows the file was read as Mac Roman.
        QVERIFY(!decoded.text.contains(u"Õ"_s));
    }

    // Each row gives the bytes and a piece of text that the refusal's message must contain.
    void refuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        // The explicit length keeps the zero byte and the tail after it.
        QTest::newRow("NUL in UTF-8") << QByteArray("{title: x}\n\0tail", 16) << u"NUL"_s;
        QTest::newRow("NUL in 8-bit") << QByteArray("\xE9\0", 2) << u"NUL"_s;
        QTest::newRow("PNG header")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << u"not a text file"_s;
        // The message names the first control byte found.
        QTest::newRow("control bytes") << QByteArray("ab\x01\x02") << u"control character 0x01"_s;
        // A zero code unit after the UTF-16 mark is refused as NUL.
        QTest::newRow("NUL character in UTF-16") << QByteArray("\xFF\xFEx\0\0\0", 6) << u"NUL"_s;
        // An odd number of bytes follows the two-byte mark, which cannot be whole UTF-16 units.
        QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFEx\0y") << u"odd number"_s;
        // A UTF-8 mark followed by bytes that are not UTF-8 is refused, rather than read as 8-bit
        // text.
        QTest::newRow("UTF-8 mark before other bytes")
            << QByteArray("\xEF\xBB\xBF\xE9t\xE9") << u"UTF-8 mark"_s;
    }

    // decode must throw NotText; if it returns, QFAIL ends the row.
    void refuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            TextDecoder::decode(bytes);
            QFAIL("decoded");
        } catch (const TextDecoder::NotText &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }
};

QTEST_GUILESS_MAIN(TextDecoderTest)
#include "tst_text_decoder.moc"
