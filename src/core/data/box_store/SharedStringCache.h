#pragma once

#include <QByteArrayView>
#include <QString>

// Short strings that many values of a box repeat (an artist, a version's
// name, a key, a tag's id), decoded once and then shared: each song of a
// large library otherwise holds its own copy of "רגיל" and of "Am", and
// allocating and decoding them is a good part of opening its box.
//
// The cache is per thread and direct-mapped: a string takes the slot its
// bytes hash to, replacing what was there. The strings it hands out are
// ordinary implicitly shared QStrings, safe to keep and pass to any thread.
class SharedStringCache
{
public:
    // The text of `utf8`, which the caller has checked to be well-formed,
    // exactly as ValueReader::decodeCheckedUtf8 gives it.
    static QString text(QByteArrayView utf8);

    // Longer strings are decoded every time: they seldom repeat.
    static constexpr qsizetype kMaxBytes = 64;
};
