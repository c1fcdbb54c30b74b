/*
 * Checks the page's rule functions case by case against tables of inputs and expected results: the
 * DPI and polling-rate labels, the split of a band into four label columns, which lighting panel
 * and controls a profile's lighting settings select, how colour edits become a colour, and which
 * pick of the function menu is stored. Each test builds a default ProfileRecord, sets only the
 * fields the rule reads, and streams the inputs into the failure message.
 */
#include "session/PageRules.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(PageRulesTest, Labels)
{
    // Indices 1 to 4 map to labels, with 4 giving "6400"; 0, 5 and a negative index all give the
    // same "X" fallback.
    const std::pair<int, const char*> dpi[] = {{0, "X"}, {1, "800"}, {4, "6400"}, {5, "X"}, {-1, "X"}};
    for (const auto& [index, text] : dpi)
        EXPECT_EQ(DpiLabel(index), text) << index;
    // Index 4, one past "1000Hz", gives an empty label rather than a fallback like the DPI one.
    const std::pair<int, const char*> poll[] = {{0, "125Hz"}, {3, "1000Hz"}, {4, ""}};
    for (const auto& [index, text] : poll)
        EXPECT_EQ(PollRateLabel(index), text) << index;
}

TEST(PageRulesTest, FourColumnsCoverTheBandWithoutGaps)
{
    // A width of 453 is 4 × 113 + 1, so the columns cannot all be equal; the loop still requires
    // them to abut exactly.
    const QRect band(534, 214, 453, 26);
    int left = band.left();
    for (int column = 0; column < 4; ++column) {
        const QRect rect = LabelColumn(band, column);
        EXPECT_EQ(rect.left(), left);
        EXPECT_EQ(rect.top(), band.top());
        EXPECT_EQ(rect.height(), band.height());
        // QRect::right() is left + width - 1, so the next column must start one past it for there
        // to be no gap or overlap.
        left = rect.right() + 1;
    }
    // The fourth column must end exactly at the band's right edge, so the leftover pixel is not
    // lost.
    EXPECT_EQ(left, band.right() + 1);
}

