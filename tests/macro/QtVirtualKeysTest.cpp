/*
 * Checks VirtualKeyFromQt, which turns a Qt key, its modifiers, the native key code and the keysym
 * of an event into a virtual key number, with 0 where there is none. The cases cover left and
 * right modifiers, keypad against main-block keys, printable keys taken by character and otherwise
 * by key position, and named keys. Two further tests tie it to KeyTable. Every table key with a
 * virtual key must come out of some event. Keys passed through VirtualKeyFromQt, KeyCodeOf and
 * EventName must read as the table's names.
 */
#include "macro/QtVirtualKeys.h"
#include "macro/KeyNames.h"

#include <gtest/gtest.h>

#include <set>

namespace zq {
namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// One event and the virtual key it must give; scanCode and keysym are 0 where an event carries no
// native codes.
struct KeyEventCase {
    const char* what;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode; // X key code
    quint32 keysym;
    int virtualKey;
};

// Streams each case's name on failure so the failing row can be found in the list.
void ExpectVirtualKeys(std::initializer_list<KeyEventCase> cases)
{
    for (const KeyEventCase& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.modifiers, c.scanCode, c.keysym), c.virtualKey) << c.what;
}

TEST(QtVirtualKeysTest, ModifiersAreToldApartBySide)
{
    // AltGr and right Alt both sit on key code 108 and give the same number, 0xA5.
    ExpectVirtualKeys({
        {"Shift_L", Qt::Key_Shift, kShift, 50, 0xFFE1, 0xA0},
        {"Shift_R", Qt::Key_Shift, kShift, 62, 0xFFE2, 0xA1},
        {"Control_L", Qt::Key_Control, Qt::ControlModifier, 37, 0xFFE3, 0xA2},
        {"Control_R", Qt::Key_Control, Qt::ControlModifier, 105, 0xFFE4, 0xA3},
        {"Alt_L", Qt::Key_Alt, Qt::AltModifier, 64, 0xFFE9, 0xA4},
        {"Alt_R", Qt::Key_Alt, Qt::AltModifier, 108, 0xFFEA, 0xA5},
        {"AltGr", Qt::Key_AltGr, kNone, 108, 0xFE03, 0xA5},
        {"Super_L", Qt::Key_Super_L, kNone, 133, 0xFFEB, 0x5B},
        {"Super_R", Qt::Key_Super_R, kNone, 134, 0xFFEC, 0x5C},
        // Meta is named by the physical key: Shift+left Alt arrives as Meta_L.
        {"Shift+Alt_L as Meta_L", Qt::Key_Meta, kShift, 64, 0xFFE7, 0xA4},
        {"Meta on right Alt", Qt::Key_Meta, kNone, 108, 0xFFE8, 0xA5},
        {"Meta on right Windows key", Qt::Key_Meta, kNone, 134, 0xFFE8, 0x5C},
        {"Meta without key code", Qt::Key_Meta, kNone, 0, 0, 0x5B},
        // Synthesised events carry no native codes: the left key.
        {"bare Shift", Qt::Key_Shift, kNone, 0, 0, 0xA0},
        {"bare Control", Qt::Key_Control, kNone, 0, 0, 0xA2},
        {"bare Alt", Qt::Key_Alt, kNone, 0, 0, 0xA4},
    });
}

