#pragma once

#include "data/records/ShortcutDefinition.h"

#include <QtGlobal>

class QKeyEvent;

// Where Qt's key events become the logical key ids that shortcuts are
// stored and matched by (LogicalKey). The one place that reads key events
// for shortcuts: the editor's handler and the capture dialog both ask here,
// so what is captured is what later matches.
//
// The rule:
//  1. A key without a character (arrows, F1 ... F24, Home, Enter, Esc, ...)
//     is its named key; a modifier key alone is in the modifier plane.
//  2. A character key is the character Qt names it by: key() for a
//     character key code (Qt gives the upper-case code point, Key_A for
//     "a"), else the event's text.
//  3. Shortcuts are Latin. When that character belongs to another script
//     (a Hebrew, Arabic, Cyrillic, Greek ... layout), the key is named by
//     the Latin character the same physical key has on a US layout, read
//     from its scan code. So Alt+(the key that types "כ") is Alt+F whatever
//     the layout. Qt already does this itself for Ctrl on X11 and Wayland
//     (with Ctrl held, key() is Key_A for the key of "ש" when a Latin layout
//     is configured beside the Hebrew one); the scan code covers the other
//     modifiers and a Hebrew-only configuration.
//  4. The id is the character's lower-case code point.
// Digits are the same keys in Hebrew and Latin layouts, so Ctrl+3 is Ctrl+3
// in both. The keypad's digits are the digits.
//
// What xcb (X11) delivers, measured with Qt 6.4 under Xvfb with the
// layouts "il" and "il,us" and xdotool: for the key of "ש", key() is 0x5E9
// and text() "ש", also with Alt or Ctrl held when Hebrew is the only
// layout; with "il,us" and Ctrl held, key() is Key_A and text() "\x01".
// Ctrl+3 is Key_3 (text "\x1b"), Ctrl+Shift+3 is Key_NumberSign ("#").
// nativeScanCode() is the X key code, the Linux input code plus 8 (38 for
// the key of "A"), nativeVirtualKey() the X key symbol (0xcf9 for "ש").
// A modifier key's own press already carries its modifier flag. Wayland's
// key codes are the same; on Windows nativeScanCode() is the PC scan code,
// which for the main block is the same number as the Linux input code.
class ShortcutKeys
{
public:
    ShortcutKeys() = delete;

    // How nativeScanCode() numbers the physical keys.
    enum class ScanCodes {
        // Unknown: no physical fallback.
        None,
        // X11 and Wayland: Linux input code + 8.
        Xkb,
        // Windows: PC scan codes (set 1).
        Pc,
    };
    // For the running platform.
    static ScanCodes platformScanCodes();

    // The logical key id of the event's key; 0 when it names no key.
    static qint64 logicalKey(const QKeyEvent &event, ScanCodes scanCodes = platformScanCodes());

    // Control, Shift, Alt or AltGr pressed alone: never a shortcut's key,
    // so the capture dialog passes them on. (The Windows key is not one of
    // them; it can be captured, though it is no modifier of a shortcut.)
    static bool isModifierKey(const QKeyEvent &event);

    // The combination the event presses: its key, and Ctrl, Alt and Shift
    // as held (either side). Id and label are empty.
    static ShortcutDefinition combination(const QKeyEvent &event,
                                          ScanCodes scanCodes = platformScanCodes());

    // The lower-case Latin character at this physical key of a US layout,
    // by its Linux input code (the PC scan code); 0 for a key without one.
    static char32_t usLayoutCharacter(quint32 inputCode);
};
