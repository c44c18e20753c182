#pragma once

#include "FileProblem.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Turns the bytes of a song text file into text, whatever wrote it: UTF-8
// with or without its mark, UTF-16 with its mark, or one of the 8-bit code
// pages song files are still found in (Windows-1252, Mac Roman, and
// Windows-1255 for Hebrew). Line endings of every kind come out as "\n", the
// only one a song text knows.
//
// The 8-bit tables are written out here rather than taken from ICU, which a
// Qt build need not carry.
class TextDecoder
{
public:
    enum class Encoding {
        Utf8,
        Utf16LittleEndian,
        Utf16BigEndian,
        Windows1252,
        MacRoman,
        Windows1255,
    };

    // Bytes that are not text: a NUL or another control byte, an odd
    // UTF-16 length, a UTF-8 mark before bytes that are not UTF-8.
    class NotText : public FileProblem
    {
    public:
        using FileProblem::FileProblem;
    };

    struct Decoded
    {
        QString text;
        Encoding encoding = Encoding::Utf8;
    };

    // Throws NotText. An empty input is an empty text.
    static Decoded decode(const QByteArray &bytes);

    // The encoding an 8-bit text without a mark is most likely in. Only for
    // bytes that are not valid UTF-8; ASCII alone reads the same in all.
    static Encoding guessEightBit(const QByteArray &bytes);

    // CRLF, lone CR and LF, mixed as they come, each become one "\n".
    static QString unifyLineEndings(const QString &text);

    static QString nameOf(Encoding encoding);
};