TEST(QtVirtualKeysTest, KeypadKeysAreToldFromMainBlockKeys)
{
    // The keypad modifier alone separates keypad from main-block keys, even with no keysym; both
    // the keypad decimal point and the decimal-comma separator give 0x6E.
    ExpectVirtualKeys({
        {"KP_8", Qt::Key_8, kKeypad, 80, 0xFFB8, 0x68},
        {"keypad 8 without keysym", Qt::Key_8, kKeypad, 0, 0, 0x68},
        {"main 8", Qt::Key_8, kNone, 17, 0x38, 0x38},
        {"KP_Up (Num Lock off)", Qt::Key_Up, kKeypad, 80, 0xFF97, 0x26},
        {"KP_Begin (Num Lock off)", Qt::Key_Clear, kKeypad, 84, 0xFF9D, 0x0C},
        {"KP_Delete (Num Lock off)", Qt::Key_Delete, kKeypad, 91, 0xFF9F, 0x2E},
        {"KP_Enter", Qt::Key_Enter, kKeypad, 104, 0xFF8D, 0x6C},
        {"keypad Enter without keysym", Qt::Key_Enter, kKeypad, 0, 0, 0x6C},
        {"Return", Qt::Key_Return, kNone, 36, 0xFF0D, 0x0D},
        {"KP_Divide", Qt::Key_Slash, kKeypad, 106, 0xFFAF, 0x6F},
        {"keypad slash without keysym", Qt::Key_Slash, kKeypad, 0, 0, 0x6F},
        {"main slash", Qt::Key_Slash, kNone, 61, 0x2F, 0xBF},
        {"KP_Multiply", Qt::Key_Asterisk, kKeypad, 63, 0xFFAA, 0x6A},
        {"KP_Subtract", Qt::Key_Minus, kKeypad, 82, 0xFFAD, 0x6D},
        {"main minus", Qt::Key_Minus, kNone, 20, 0x2D, 0xBD},
        {"KP_Add", Qt::Key_Plus, kKeypad, 86, 0xFFAB, 0x6B},
        {"KP_Decimal", Qt::Key_Period, kKeypad, 91, 0xFFAE, 0x6E},
        {"KP_Separator (decimal comma)", Qt::Key_Comma, kKeypad, 91, 0xFFAC, 0x6E},
    });
}

TEST(QtVirtualKeysTest, PrintableKeysMapByCharacterThenByPosition)
{
    // Shifted symbols come back to their unshifted key, so '!' gives '1' and '~' the grave key's
    // 0xC0; a character matched by nothing and sent with no key code gives 0.
    ExpectVirtualKeys({
        {"letter", Qt::Key_Q, kNone, 24, 0x71, 'Q'},
        {"shifted letter", Qt::Key_Q, kShift, 24, 0x51, 'Q'},
        {"Z of a German layout follows the layout", Qt::Key_Z, kNone, 29, 0x7A, 'Z'},
        {"grave", Qt::Key_QuoteLeft, kNone, 49, 0x60, 0xC0},
        {"Shift+1 press", Qt::Key_Exclam, kShift, 10, 0x21, '1'},
        {"Shift+1 without key code", Qt::Key_Exclam, kShift, 0, 0, '1'},
        {"Shift+grave", Qt::Key_AsciiTilde, kShift, 49, 0x7E, 0xC0},
        {"Shift+slash", Qt::Key_Question, kShift, 61, 0x3F, 0xBF},
        {"French & on the 1 key", Qt::Key_Ampersand, kNone, 10, 0x26, '1'},
        {"dead grave", Qt::Key_Dead_Grave, kNone, 49, 0xFE50, 0xC0},
        {"Cyrillic ef on the A key", 0x0424, kNone, 38, 0x6C6, 'A'},
        {"German a-umlaut on the quote key", Qt::Key_Adiaeresis, kNone, 48, 0xE4, 0xDE},
        {"ISO key beside left Shift", Qt::Key_Less, kNone, 94, 0x3C, 0xE2},
        {"unknown character, no key code", Qt::Key_Adiaeresis, kNone, 0, 0, 0},
    });
}