TEST(PageRulesTest, LightingPanelMode)
{
    struct Case {
        int enable;
        int effect;
        int mode;
    };
    // With lighting on, effects 0 and 5 share mode 1, 2 and 4 share mode 3, and effect 6 gives 0;
    // with it off the mode is 0 whatever the effect.
    const Case cases[] = {{1, 0, 1}, {1, 5, 1}, {1, 1, 2}, {1, 2, 3}, {1, 4, 3}, {1, 6, 0}, {0, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        ProfileRecord profile;
        profile.Enable_light = c.enable;
        profile.light_type = c.effect;
        EXPECT_EQ(LightingPanelMode(profile), c.mode) << c.enable << " " << c.effect;
    }
}

TEST(PageRulesTest, ColourEditsReadTheirLeadingNumberClampedToAByte)
{
    struct Case {
        const char* text;
        int channel;
    };
    // Traced cases: a leading blank is skipped (" 42" gives 42), trailing letters are ignored
    // ("12a" gives 12), a sign is read ("-5" clamps to 0, "+9" gives 9), and a number too large
    // for an int still clamps to 255.
    const Case cases[] = {{"300", 255}, {"abc", 0}, {"7", 7},  {"", 0},      {" 42", 42},
                          {"12a", 12},  {"-5", 0},  {"+9", 9}, {"255", 255}, {"99999999999", 255}};
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ColourFromEdits(text, QStringLiteral("0"), QStringLiteral("0")), MakeColorRef(c.channel, 0, 0))
            << c.text;
        EXPECT_EQ(ColourFromEdits(QStringLiteral("0"), QStringLiteral("0"), text), MakeColorRef(0, 0, c.channel))
            << c.text;
    }
    // Red lands in the low byte and blue in the third: edits 1, 2, 3 give 0x030201.
    EXPECT_EQ(ColourFromEdits(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")), 0x030201u);
}

TEST(PageRulesTest, OnlyTheChannelsTypedInTakeTheirEditsText)
{
    // Channels with no typed text keep these values; a channel typed as an empty string reads as
    // 0, not as untouched.
    const ColorRef current = MakeColorRef(10, 20, 30);
    using Typed = std::array<std::optional<QString>, 3>;
    struct Case {
        const char* what;
        Typed typed;
        std::optional<ColorRef> colour;
    };
    // Nothing typed yields no colour at all, so the caller can tell "unchanged" apart from a
    // colour equal to the current one.
    const Case cases[] = {
        {"nothing typed", {}, std::nullopt},
        {"red only", {QStringLiteral("200"), std::nullopt, std::nullopt}, MakeColorRef(200, 20, 30)},
        {"blue only", {std::nullopt, std::nullopt, QStringLiteral("7")}, MakeColorRef(10, 20, 7)},
        {"green emptied", {std::nullopt, QString(), std::nullopt}, MakeColorRef(10, 0, 30)},
        {"all three", {QStringLiteral("300"), QStringLiteral("abc"), QStringLiteral("7")}, MakeColorRef(255, 0, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourFromTypedEdits(current, c.typed), c.colour) << c.what;
}

TEST(PageRulesTest, LightingThatIsOffCanBeSwitchedOnWhateverTheEffect)
{
    struct Case {
        int enable;
        int effect;
        bool brightness;
        bool effectButton;
    };
    // With lighting off, only brightness is enabled; with it on, speed and the effect button
    // always are, and brightness only for effects 0, 5 and 6 of those listed.
    const Case cases[] = {
        {0, 0, true, false}, {0, 1, true, false}, {0, 2, true, false}, {0, 3, true, false},
        {0, 4, true, false}, {0, 5, true, false}, {0, 6, true, false}, // the slider is the switch
        {1, 0, true, true},  {1, 1, false, true}, {1, 2, false, true}, {1, 4, false, true},
        {1, 5, true, true},  {1, 6, true, true}, // on: only effects with a brightness have the slider
    };
    for (const Case& c : cases) {
        ProfileRecord profile;
        profile.Enable_light = c.enable;
        profile.light_type = c.effect;
        const LightingControlsEnabled enabled = EnabledLightingControls(profile);
        EXPECT_EQ(enabled.brightness, c.brightness) << c.enable << " " << c.effect;
        EXPECT_EQ(enabled.effect, c.effectButton) << c.enable << " " << c.effect;
        EXPECT_EQ(enabled.speed, c.enable == 1) << c.enable << " " << c.effect;
    }
}

TEST(PageRulesTest, WhichEffectsTakeAColourAndUseTheEdits)
{
    struct Case {
        int enable;
        int effect;
        int cycle;
        bool accepts;
        bool edits;
    };
    // Cycling turns off the colour for effects 0 and 5 but not for 6; with lighting off, effect 1
    // accepts a colour without the edits being in use, while effect 6 uses them.
    const Case cases[] = {
        {1, 0, 0, true, true},  {1, 0, 1, false, false}, {1, 5, 1, false, false},
        {1, 6, 1, true, true},  {1, 1, 0, false, false}, {1, 3, 0, false, false},
        {0, 1, 0, true, false}, {0, 0, 1, false, false}, {0, 6, 0, true, true},
    };
    for (const Case& c : cases) {
        ProfileRecord profile;
        profile.Enable_light = c.enable;
        profile.light_type = c.effect;
        profile.Cycle_enable = c.cycle;
        EXPECT_EQ(AcceptsLightingColour(profile), c.accepts) << c.enable << " " << c.effect << " " << c.cycle;
        EXPECT_EQ(LightingEditsInUse(profile), c.edits) << c.enable << " " << c.effect << " " << c.cycle;
    }
}

TEST(PageRulesTest, PicksOfTheFunctionMenu)
{
    struct Case {
        int code;
        int sub;
        std::optional<std::uint8_t> stored;
    };
    // Codes 0xA8, 0xA9 and 0xAA act as groups: their pick stores the sub code, and only a sub code
    // belonging to that group is accepted.
    const Case cases[] = {
        {0xA0, 0, 0xA0},
        {0xAB, 0, 0xAB},
        {0xA6, 0, 0xA6}, // top-level items
        {0xA8, 0xB3, 0xB3},
        {0xA9, 0xC7, 0xC7},
        {0xAA, 0xD0, 0xD0}, // sub-items, never the group
        {0xA8, 0, std::nullopt},
        {0xA8, 0xC1, std::nullopt},
        {0xAA, 0xD7, std::nullopt}, // not in that group
        {0x9F, 0, std::nullopt},
        {0xAC, 0, std::nullopt},
        {0xB3, 0, std::nullopt}, // not items of the menu
        {0x1A0, 0, std::nullopt},
        {0xA8, 0x1B3, std::nullopt}, // a function only in the low byte
    };
    // Values wider than a byte, such as 0x1A0, are rejected rather than cut down to their low
    // byte.
    for (const Case& c : cases)
        EXPECT_EQ(FunctionFromPick(c.code, c.sub), c.stored) << std::hex << c.code << " " << c.sub;
}

} // namespace
} // namespace zq
