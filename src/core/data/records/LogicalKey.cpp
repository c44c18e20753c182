/*
 * Maps characters to key ids, and key ids back to the labels the shortcut settings show. label
 * checks ranges in order: no key, the character plane, the function keys, then the named keys.
 * Anything else falls back to the id in hexadecimal.
 */
#include "LogicalKey.h"

#include <QChar>

using namespace Qt::StringLiterals;

qint64 LogicalKey::forCharacter(char32_t character)
{
    // Upper and lower case share one key: forCharacter(U'A') and forCharacter(U'a') both give
    // 0x61.
    return QChar::toLower(character);
}

QString LogicalKey::label(qint64 keyId)
{
    if (keyId == kNone)
        return QString();
    // An id in the character plane beyond the last Unicode code point matches neither branch and
    // falls through to the hexadecimal label.
    if (keyId > 0 && keyId < kUnprintablePlane) {
        if (keyId <= QChar::LastValidCodePoint) {
            const char32_t character = QChar::toUpper(static_cast<char32_t>(keyId));
            return QString::fromUcs4(&character, 1);
        }
    } else if (keyId >= kF1 && keyId < kF1 + kFunctionKeys) {
        // The number is the offset from kF1 plus one, so kF1 + 4 is F5.
        return u"F%1"_s.arg(keyId - kF1 + 1);
    } else {
        switch (keyId) {
        case kBackspace:
            return u"Backspace"_s;
        case kTab:
            return u"Tab"_s;
        case kEnter:
            return u"Enter"_s;
        case kEscape:
            return u"Escape"_s;
        case kDelete:
            return u"Delete"_s;
        case kArrowDown:
            return u"Arrow Down"_s;
        case kArrowLeft:
            return u"Arrow Left"_s;
        case kArrowRight:
            return u"Arrow Right"_s;
        case kArrowUp:
            return u"Arrow Up"_s;
        case kEnd:
            return u"End"_s;
        case kHome:
            return u"Home"_s;
        case kPageDown:
            return u"Page Down"_s;
        case kPageUp:
            return u"Page Up"_s;
        case kInsert:
            return u"Insert"_s;
        case kCapsLock:
            return u"Caps Lock"_s;
        case kNumLock:
            return u"Num Lock"_s;
        case kScrollLock:
            return u"Scroll Lock"_s;
        case kContextMenu:
            return u"Context Menu"_s;
        case kPause:
            return u"Pause"_s;
        case kControlLeft:
            return u"Control Left"_s;
        case kControlRight:
            return u"Control Right"_s;
        case kShiftLeft:
            return u"Shift Left"_s;
        case kShiftRight:
            return u"Shift Right"_s;
        case kAltLeft:
            return u"Alt Left"_s;
        case kAltRight:
            return u"Alt Right"_s;
        case kMetaLeft:
            return u"Meta Left"_s;
        case kMetaRight:
            return u"Meta Right"_s;
        default:
            break;
        }
    }
    // An id the table lacks, such as 0x1000009ab, shows as "0x1000009AB".
    return u"0x"_s + QString::number(keyId, 16).toUpper();
}
