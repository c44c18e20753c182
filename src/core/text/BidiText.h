#pragma once

#include <QString>

// Text of unknown direction placed inside a line of the other direction: a
// system error in English after a Hebrew prefix, a Hebrew file name inside
// an English message. Left bare, its neutral characters (the full stop at
// the end, brackets, a colon) take the direction of the surrounding line
// and are drawn at the wrong end of it. Wrapped in a first-strong isolate
// it is laid out on its own, in the direction of its first letter, and the
// line around it is left as it was.
//
// Display only: never store an isolated text.
class BidiText
{
public:
    // Written as code points: literal direction marks in sources end up in
    // generated code that the compiler warns about.
    static constexpr char16_t kLeftToRightMark = 0x200E;
    static constexpr char16_t kLeftToRightIsolate = 0x2066;
    static constexpr char16_t kFirstStrongIsolate = 0x2068;
    static constexpr char16_t kPopDirectionalIsolate = 0x2069;

    // `text` between U+2068 and U+2069; "" stays "". Isolates inside that
    // are not closed are closed before the end, and closing marks without
    // an opening are dropped, so nothing in `text` reaches the line around
    // it.
    static QString isolate(const QString &text);

    // The direction a paragraph of `text` takes by itself: that of its first
    // strong letter, what is inside an isolate not counted (so a bracketed
    // chord isolated inside a Hebrew title does not make it left to right).
    // `fallback` when it has no strong letter at all (digits, chords alone).
    static Qt::LayoutDirection directionOf(QStringView text, Qt::LayoutDirection fallback);
};
