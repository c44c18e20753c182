#include "LogicalKey.h"

#include <QChar>

using namespace Qt::StringLiterals;

qint64 LogicalKey::forCharacter(char32_t character)
{
    return QChar::toLower(character);
}

QString LogicalKey::label(qint64 keyId)
{
    if (keyId == kNone)
        return QString();
    if (keyId > 0 && keyId < kUnprintablePlane) {
        if (keyId <= QChar::LastValidCodePoint) {
            const char32_t character = QChar::toUpper(static_cast<char32_t>(keyId));
            return QString::fromUcs4(&character, 1);
        }
    } else if (keyId >= kF1 && keyId < kF1 + 12) {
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
        default:
            break;
        }
    }
    return u"0x"_s + QString::number(keyId, 16).toUpper();
}
