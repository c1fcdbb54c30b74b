/*
 * Checks the key table and its three lookups against a hand-written copy of the device numbering.
 * The table must match that copy row for row, and its codes must be unique. KeyName must look at
 * only the low byte of its argument, while KeyCodeOf must match the whole value. EventName must
 * give the mouse-button event codes priority over key names. Recording must reach a named event
 * for every listed virtual key but one.
 */
#include "macro/KeyNames.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <span>

namespace zq {
namespace {

// The device's numbering written out as the device defines it, not taken from the code: a row with a wrong code,
// name or virtual key, or two rows swapped, shows here.
struct ExpectedRow {
    int code;
    const char* name;
    int virtualKey; // 0: cannot be recorded
};
// Rows are in ascending code order with gaps, in the order KeyTable must list them. Five rows are
// named "NA", and the 0xA0 row has an empty name but a nonzero virtual key; the later tests rely
// on both.
constexpr ExpectedRow kDeviceKeys[] = {
    {0x10, "~", 0xC0},
    {0x11, "1", 0x31},
    {0x12, "Q", 0x51},
    {0x13, "TAB", 0x09},
    {0x14, "A", 0x41},
    {0x15, "ESC", 0x1B},
    {0x16, "Z", 0x5A},
    {0x17, "(MuHenkan)", 0},
    {0x18, "F1", 0x70},
    {0x19, "2", 0x32},
    {0x1A, "W", 0x57},
    {0x1B, "Caps Lock", 0x14},
    {0x1C, "S", 0x53},
    {0x1E, "X", 0x58},
    {0x20, "F2", 0x71},
    {0x21, "3", 0x33},
    {0x22, "E", 0x45},
    {0x23, "F3", 0x72},
    {0x24, "D", 0x44},
    {0x25, "F4", 0x73},
    {0x26, "C", 0x43},
    {0x27, "Hanguel(Korean)", 0},
    {0x28, "5", 0x35},
    {0x29, "4", 0x34},
    {0x2A, "R", 0x52},
    {0x2B, "T", 0x54},
    {0x2C, "F", 0x46},
    {0x2D, "G", 0x47},
    {0x2E, "V", 0x56},
    {0x2F, "B", 0x42},
    {0x30, "6", 0x36},
    {0x31, "7", 0x37},
    {0x32, "U", 0x55},
    {0x33, "Y", 0x59},
    {0x34, "J", 0x4A},
    {0x35, "H", 0x48},
    {0x36, "M", 0x4D},
    {0x37, "N", 0x4E},
    {0x38, "=", 0xBB},
    {0x39, "8", 0x38},
    {0x3A, "I", 0x49},
    {0x3B, "]", 0xDD},
    {0x3C, "K", 0x4B},
    {0x3D, "F6", 0x75},
    {0x3E, ",", 0xBC},
    {0x3F, "`(Dos/v)", 0},
    {0x40, "F8", 0x77},
    {0x41, "9", 0x39},
    {0x42, "O", 0x4F},
    {0x43, "F7", 0x76},
    {0x44, "L", 0x4C},
    {0x45, "Henkan(Dos/v)", 0},
    {0x46, ".", 0xBE},
    {0x47, "Katakana(Dos/v)", 0},
    {0x48, "-", 0xBD},
    {0x49, "0", 0x30},
    {0x4A, "P", 0x50},
    {0x4B, "[", 0xDB},
    {0x4C, ";", 0xBA},
    {0x4D, "'", 0xDE},
    {0x4E, "$/}(102W)", 0},
    {0x4F, "/", 0xBF},
    {0x50, "F9", 0x78},
    {0x51, "F10", 0x79},
    {0x52, "V-(Dos/v)", 0},
    {0x53, "Backspace", 0x08},
    {0x54, "\\", 0xDC},
    {0x55, "F5", 0x74},
    {0x56, "Enter", 0x0D},
    {0x57, "Space Bar", 0x20},
    {0x58, "Insert", 0x2D},
    {0x59, "F12", 0x7B},
    {0x5A, "(8)", 0x68},
    {0x5B, "(5)", 0x65},
    {0x5C, "(2)", 0x62},
    {0x5D, "(0)", 0x60},
    {0x5E, "(/)", 0x6F},
    {0x5F, "Right", 0x27},
    {0x60, "Delete", 0x2E},
    {0x61, "F11", 0x7A},
    {0x62, "(7)", 0x67},
    {0x63, "(4)", 0x64},
    {0x64, "(1)", 0x61},
    {0x65, "NA", 0},
    {0x66, "Num Lock", 0x90},
    {0x67, "Down", 0x28},
    {0x68, "Pageup", 0x21},
    {0x69, "Pagedown", 0x22},
    {0x6A, "(9)", 0x69},
    {0x6B, "(6)", 0x66},
    {0x6C, "(3)", 0x63},
    {0x6D, "(.)", 0x6E},
    {0x6E, "(*)", 0x6A},
    {0x6F, "(-)", 0x6D},
    {0x70, "Home", 0x24},
    {0x71, "End", 0x23},
    {0x72, "(+)", 0x6B},
    {0x73, "NA", 0},
    {0x74, "(Enter)", 0x6C},
    {0x75, "Up", 0x26},
    {0x76, "Pause/Break", 0x13},
    {0x77, "Left", 0x25},
    {0x78, "NA", 0},
    {0x79, "Scroll Lock", 0x91},
    {0x7A, "PrtScr", 0x2C},
    {0x7B, "NA", 0},
    {0x7C, "NA", 0},
    {0x7D, "L Alt", 0xA4},
    {0x7F, "R Alt", 0xA5},
    {0x83, "L Shift", 0xA0},
    {0x86, "R Shift", 0xA1},
    {0x87, "Profile", 0},
    {0x88, "L Ctrl", 0xA2},
    {0x8E, "R Ctrl", 0xA3},
    {0x8F, "Mute", 0},
    {0x9A, "App", 0x5D},
    {0x9B, "DPad NE", 0},
    {0x9C, "Win", 0x5B},
    {0x9D, "DPad SE", 0},
    {0x9E, "DPad SW", 0},
    {0x9F, "DPad NW", 0xFB},
    {0xA0, "", 0x5C},
    {0xF0, "Left Button", 0},
    {0xF1, "Right Button", 0},
    {0xF2, "Middle Button", 0},
    {0xF4, "Left Windows", 0},
    {0xF5, "Right Windows", 0},
    {0xF6, "Forward", 0},
    {0xF7, "Backward", 0},
};

TEST(KeyNamesTest, TheTableIsTheDevicesNumberingRowByRow)
{
    const std::span<const KeyRow> table = KeyTable();
    // Asserting the size first stops the test before the loop indexes kDeviceKeys past its end
    // when the table is longer.
    ASSERT_EQ(table.size(), std::size(kDeviceKeys));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ExpectedRow& expected = kDeviceKeys[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ", code 0x" << std::hex << expected.code);
        EXPECT_EQ(table[i].code, expected.code);
        EXPECT_STREQ(table[i].name, expected.name);
        EXPECT_EQ(table[i].virtualKey, expected.virtualKey);
        // What listing and recording see of the row.
        EXPECT_EQ(KeyName(expected.code), QString::fromLatin1(expected.name));
        if (expected.virtualKey != 0) {
            // Rows with virtual key 0 are skipped, since 0 is also what KeyCodeOf returns for a
            // key it cannot map.
            EXPECT_EQ(KeyCodeOf(expected.virtualKey), expected.code);
        }
    }
}

TEST(KeyNamesTest, EveryRowRoundTripsThroughNameAndVirtualKey)
{
    // Collects every code seen, so the second loop can find the codes that have no row.
    std::set<int> seenCodes;
    for (const KeyRow& row : KeyTable()) {
        SCOPED_TRACE(row.code);
        EXPECT_TRUE(seenCodes.insert(row.code).second);
        EXPECT_EQ(KeyName(row.code), QString::fromLatin1(row.name));
        if (row.virtualKey != 0) {
            EXPECT_EQ(KeyCodeOf(row.virtualKey), row.code);
        }
    }
    // Codes without a row have no name.
    for (int code = 0; code < 256; ++code)
        if (!seenCodes.contains(code)) {
            // Every code from 0 to 255 without a row, such as 0x1D or 0x80, must give an empty
            // name.
            EXPECT_TRUE(KeyName(code).isEmpty()) << code;
        }
}

TEST(KeyNamesTest, KeyNameLooksUpTheLowByte)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0x10, "~"},        {0x54, "\\"},        {0x4D, "'"},       {0x4E, "$/}(102W)"},
        {0x3F, "`(Dos/v)"}, {0x57, "Space Bar"}, {0x9F, "DPad NW"}, {0xF7, "Backward"},
        {0x65, "NA"},       {0x73, "NA"},        {0x78, "NA"},      {0x7B, "NA"},
        {0x7C, "NA"},       {0x1D, ""},          {0x80, ""},        {0xA0, ""}, // 0xA0 has a row, no name
        {0x00, ""},         {0x0F, ""},          {0x90, ""},        {0x99, ""},
        {0xA1, ""},         {0xEF, ""},          {0xF3, ""},        {0xFF, ""},
        {0x08, ""},         {0x01, ""}, // mouse-button event codes are no keys
        {0x110, "~"},       {0x265, "NA"},       {-1, ""},
    };
    // 0x110 and 0x265 resolve through their low bytes 0x10 and 0x65, giving "~" and "NA"; -1 has
    // low byte 0xFF, which has no row, so it reads as empty.
    for (const auto& c : cases)
        EXPECT_EQ(KeyName(c.code), QString::fromLatin1(c.name)) << std::hex << c.code;

    int naCount = 0;
    for (int code = 0; code < 256; ++code)
        naCount += KeyName(code) == QLatin1String("NA");
    // The rows named "NA" are 0x65, 0x73, 0x78, 0x7B and 0x7C, so no other code from 0 to 255 may
    // return that text.
    EXPECT_EQ(naCount, 5);
}

