#include "core/LeadingInt.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace zq {
namespace {

using Blanks = LeadingIntRules::Blanks;

// The rules each reader of numbers keeps.
const LeadingIntRules kSettingsValue{};                          // settings values, the in-place editor
const LeadingIntRules kTypedField{.blanks = Blanks::WhiteSpace}; // bullet fields, colour edits
const LeadingIntRules kSkinScan{.blanks = Blanks::SpacesAndTabs};
const LeadingIntRules kMacroField{.sign = false, .maxDigits = 9, .otherDigitsSpoil = true};

constexpr std::nullopt_t none = std::nullopt;

TEST(LeadingIntTest, EachReaderKeepsItsRules)
{
    struct Case {
        const char16_t* text;
        std::optional<int> settingsValue, typedField, skinScan, macroField;
    };
    const Case cases[] = {
        {u"42", 42, 42, 42, 42},
        {u"-7", -7, -7, -7, none},
        {u"+3", 3, 3, 3, none},
        {u"3-4", 3, 3, 3, 3},
        {u"12abc", 12, 12, 12, 12},
        {u"", none, none, none, none},
        {u"-", none, none, none, none},
        {u"abc", none, none, none, none},
        {u"- 5", none, none, none, none},
        {u"+-5", none, none, none, none},
        // Blanks before the number.
        {u" 12", none, 12, 12, none},
        {u"\t-5", none, -5, -5, none},
        {u"\n5", none, 5, none, none},
        {u"\u00A05", none, 5, none, none},
        // Beyond the int range, and the nine digits of a macro field.
        {u"99999999999", INT_MAX, INT_MAX, INT_MAX, 999999999},
        {u"-99999999999", INT_MIN, INT_MIN, INT_MIN, none},
        {u"2147483648", INT_MAX, INT_MAX, INT_MAX, 214748364},
        {u"-2147483648", INT_MIN, INT_MIN, INT_MIN, none},
        {u"0000000000123", 123, 123, 123, 0},
        // Digits of other scripts end a number, but spoil a macro field's digits.
        {u"1\u0663", 1, 1, 1, none},
        {u"\uFF11", none, none, none, none},
        {u"1234567890\u0663", 1234567890, 1234567890, 1234567890, 123456789},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(LeadingInt(text, kSettingsValue), c.settingsValue);
        EXPECT_EQ(LeadingInt(text, kTypedField), c.typedField);
        EXPECT_EQ(LeadingInt(text, kSkinScan), c.skinScan);
        EXPECT_EQ(LeadingInt(text, kMacroField), c.macroField);
    }
}

// A scan goes on after the number: the end lies just past its last digit, and is left alone when there is none.
TEST(LeadingIntTest, EndIsJustPastTheLastDigitRead)
{
    struct Case {
        const char* text;
        LeadingIntRules rules;
        qsizetype end;
    };
    const Case cases[] = {
        {" -12,3", kSkinScan, 4},
        {"7", kSkinScan, 1},
        {"1234567890", kMacroField, 9},
        {"x1", kSkinScan, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qsizetype end = -1;
        LeadingInt(QString::fromLatin1(c.text), c.rules, &end);
        EXPECT_EQ(end, c.end);
    }
}

} // namespace
} // namespace zq
