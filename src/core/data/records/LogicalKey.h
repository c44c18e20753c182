#pragma once

#include <QString>

// Logical key ids: how shortcuts name keys, in memory and in the box
// "shortcuts". Stored data holds these numbers, so the scheme must never
// change:
//   - a key that types a character: the Unicode code point of its lower-case
//     character (Space 0x20, "1" 0x31, A 0x61);
//   - a key without a character: 0x100000000 plus its number in the DOM key
//     numbering of Chromium's key table (Backspace 0x08, Escape 0x1B, the
//     arrows 0x301 to 0x304, ...);
//   - the modifier keys themselves: the plane 0x200000000; never bound.
// 0 means no key.
class LogicalKey
{
public:
    static constexpr qint64 kNone = 0;
    static constexpr qint64 kUnprintablePlane = 0x100000000;

    static constexpr qint64 kSpace = 0x20;
    static constexpr qint64 kBackspace = kUnprintablePlane + 0x08;
    static constexpr qint64 kTab = kUnprintablePlane + 0x09;
    static constexpr qint64 kEnter = kUnprintablePlane + 0x0D;
    static constexpr qint64 kEscape = kUnprintablePlane + 0x1B;
    static constexpr qint64 kDelete = kUnprintablePlane + 0x7F;
    static constexpr qint64 kArrowDown = kUnprintablePlane + 0x301;
    static constexpr qint64 kArrowLeft = kUnprintablePlane + 0x302;
    static constexpr qint64 kArrowRight = kUnprintablePlane + 0x303;
    static constexpr qint64 kArrowUp = kUnprintablePlane + 0x304;
    static constexpr qint64 kEnd = kUnprintablePlane + 0x305;
    static constexpr qint64 kHome = kUnprintablePlane + 0x306;
    static constexpr qint64 kPageDown = kUnprintablePlane + 0x307;
    static constexpr qint64 kPageUp = kUnprintablePlane + 0x308;
    static constexpr qint64 kInsert = kUnprintablePlane + 0x407;
    static constexpr qint64 kCapsLock = kUnprintablePlane + 0x104;
    static constexpr qint64 kNumLock = kUnprintablePlane + 0x10A;
    static constexpr qint64 kScrollLock = kUnprintablePlane + 0x10C;
    static constexpr qint64 kContextMenu = kUnprintablePlane + 0x505;
    static constexpr qint64 kPause = kUnprintablePlane + 0x50A;
    // F1 to F24 follow one another from here.
    static constexpr qint64 kF1 = kUnprintablePlane + 0x801;
    static constexpr int kFunctionKeys = 24;

    // The modifier keys, side by side.
    static constexpr qint64 kModifierPlane = 0x200000000;
    static constexpr qint64 kControlLeft = kModifierPlane + 0x100;
    static constexpr qint64 kControlRight = kModifierPlane + 0x101;
    static constexpr qint64 kShiftLeft = kModifierPlane + 0x102;
    static constexpr qint64 kShiftRight = kModifierPlane + 0x103;
    static constexpr qint64 kAltLeft = kModifierPlane + 0x104;
    static constexpr qint64 kAltRight = kModifierPlane + 0x105;
    static constexpr qint64 kMetaLeft = kModifierPlane + 0x106;
    static constexpr qint64 kMetaRight = kModifierPlane + 0x107;

    // The id of the key that types `character` (its lower-case form).
    static qint64 forCharacter(char32_t character);

    // What the shortcut settings show for a key: the upper-cased character
    // of a character key ("1", "A"), the English name of the others
    // ("Arrow Left", "Backspace"), "" for no key, and "0x" with the id in
    // hexadecimal for an id this table does not know.
    static QString label(qint64 keyId);
};
