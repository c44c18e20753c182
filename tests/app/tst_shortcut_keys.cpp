// Key events as Qt delivers them, and the logical key ids shortcuts know
// them by. The Hebrew rows carry what xcb gives for a keyboard with the
// Hebrew layout active: the Hebrew character as key() and text() (Qt names
// a non-Latin key by its upper-cased code point), the X key code as the scan
// code (Linux input code + 8) and the X key symbol as the virtual key. With
// Ctrl held and a Latin layout configured too, xcb itself names the key by
// its Latin character.

#include "data/records/LogicalKey.h"
#include "shortcuts/ShortcutKeys.h"

#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;
using ScanCodes = ShortcutKeys::ScanCodes;

Q_DECLARE_METATYPE(ShortcutKeys::ScanCodes)

namespace {
// X key codes of the keys used here.
constexpr quint32 kXkbA = 38;
constexpr quint32 kXkbF = 41;
constexpr quint32 kXkbThree = 12;
constexpr quint32 kXkbComma = 59;
// The same keys' PC scan codes.
constexpr quint32 kPcA = 0x1E;
// X key symbols.
constexpr quint32 kSymShin = 0xcf9;
constexpr quint32 kSymKaph = 0xceb;
constexpr quint32 kSymTaw = 0xcfa;

constexpr int kShin = 0x05E9; // ש, on the A key
constexpr int kKaph = 0x05DB; // כ, on the F key
constexpr int kTaw = 0x05EA;  // ת, on the comma key
} // namespace

class TestShortcutKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void combination_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<quint32>("virtualKey");
        QTest::addColumn<ScanCodes>("scanCodes");
        QTest::addColumn<QString>("shown");

        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        const int none = Qt::NoModifier;

        // Latin layout.
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << ctrl << u"\x1b"_s << kXkbThree << 0x33u
                                << ScanCodes::Xkb << u"Ctrl+3"_s;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << u"\x01"_s << kXkbA << 0x61u
                                << ScanCodes::Xkb << u"Ctrl+A"_s;
        QTest::newRow("Shift+A") << int(Qt::Key_A) << shift << u"A"_s << kXkbA << 0x41u
                                 << ScanCodes::Xkb << u"Shift+A"_s;
        QTest::newRow("Ctrl+Alt+Shift+A")
            << int(Qt::Key_A) << (ctrl | alt | shift) << QString() << kXkbA << 0x41u
            << ScanCodes::Xkb << u"Ctrl+Alt+Shift+A"_s;
        QTest::newRow("keypad 3") << int(Qt::Key_3) << (ctrl | int(Qt::KeypadModifier)) << u"3"_s
                                  << 89u << 0xffb3u << ScanCodes::Xkb << u"Ctrl+3"_s;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << u" "_s << 65u << 0x20u
                               << ScanCodes::Xkb << u" "_s;

        // Named keys.
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << QString() << 113u << 0xff51u
                                   << ScanCodes::Xkb << u"Ctrl+Arrow Left"_s;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << QString() << 114u << 0xff53u
                                    << ScanCodes::Xkb << u"Ctrl+Arrow Right"_s;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << u"\x1b"_s << 9u << 0xff1bu
                             << ScanCodes::Xkb << u"Escape"_s;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << u"\r"_s << 36u << 0xff0du
                                << ScanCodes::Xkb << u"Enter"_s;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << u"\r"_s
                                      << 104u << 0xff8du << ScanCodes::Xkb << u"Enter"_s;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << QString() << 23u << 0xfe20u
                                   << ScanCodes::Xkb << u"Shift+Tab"_s;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << QString() << 67u << 0xffbeu
                            << ScanCodes::Xkb << u"F1"_s;
        QTest::newRow("Alt+F24") << int(Qt::Key_F24) << alt << QString() << 0u << 0u
                                 << ScanCodes::Xkb << u"Alt+F24"_s;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << QString() << 117u << 0xff56u
                                   << ScanCodes::Xkb << u"Page Down"_s;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << QString() << 110u << 0xff50u
                              << ScanCodes::Xkb << u"Home"_s;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << QString() << 119u << 0xffffu
                                << ScanCodes::Xkb << u"Delete"_s;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << u"\b"_s << 22u << 0xff08u
                                   << ScanCodes::Xkb << u"Backspace"_s;
        QTest::newRow("the Windows key") << int(Qt::Key_Meta) << int(Qt::MetaModifier) << QString()
                                         << 133u << 0xffebu << ScanCodes::Xkb << u"Meta Left"_s;

        // Hebrew layout, on xcb, as measured under Xvfb with xdotool.
        QTest::newRow("he: Ctrl+Shift+3")
            << int(Qt::Key_NumberSign) << (ctrl | shift) << u"#"_s << kXkbThree << 0x23u
            << ScanCodes::Xkb << u"Ctrl+Shift+#"_s;
        // The Hebrew layout's second level is Latin.
        QTest::newRow("he: Shift+(the key of ש)") << int(Qt::Key_A) << shift << u"A"_s << kXkbA
                                                  << 0x41u << ScanCodes::Xkb << u"Shift+A"_s;
        QTest::newRow("he: Ctrl+3") << int(Qt::Key_3) << ctrl << u"\x1b"_s << kXkbThree << 0x33u
                                    << ScanCodes::Xkb << u"Ctrl+3"_s;
        // Ctrl with a Latin layout beside: xcb gives Key_A itself.
        QTest::newRow("he: Ctrl+ש, Latin layout beside")
            << int(Qt::Key_A) << ctrl << u"\x01"_s << kXkbA << kSymShin << ScanCodes::Xkb
            << u"Ctrl+A"_s;
        // The Hebrew layout alone: the scan code names the key.
        QTest::newRow("he: Ctrl+ש, Hebrew alone")
            << kShin << ctrl << u"ש"_s << kXkbA << kSymShin << ScanCodes::Xkb << u"Ctrl+A"_s;
        QTest::newRow("he: Alt+כ")
            << kKaph << alt << u"כ"_s << kXkbF << kSymKaph << ScanCodes::Xkb << u"Alt+F"_s;
        QTest::newRow("he: ש alone")
            << kShin << none << u"ש"_s << kXkbA << kSymShin << ScanCodes::Xkb << u"A"_s;
        QTest::newRow("he: Alt+ת on the comma key")
            << kTaw << alt << u"ת"_s << kXkbComma << kSymTaw << ScanCodes::Xkb << u"Alt+,"_s;
        // A key Qt could not name, its character in the text only.
        QTest::newRow("he: unnamed key, text only")
            << int(Qt::Key_unknown) << alt << u"ש"_s << kXkbA << kSymShin << ScanCodes::Xkb
            << u"Alt+A"_s;
        // Windows numbers the same key by its PC scan code.
        QTest::newRow("he: Alt+ש on Windows")
            << kShin << alt << u"ש"_s << kPcA << 0x41u << ScanCodes::Pc << u"Alt+A"_s;
        // No way to find the physical key: the Hebrew character it is.
        QTest::newRow("he: Alt+ש, no scan codes")
            << kShin << alt << u"ש"_s << kXkbA << kSymShin << ScanCodes::None << u"Alt+ש"_s;
        QTest::newRow("he: Alt+ש, scan code out of the table")
            << kShin << alt << u"ש"_s << 250u << kSymShin << ScanCodes::Xkb << u"Alt+ש"_s;
        // Latin letters of other languages stay themselves.
        QTest::newRow("de: Alt+ö")
            << 0xD6 << alt << u"ö"_s << 47u << 0xf6u << ScanCodes::Xkb << u"Alt+Ö"_s;
    }
    void combination()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(quint32, scanCode);
        QFETCH(quint32, virtualKey);
        QFETCH(ScanCodes, scanCodes);
        QFETCH(QString, shown);

        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode,
                              virtualKey, 0, text);
        QCOMPARE(ShortcutKeys::combination(event, scanCodes).displayString(), shown);
    }

    // The ids stored data holds: they must not move.
    void storedIds_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("id");

        QTest::newRow("1") << int(Qt::Key_1) << u"1"_s << qint64(0x31);
        QTest::newRow("A") << int(Qt::Key_A) << u"a"_s << qint64(0x61);
        QTest::newRow("Space") << int(Qt::Key_Space) << u" "_s << qint64(0x20);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QString() << qint64(0x100000008);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << QString() << qint64(0x10000001B);
        QTest::newRow("Down") << int(Qt::Key_Down) << QString() << qint64(0x100000301);
        QTest::newRow("Left") << int(Qt::Key_Left) << QString() << qint64(0x100000302);
        QTest::newRow("Right") << int(Qt::Key_Right) << QString() << qint64(0x100000303);
        QTest::newRow("Up") << int(Qt::Key_Up) << QString() << qint64(0x100000304);
        QTest::newRow("F12") << int(Qt::Key_F12) << QString() << qint64(0x10000080C);
        QTest::newRow("Insert") << int(Qt::Key_Insert) << QString() << qint64(0x100000407);
        QTest::newRow("Control") << int(Qt::Key_Control) << QString() << qint64(0x200000100);
        QTest::newRow("unknown, no text") << int(Qt::Key_unknown) << QString() << qint64(0);
        QTest::newRow("unknown, control text") << int(Qt::Key_unknown) << u"\x01"_s << qint64(0);
    }
    void storedIds()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(qint64, id);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCOMPARE(ShortcutKeys::logicalKey(event, ScanCodes::Xkb), id);
    }

    void onlyControlShiftAndAltAreModifiers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("modifier");
        QTest::newRow("Control") << int(Qt::Key_Control) << true;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << true;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << true;
        QTest::newRow("AltGr") << int(Qt::Key_AltGr) << true;
        QTest::newRow("Windows key") << int(Qt::Key_Meta) << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
        QTest::newRow("A") << int(Qt::Key_A) << false;
    }
    void onlyControlShiftAndAltAreModifiers()
    {
        QFETCH(int, key);
        QFETCH(bool, modifier);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCOMPARE(ShortcutKeys::isModifierKey(event), modifier);
    }
};

QTEST_MAIN(TestShortcutKeys)
#include "tst_shortcut_keys.moc"
