#pragma once

#include <QByteArrayView>

// Whether bytes are well-formed UTF-8 as the Unicode standard defines it
// (its table of well-formed byte sequences: no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short).
//
// Opening a box checks every stored string, and the song texts are most of
// a songs box, so this runs over nearly every byte of the file: where the
// processor has SSSE3 it checks 16 bytes a step with table look-ups
// (Keiser and Lemire's method, "Validating UTF-8 in less than one
// instruction per byte"), else one sequence at a time.
class Utf8Validator
{
public:
    static bool isValid(QByteArrayView bytes);

    // The one-sequence-at-a-time check, for tests to hold the fast one
    // against.
    static bool isValidScalar(QByteArrayView bytes);
};
