#include "TextDecoder.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <array>

using namespace Qt::StringLiterals;

namespace {

using HighHalf = std::array<char16_t, 128>;

// Bytes 0x80 to 0xFF. The few bytes a code page leaves undefined map to the
// code point of the same number, so nothing is lost and nothing is made up.
constexpr HighHalf kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // F8
};

constexpr HighHalf kMacRoman = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8
};

constexpr HighHalf kWindows1255 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x008A, 0x2039, 0x008C, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x009A, 0x203A, 0x009C, 0x009D, 0x009E, 0x009F, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7, // C0
    0x05B8, 0x05B9, 0x05BA, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF, // C8
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3, // D0
    0x05F4, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // D8
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7, // E0
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF, // E8
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7, // F0
    0x05E8, 0x05E9, 0x05EA, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x00FF, // F8
};

QString decodeEightBit(const QByteArray &bytes, const HighHalf &table)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : table[byte - 0x80]);
    }
    return text;
}

bool isAsciiLetter(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Text never holds these; a file that does is a program, an image or an
// archive. Tab, line feed, vertical tab, form feed, carriage return and
// escape are left to the text; so is the old end-of-file mark (0x1A).
bool isBinaryControl(char16_t c)
{
    return c < 0x20 && c != u'\t' && c != u'\n' && c != 0x0B && c != 0x0C && c != u'\r' && c != 0x1A
        && c != 0x1B;
}

void refuseBinary(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == 0)
            throw TextDecoder::NotText(
                u"a NUL character at character %1: not a text file"_s.arg(i).toStdString(),
                QCoreApplication::translate("SongImport",
                                            "זה אינו קובץ טקסט: יש בו תו אפס (בתו %1)")
                    .arg(i));
        if (isBinaryControl(c))
            throw TextDecoder::NotText(
                u"a control character 0x%1 at character %2: not a text file"_s
                    .arg(int(c), 2, 16, QChar(u'0'))
                    .arg(i)
                    .toStdString(),
                QCoreApplication::translate("SongImport",
                                            "זה אינו קובץ טקסט: יש בו תו בקרה 0x%1 (בתו %2)")
                    .arg(int(c), 2, 16, QChar(u'0'))
                    .arg(i));
    }
}

} // namespace

TextDecoder::Encoding TextDecoder::guessEightBit(const QByteArray &bytes)
{
    // Hebrew letters sit at 0xE0 to 0xFA, where Western pages keep their
    // small accented letters. An accented letter stands inside a word of
    // plain letters; a Hebrew letter stands among Hebrew letters, spaces and
    // punctuation, never beside a Latin letter.
    qsizetype hebrewLike = 0;
    qsizetype latinLike = 0;
    qsizetype high = 0;
    qsizetype macPunctuation = 0;     // Mac Roman's dashes and quotes, 0xD0 to 0xD5
    qsizetype windowsPunctuation = 0; // Windows' quotes and dashes, 0x91 to 0x97
    const auto at = [&](qsizetype i) {
        return i < 0 || i >= bytes.size() ? '\0' : static_cast<unsigned char>(bytes[i]);
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = at(i);
        if (byte < 0x80)
            continue;
        ++high;
        if (byte >= 0xD0 && byte <= 0xD5)
            ++macPunctuation;
        if (byte >= 0x91 && byte <= 0x97)
            ++windowsPunctuation;
        if (byte >= 0xE0 && byte <= 0xFA) {
            if (isAsciiLetter(at(i - 1)) || isAsciiLetter(at(i + 1)))
                ++latinLike;
            else
                ++hebrewLike;
        }
    }
    if (hebrewLike > latinLike)
        return Encoding::Windows1255;
    // Where Mac Roman has its quotes, Windows-1252 has capital letters with
    // accents, which a song hardly uses; a file whose high bytes are mostly
    // those, and that has none of Windows' own quotes, came from a Mac.
    if (macPunctuation > 0 && windowsPunctuation == 0 && macPunctuation * 2 >= high)
        return Encoding::MacRoman;
    return Encoding::Windows1252;
}

TextDecoder::Decoded TextDecoder::decode(const QByteArray &bytes)
{
    Decoded decoded;
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        const QByteArrayView rest = view.sliced(3);
        if (!rest.isValidUtf8())
            throw NotText("the file starts with a UTF-8 mark but is not UTF-8",
                          QCoreApplication::translate(
                              "SongImport", "הקובץ נפתח בסימן של UTF-8 אבל אינו בקידוד UTF-8"));
        decoded.text = QString::fromUtf8(rest);
    } else if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        const bool little = view.startsWith("\xFF\xFE");
        if (view.size() % 2 != 0)
            throw NotText(
                "the file starts with a UTF-16 mark but has an odd number of bytes",
                QCoreApplication::translate(
                    "SongImport", "הקובץ נפתח בסימן של UTF-16 אבל מספר הבתים בו אי-זוגי"));
        QStringDecoder toUnicode(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                 QStringConverter::Flag::Stateless);
        decoded.text = toUnicode(view.sliced(2));
        decoded.encoding = little ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
    } else if (view.isValidUtf8()) {
        decoded.text = QString::fromUtf8(view);
    } else {
        decoded.encoding = guessEightBit(bytes);
        switch (decoded.encoding) {
        case Encoding::Windows1255:
            decoded.text = decodeEightBit(bytes, kWindows1255);
            break;
        case Encoding::MacRoman:
            decoded.text = decodeEightBit(bytes, kMacRoman);
            break;
        default:
            decoded.text = decodeEightBit(bytes, kWindows1252);
            break;
        }
    }
    refuseBinary(decoded.text);
    decoded.text = unifyLineEndings(decoded.text);
    return decoded;
}

QString TextDecoder::unifyLineEndings(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out.append(u'\n');
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString TextDecoder::nameOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return u"UTF-8"_s;
    case Encoding::Utf16LittleEndian:
        return u"UTF-16LE"_s;
    case Encoding::Utf16BigEndian:
        return u"UTF-16BE"_s;
    case Encoding::Windows1252:
        return u"Windows-1252"_s;
    case Encoding::MacRoman:
        return u"Mac Roman"_s;
    case Encoding::Windows1255:
        return u"Windows-1255"_s;
    }
    return {};
}
