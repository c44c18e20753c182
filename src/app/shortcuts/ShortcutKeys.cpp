/*
 * Translates Qt key events into the logical key ids that shortcuts are stored by. logicalKey()
 * first tries namedKey() for keys without a character. It then takes the character from key() or,
 * failing that, from the event's text. When that character is outside the Latin and shared
 * scripts, it is replaced by the US-layout character of the same physical key, which
 * usLayoutCharacter() finds from the scan code. combination() pairs the id with the held Ctrl, Alt
 * and Shift, and platformScanCodes() decides how the scan code is read.
 */
#include "ShortcutKeys.h"

#include "data/records/LogicalKey.h"

#include <QChar>
#include <QGuiApplication>
#include <QKeyEvent>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The named keys, Qt's key code to the logical key id.
qint64 namedKey(int key)
{
    // Several Qt codes fold into one id: Tab and Backtab, Return and Enter, Meta and Super_L.
    // Control, Shift and Alt map to their left-side ids, and AltGr maps to the right Alt.
    switch (key) {
    case Qt::Key_Backspace:
        return LogicalKey::kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab
        return LogicalKey::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return LogicalKey::kEnter;
    case Qt::Key_Escape:
        return LogicalKey::kEscape;
    case Qt::Key_Delete:
        return LogicalKey::kDelete;
    case Qt::Key_Down:
        return LogicalKey::kArrowDown;
    case Qt::Key_Left:
        return LogicalKey::kArrowLeft;
    case Qt::Key_Right:
        return LogicalKey::kArrowRight;
    case Qt::Key_Up:
        return LogicalKey::kArrowUp;
    case Qt::Key_End:
        return LogicalKey::kEnd;
    case Qt::Key_Home:
        return LogicalKey::kHome;
    case Qt::Key_PageDown:
        return LogicalKey::kPageDown;
    case Qt::Key_PageUp:
        return LogicalKey::kPageUp;
    case Qt::Key_Insert:
        return LogicalKey::kInsert;
    case Qt::Key_CapsLock:
        return LogicalKey::kCapsLock;
    case Qt::Key_NumLock:
        return LogicalKey::kNumLock;
    case Qt::Key_ScrollLock:
        return LogicalKey::kScrollLock;
    case Qt::Key_Menu:
        return LogicalKey::kContextMenu;
    case Qt::Key_Pause:
        return LogicalKey::kPause;
    case Qt::Key_Control:
        return LogicalKey::kControlLeft;
    case Qt::Key_Shift:
        return LogicalKey::kShiftLeft;
    case Qt::Key_Alt:
        return LogicalKey::kAltLeft;
    case Qt::Key_AltGr:
        return LogicalKey::kAltRight;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return LogicalKey::kMetaLeft;
    case Qt::Key_Super_R:
        return LogicalKey::kMetaRight;
    default:
        break;
    }
    // The F keys are one contiguous run in both numberings, so Key_F5 gives kF1 + 4. Codes at or
    // past Key_F1 + kFunctionKeys fall through to kNone.
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + LogicalKey::kFunctionKeys)
        return LogicalKey::kF1 + (key - Qt::Key_F1);
    return LogicalKey::kNone;
}

// Characters of scripts that have Latin shortcuts: Latin itself and the
// digits, punctuation and symbols all scripts share.
bool isLatinOrCommon(char32_t character)
{
    // Inherited and Unknown also count, so combining marks and unassigned code points keep their
    // own character instead of getting a scan-code lookup.
    switch (QChar::script(character)) {
    case QChar::Script_Latin:
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Unknown:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutKeys::ScanCodes ShortcutKeys::platformScanCodes()
{
    // The Windows check uses the platform plugin name at run time; the Linux choice is made at
    // compile time.
    if (QGuiApplication::platformName() == u"windows")
        return ScanCodes::Pc;
#if defined(Q_OS_LINUX)
    // xcb, Wayland and the others on Linux number keys as xkb does.
    return ScanCodes::Xkb;
#else
    return ScanCodes::None;
#endif
}

char32_t ShortcutKeys::usLayoutCharacter(quint32 inputCode)
{
    // Linux input codes 0 ... 57, which are the PC scan codes of the same
    // keys: the main block row by row.
    static constexpr std::array<char32_t, 58> kKeys{
        0,    0,    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9',  U'0', U'-', U'=',  0,
        0,    U'q', U'w', U'e', U'r', U't', U'y', U'u', U'i', U'o', U'p',  U'[', U']', 0,     0,
        U'a', U's', U'd', U'f', U'g', U'h', U'j', U'k', U'l', U';', U'\'', U'`', 0,    U'\\', U'z',
        U'x', U'c', U'v', U'b', U'n', U'm', U',', U'.', U'/', 0,    0,     0,    U' ',
    };
    // Input codes past the table, and the table's 0 entries, give 0, which logicalKey() takes as
    // no Latin fallback.
    return inputCode < kKeys.size() ? kKeys[inputCode] : 0;
}

qint64 ShortcutKeys::logicalKey(const QKeyEvent &event, ScanCodes scanCodes)
{
    const int key = event.key();
    // A non-zero id means a named key; every other key goes on to the character handling below.
    if (const qint64 named = namedKey(key))
        return named;

    char32_t character = 0;
    // Qt's codes for keys that type a character are code points; the named
    // keys live from 0x01000000 up.
    if (key > 0 && key < Qt::Key_Escape && key != Qt::Key_unknown) {
        character = static_cast<char32_t>(key);
    } else {
        // This branch handles key 0, Key_unknown and unnamed codes from 0x01000000 up. The text
        // must be a single printable code point, so Ctrl's control characters (such as "\x01") and
        // multi-character text give no key.
        const QString text = event.text();
        const QList<uint> points = text.toUcs4();
        if (points.size() == 1 && QChar::isPrint(points.constFirst()))
            character = points.constFirst();
    }
    if (character == 0)
        return LogicalKey::kNone;

    // Take the measured xcb case: the key of "ש" has key() 0x5E9, which is Hebrew, so its scan
    // code is read. That code is 38, the key of "A"; 38 - 8 = 30, and kKeys[30] is 'a'.
    if (!isLatinOrCommon(character)) {
        quint32 inputCode = 0;
        // An X key code below 8 would wrap the unsigned subtraction, so it leaves inputCode at 0.
        // The same happens under ScanCodes::None, and the table maps 0 to no character.
        if (scanCodes == ScanCodes::Xkb && event.nativeScanCode() >= 8)
            inputCode = event.nativeScanCode() - 8;
        else if (scanCodes == ScanCodes::Pc)
            inputCode = event.nativeScanCode();
        // If no Latin character is found, the non-Latin character stays and becomes the id.
        if (const char32_t latin = usLayoutCharacter(inputCode))
            character = latin;
    }
    return LogicalKey::forCharacter(character);
}

bool ShortcutKeys::isModifierKey(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

ShortcutDefinition ShortcutKeys::combination(const QKeyEvent &event, ScanCodes scanCodes)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    // Only these three modifiers are read, whichever side was pressed; a held Meta is not
    // recorded.
    return ShortcutDefinition(QString(), QString(), logicalKey(event, scanCodes),
                              held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier),
                              held.testFlag(Qt::ShiftModifier));
}