TEST(KeyNamesTest, EventNameNamesMouseButtonsAndOtherwiseKeys)
{
    const struct {
        int eventCode;
        const char* name;
    } cases[] = {
        {0x01, "Left Button"},
        {0x02, "Right Button"},
        {0x04, "Middle Button"},
        {0x08, "Backward"},
        {0x10, "Forward"}, // also when recorded from "~"
        {0x03, ""},
        {0x11, "1"},
        {0x7D, "L Alt"},
        {0xA0, ""},
        {0xFF, ""}, // the delay code has no key name
    };
    // The single-bit codes 0x01 to 0x10 get mouse-button names. The other cases read as their key
    // names, which are empty for 0x03 (no row), 0xA0 (empty name) and 0xFF.
    for (const auto& c : cases)
        EXPECT_EQ(EventName(c.eventCode), QString::fromLatin1(c.name)) << std::hex << c.eventCode;
    // 0x10 is both the "~" key code and the Forward event code: EventName gives Forward, while
    // KeyName still gives "~".
    EXPECT_EQ(KeyName(0x10), QStringLiteral("~"));
}

TEST(KeyNamesTest, KeyCodeOfGivesZeroForUnlistedVirtualKeys)
{
    const struct {
        int virtualKey;
        int code;
    } cases[] = {
        {0xC0, 0x10}, {0x5C, 0xA0}, {0xFB, 0x9F}, {0x6C, 0x74}, {0xA5, 0x7F}, {0xAD, 0},
        {0x00, 0},    {0x5E, 0},    {0xFF, 0},    {-1, 0},      {0x1C0, 0}, // no wrap onto 0xC0
    };
    // KeyCodeOf matches the whole value, so 0x1C0 finds nothing even though its low byte 0xC0 maps
    // to 0x10, unlike KeyName; 0xAD and 0x5E have no row and give 0.
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeOf(c.virtualKey), c.code) << std::hex << c.virtualKey;
}

// Recording keeps a key only when its code has an event name.
TEST(KeyNamesTest, EveryListedVirtualKeyRecordsExceptTheRightWindowsKey)
{
    for (int vk = 0; vk < 256; ++vk) {
        // Zero means the virtual key is not in the table, so only listed keys reach the checks
        // below.
        const std::uint8_t code = KeyCodeOf(vk);
        if (code == 0)
            continue;
        // Only "~" may land on a mouse-button event code; the name rows of 0xF0 and up never record.
        EXPECT_GE(code, 0x10);
        EXPECT_LT(code, 0xF0);
        // Only virtual key 0x5C maps to a code without an event name: it lands on 0xA0, whose row
        // has an empty name.
        EXPECT_EQ(EventName(code).isEmpty(), vk == 0x5C) << std::hex << vk;
    }
    // Virtual key 0xC0 records as code 0x10, which EventName reads as the Forward mouse button
    // rather than "~".
    EXPECT_EQ(EventName(KeyCodeOf(0xC0)), QStringLiteral("Forward"));
}

} // namespace
} // namespace zq
