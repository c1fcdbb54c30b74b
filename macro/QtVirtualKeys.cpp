#include "macro/QtVirtualKeys.h"

#include <span>

namespace zq {
namespace {

// Windows virtual keys, by their Windows names, so the tables below can be checked against the key table.
enum VirtualKey : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_HANGUL = 0x15,
    VK_HANJA = 0x19,
    VK_ESCAPE = 0x1B,
    VK_CONVERT = 0x1C,
    VK_NONCONVERT = 0x1D,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_SLEEP = 0x5F,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    VK_BROWSER_BACK = 0xA6,
    VK_BROWSER_FORWARD = 0xA7,
    VK_BROWSER_REFRESH = 0xA8,
    VK_BROWSER_STOP = 0xA9,
    VK_BROWSER_SEARCH = 0xAA,
    VK_BROWSER_FAVORITES = 0xAB,
    VK_BROWSER_HOME = 0xAC,
    VK_VOLUME_MUTE = 0xAD,
    VK_VOLUME_DOWN = 0xAE,
    VK_VOLUME_UP = 0xAF,
    VK_MEDIA_NEXT_TRACK = 0xB0,
    VK_MEDIA_PREV_TRACK = 0xB1,
    VK_MEDIA_STOP = 0xB2,
    VK_MEDIA_PLAY_PAUSE = 0xB3,
    VK_LAUNCH_MAIL = 0xB4,
    VK_LAUNCH_MEDIA_SELECT = 0xB5,
    VK_LAUNCH_APP1 = 0xB6,
    VK_LAUNCH_APP2 = 0xB7,
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB,
    VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
    VK_OEM_102 = 0xE2,
    VK_ZOOM = 0xFB,
};

template <typename Key> struct Row {
    Key key;
    int virtualKey;
};

template <typename Key> int Find(std::span<const Row<Key>> rows, Key key)
{
    for (const Row<Key>& row : rows)
        if (row.key == key)
            return row.virtualKey;
    return 0;
}

// X keysyms that name one physical key where the Qt key stands for two: the sides of Shift, Ctrl, Alt and the
// Windows key, and the keypad. Keypad keys follow Num Lock as on Windows: with it off they are the navigation
// keys. Keypad Enter gets the separator key so that it records as its own key, not as Enter.
constexpr Row<quint32> kKeysyms[] = {
    {0xFFE1, VK_LSHIFT},    // Shift_L
    {0xFFE2, VK_RSHIFT},    // Shift_R
    {0xFFE3, VK_LCONTROL},  // Control_L
    {0xFFE4, VK_RCONTROL},  // Control_R
    {0xFFE9, VK_LMENU},     // Alt_L
    {0xFFEA, VK_RMENU},     // Alt_R
    {0xFFEB, VK_LWIN},      // Super_L
    {0xFFEC, VK_RWIN},      // Super_R
    {0xFF8D, VK_SEPARATOR}, // KP_Enter
    {0xFF95, VK_HOME},      // KP_Home
    {0xFF96, VK_LEFT},      // KP_Left
    {0xFF97, VK_UP},        // KP_Up
    {0xFF98, VK_RIGHT},     // KP_Right
    {0xFF99, VK_DOWN},      // KP_Down
    {0xFF9A, VK_PRIOR},     // KP_Prior
    {0xFF9B, VK_NEXT},      // KP_Next
    {0xFF9C, VK_END},       // KP_End
    {0xFF9D, VK_CLEAR},     // KP_Begin
    {0xFF9E, VK_INSERT},    // KP_Insert
    {0xFF9F, VK_DELETE},    // KP_Delete
    {0xFFAA, VK_MULTIPLY},  // KP_Multiply
    {0xFFAB, VK_ADD},       // KP_Add
    {0xFFAC, VK_DECIMAL},   // KP_Separator: the decimal key of layouts with a decimal comma
    {0xFFAD, VK_SUBTRACT},  // KP_Subtract
    {0xFFAE, VK_DECIMAL},   // KP_Decimal
    {0xFFAF, VK_DIVIDE},    // KP_Divide
    {0xFFB0, VK_NUMPAD0 + 0}, {0xFFB1, VK_NUMPAD0 + 1}, {0xFFB2, VK_NUMPAD0 + 2}, {0xFFB3, VK_NUMPAD0 + 3},
    {0xFFB4, VK_NUMPAD0 + 4}, {0xFFB5, VK_NUMPAD0 + 5}, {0xFFB6, VK_NUMPAD0 + 6}, {0xFFB7, VK_NUMPAD0 + 7},
    {0xFFB8, VK_NUMPAD0 + 8}, {0xFFB9, VK_NUMPAD0 + 9}, // KP_0 .. KP_9
};

// Keypad keys by Qt key, for events that carry the keypad modifier but no keysym.
constexpr Row<int> kKeypadKeys[] = {
    {Qt::Key_0, VK_NUMPAD0 + 0},  {Qt::Key_1, VK_NUMPAD0 + 1},     {Qt::Key_2, VK_NUMPAD0 + 2},
    {Qt::Key_3, VK_NUMPAD0 + 3},  {Qt::Key_4, VK_NUMPAD0 + 4},     {Qt::Key_5, VK_NUMPAD0 + 5},
    {Qt::Key_6, VK_NUMPAD0 + 6},  {Qt::Key_7, VK_NUMPAD0 + 7},     {Qt::Key_8, VK_NUMPAD0 + 8},
    {Qt::Key_9, VK_NUMPAD0 + 9},  {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Slash, VK_DIVIDE},
};

// Keys whose virtual key depends neither on the layout nor, once the keysym has spoken, on the side.
constexpr Row<int> kNamedKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB}, // Shift+Tab
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_SEPARATOR}, // Qt's name for keypad Enter
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_SysReq, VK_SNAPSHOT}, // Alt+Print
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Shift, VK_LSHIFT},
    {Qt::Key_Control, VK_LCONTROL},
    {Qt::Key_Alt, VK_LMENU},
    {Qt::Key_AltGr, VK_RMENU}, // Windows reports AltGr as the right Alt
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_Henkan, VK_CONVERT},
    {Qt::Key_Muhenkan, VK_NONCONVERT},
    {Qt::Key_Hangul, VK_HANGUL},
    {Qt::Key_Hangul_Hanja, VK_HANJA},
    {Qt::Key_Sleep, VK_SLEEP},
    {Qt::Key_Zoom, VK_ZOOM},
    {Qt::Key_Back, VK_BROWSER_BACK},
    {Qt::Key_Forward, VK_BROWSER_FORWARD},
    {Qt::Key_Refresh, VK_BROWSER_REFRESH},
    {Qt::Key_Stop, VK_BROWSER_STOP},
    {Qt::Key_Search, VK_BROWSER_SEARCH},
    {Qt::Key_Favorites, VK_BROWSER_FAVORITES},
    {Qt::Key_HomePage, VK_BROWSER_HOME},
    {Qt::Key_VolumeMute, VK_VOLUME_MUTE},
    {Qt::Key_VolumeDown, VK_VOLUME_DOWN},
    {Qt::Key_VolumeUp, VK_VOLUME_UP},
    {Qt::Key_MediaNext, VK_MEDIA_NEXT_TRACK},
    {Qt::Key_MediaPrevious, VK_MEDIA_PREV_TRACK},
    {Qt::Key_MediaStop, VK_MEDIA_STOP},
    {Qt::Key_MediaPlay, VK_MEDIA_PLAY_PAUSE},
    {Qt::Key_MediaTogglePlayPause, VK_MEDIA_PLAY_PAUSE},
    {Qt::Key_LaunchMail, VK_LAUNCH_MAIL},
    {Qt::Key_LaunchMedia, VK_LAUNCH_MEDIA_SELECT},
    {Qt::Key_Launch0, VK_LAUNCH_APP1},
    {Qt::Key_Launch1, VK_LAUNCH_APP2},
    {Qt::Key_Calculator, VK_LAUNCH_APP2},
};