TEST(QtVirtualKeysTest, NamedKeys)
{
    // F24 is still numbered while F25 gives 0; Backtab gives 0x09, the same as Tab, and SysReq
    // gives 0x2C, the same as Print.
    ExpectVirtualKeys({
        {"F1", Qt::Key_F1, kNone, 67, 0xFFBE, 0x70},
        {"F12", Qt::Key_F12, kNone, 96, 0xFFC9, 0x7B},
        {"F24", Qt::Key_F24, kNone, 0, 0, 0x87},
        {"F25", Qt::Key_F25, kNone, 0, 0, 0},
        {"Shift+Tab", Qt::Key_Backtab, kShift, 23, 0xFE20, 0x09},
        {"Print", Qt::Key_Print, kNone, 107, 0xFF61, 0x2C},
        {"Alt+Print", Qt::Key_SysReq, Qt::AltModifier, 107, 0xFF15, 0x2C},
        {"Pause", Qt::Key_Pause, kNone, 127, 0xFF13, 0x13},
        {"Menu", Qt::Key_Menu, kNone, 135, 0xFF67, 0x5D},
        {"mute", Qt::Key_VolumeMute, kNone, 121, 0x1008FF12, 0xAD},
        {"unknown", Qt::Key_unknown, kNone, 0, 0, 0},
    });
}

// Every key the key table can record is reachable from some Qt key event.
TEST(QtVirtualKeysTest, EveryRecordableKeyIsReachable)
{
    std::set<int> reachable;
    const auto collect = [&](int qtKey, quint32 scanCode, quint32 keysym) {
        for (Qt::KeyboardModifiers modifiers : {kNone, kKeypad})
            reachable.insert(VirtualKeyFromQt(qtKey, modifiers, scanCode, keysym));
    };
    // Sweeps 0x200 consecutive Qt key values from each of four bases with no native codes, so only
    // the Qt key and the keypad flag can pick a number.
    for (int qtKey : {0x20, 0x01000000, 0x01001100, 0x01020000})
        for (int i = 0; i < 0x200; ++i)
            collect(qtKey + i, 0, 0);
    // Then every keysym from 0xFF00 to 0xFFFF with Key_unknown, so the keysym alone decides.
    for (quint32 keysym = 0xFF00; keysym <= 0xFFFF; ++keysym)
        collect(Qt::Key_unknown, 0, keysym);

    for (const KeyRow& row : KeyTable()) {
        // A row with virtual key 0 has nothing to reach.
        if (row.virtualKey != 0) {
            EXPECT_TRUE(reachable.contains(row.virtualKey)) << row.name << " " << std::hex << row.virtualKey;
        }
    }
}

TEST(QtVirtualKeysTest, RecordedKeysReadAsKeyTableNames)
{
    // Each key's expected name after the full trip through VirtualKeyFromQt, KeyCodeOf and
    // EventName; the grave key lands on code 0x10, the code MacroRecorderTest shows for the
    // forward button.
    const struct {
        const char* what;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        quint32 keysym;
        const char* name;
    } cases[] = {
        {"grave records as code 0x10, the forward button", Qt::Key_QuoteLeft, kNone, 0x60, "Forward"},
        {"right Shift", Qt::Key_Shift, kShift, 0xFFE2, "R Shift"},
        {"right Ctrl", Qt::Key_Control, kNone, 0xFFE4, "R Ctrl"},
        {"keypad Enter", Qt::Key_Enter, kKeypad, 0xFF8D, "(Enter)"},
        {"Return", Qt::Key_Return, kNone, 0xFF0D, "Enter"},
        {"keypad 0", Qt::Key_0, kKeypad, 0xFFB0, "(0)"},
        {"keypad Up", Qt::Key_Up, kKeypad, 0xFF97, "Up"},
        {"left Windows key", Qt::Key_Super_L, kNone, 0xFFEB, "Win"},
        {"right Windows key records nothing", Qt::Key_Super_R, kNone, 0xFFEC, ""},
        {"mute has no virtual key in the table", Qt::Key_VolumeMute, kNone, 0, ""},
    };
    for (const auto& c : cases) {
        // The scan code is 0, so only the Qt key, the modifiers and the keysym decide; an empty
        // expected name is what EventName gives where the key reads as no table name.
        const int vk = VirtualKeyFromQt(c.qtKey, c.modifiers, 0, c.keysym);
        EXPECT_EQ(EventName(KeyCodeOf(vk)), QString::fromLatin1(c.name)) << c.what;
    }
}

} // namespace
} // namespace zq
