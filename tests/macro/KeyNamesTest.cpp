#include "macro/KeyNames.h"

#include <gtest/gtest.h>

#include <set>

namespace zq {
namespace {

TEST(KeyNamesTest, EveryRowRoundTripsThroughNameAndVirtualKey)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(KeyName(c.code), QString::fromLatin1(c.name)) << std::hex << c.code;

    int naCount = 0;
    for (int code = 0; code < 256; ++code)
        naCount += KeyName(code) == QLatin1String("NA");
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
    for (const auto& c : cases)
        EXPECT_EQ(EventName(c.eventCode), QString::fromLatin1(c.name)) << std::hex << c.eventCode;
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
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeOf(c.virtualKey), c.code) << std::hex << c.virtualKey;
}

// Recording keeps a key only when its code has an event name.
TEST(KeyNamesTest, EveryListedVirtualKeyRecordsExceptTheRightWindowsKey)
{
    for (int vk = 0; vk < 256; ++vk) {
        const std::uint8_t code = KeyCodeOf(vk);
        if (code == 0)
            continue;
        // Only "~" may land on a mouse-button event code; the name rows of 0xF0 and up never record.
        EXPECT_GE(code, 0x10);
        EXPECT_LT(code, 0xF0);
        EXPECT_EQ(EventName(code).isEmpty(), vk == 0x5C) << std::hex << vk;
    }
    EXPECT_EQ(EventName(KeyCodeOf(0xC0)), QStringLiteral("Forward"));
}

} // namespace
} // namespace zq