// X key codes of the modifier keys, for Key_Meta: X11 names the left Alt "Meta" while Shift is held, and some
// layouts put Meta on the Windows keys, so only the physical key tells which it was.
constexpr Row<quint32> kModifierPositions[] = {
    {50, VK_LSHIFT}, {62, VK_RSHIFT}, {37, VK_LCONTROL}, {105, VK_RCONTROL},
    {64, VK_LMENU},  {108, VK_RMENU}, {133, VK_LWIN},    {134, VK_RWIN},
};

// Punctuation as the unshifted US layout types it; Windows gives these keys the same virtual keys.
constexpr Row<int> kUnshiftedCharacters[] = {
    {Qt::Key_QuoteLeft, VK_OEM_3},   {Qt::Key_Minus, VK_OEM_MINUS},    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Semicolon, VK_OEM_1},   {Qt::Key_Apostrophe, VK_OEM_7},   {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
};

// The main block by X key code, as on a US keyboard. It covers what the Qt key cannot: shifted symbols
// (Shift+1 arrives as '!'), dead keys, and letters of non-Latin layouts, which Windows also maps by position.
constexpr Row<quint32> kMainBlockPositions[] = {
    {49, VK_OEM_3},    {10, '1'},          {11, '2'},           {12, '3'},      {13, '4'}, {14, '5'},
    {15, '6'},         {16, '7'},          {17, '8'},           {18, '9'},      {19, '0'}, {20, VK_OEM_MINUS},
    {21, VK_OEM_PLUS}, {24, 'Q'},          {25, 'W'},           {26, 'E'},      {27, 'R'}, {28, 'T'},
    {29, 'Y'},         {30, 'U'},          {31, 'I'},           {32, 'O'},      {33, 'P'}, {34, VK_OEM_4},
    {35, VK_OEM_6},    {51, VK_OEM_5},     {38, 'A'},           {39, 'S'},      {40, 'D'}, {41, 'F'},
    {42, 'G'},         {43, 'H'},          {44, 'J'},           {45, 'K'},      {46, 'L'}, {47, VK_OEM_1},
    {48, VK_OEM_7},    {94, VK_OEM_102}, // the extra key beside the left Shift on ISO keyboards
    {52, 'Z'},         {53, 'X'},          {54, 'C'},           {55, 'V'},      {56, 'B'}, {57, 'N'},
    {58, 'M'},         {59, VK_OEM_COMMA}, {60, VK_OEM_PERIOD}, {61, VK_OEM_2},
};

// Shifted US symbols folded onto the key that types them, for events without a key code.
constexpr Row<int> kShiftedCharacters[] = {
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Question, VK_OEM_2},
};

} // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey)
{
    if (int vk = Find<quint32>(kKeysyms, nativeVirtualKey))
        return vk;
    if (modifiers.testFlag(Qt::KeypadModifier))
        if (int vk = Find<int>(kKeypadKeys, qtKey))
            return vk;
    if (qtKey == Qt::Key_Meta) {
        const int vk = Find<quint32>(kModifierPositions, nativeScanCode);
        return vk ? vk : VK_LWIN;
    }
    if (int vk = Find<int>(kNamedKeys, qtKey))
        return vk;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    // Letters follow the layout, as Windows' virtual keys do; so do digits and US punctuation where typed.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    if (int vk = Find<int>(kUnshiftedCharacters, qtKey))
        return vk;
    if (int vk = Find<quint32>(kMainBlockPositions, nativeScanCode))
        return vk;
    return Find<int>(kShiftedCharacters, qtKey);
}

} // namespace zq
