/*
 * Tests ProfileRecord and ProfileSet validation, the fixed-size profile strings, and the rules for
 * assigning functions to buttons. Each test builds a default record or set, then either spoils
 * fields or calls MarkUnset. Validate is expected to put each out-of-range value back to a fixed
 * substitute and return whether anything was repaired. ProfileSet::Validate works on the first
 * Totle slots only. Its result counts the set's own fields and section numbers, but not Totle,
 * lan_id or repairs inside profiles. Other tests pin the byte layout of ButtonAssignment and the
 * verdicts of CheckAssignment.
 */
#include "core/AssignmentRules.h"
#include "core/ProfileSet.h"
#include "tests/core/ChangedProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace zq {
namespace {

TEST(ProfileRecordTest, ResetOfUnsetProfileGivesSubstitutesAndResetColours)
{
    // Fields set here are ones that MarkUnset either clears or keeps, so each expectation below
    // shows which of the two happened.
    ProfileRecord record;
    record.Cycle_enable = 1;
    record.light_bright_colorID = 4;
    record.DPI_Color = {1, 2, 3, 4};
    record.light_Color.fill(7);
    record.light_Cycle.fill(9);
    record.Profil_Name = QStringLiteral("Sniper");
    record.ExePath[3] = QStringLiteral("/usr/bin/game");
    record.ButtonAssigned[2].functionCode = FunctionCode::Macro;
    record.ButtonAssigned[2].libraryIndex = 12;
    record.ButtonAssigned[2].reserved3 = 0x55;

    record.MarkUnset();
    // MarkUnset leaves most fields at -1, so Validate always finds something to repair and returns
    // true.
    EXPECT_TRUE(record.Validate(true));

    EXPECT_EQ(record.DPI_Cur, 1);
    // Each stage gets its own substitute, one more than its index, which matches the DPI_Value0
    // and DPI_Value3 range cases below.
    EXPECT_EQ(record.DPI_Value, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(record.POLLRATE_VALUE, 2);
    EXPECT_EQ(record.Enable_light, 1);
    EXPECT_EQ(record.light_type, 0);
    EXPECT_EQ(record.light_bright, 5);
    EXPECT_EQ(record.light_speed, 3);
    EXPECT_EQ(record.DBClick_Speed, 4);
    EXPECT_EQ(record.Scroll_Speed, 3);
    EXPECT_EQ(record.Mouse_Speed, 5);
    EXPECT_EQ(record.scroll_page, 0);
    EXPECT_EQ(record.mouse_enhance, 0);
    EXPECT_EQ(record.GroupID, 0);
    // Not marked by MarkUnset and in range: kept.
    EXPECT_EQ(record.Cycle_enable, 1);
    EXPECT_EQ(record.light_bright_colorID, 4);

    // MarkUnset kept these three colour arrays, and Validate(true) put them back to their
    // defaults.
    EXPECT_EQ(record.DPI_Color, kDefaultDpiColors);
    EXPECT_EQ(record.light_Color, kDefaultLightCycle);
    EXPECT_EQ(record.light_Cycle, kDefaultLightCycle);
    EXPECT_TRUE(record.Profil_Name.isEmpty());
    EXPECT_TRUE(record.ExePath[3].isEmpty());

    // Default function codes for buttons 1 to 7, in order; only the seventh is 0x00.
    const std::uint8_t defaults[] = {0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0x00};
    for (int b = 0; b < kButtonsPerProfile; ++b) {
        SCOPED_TRACE(b);
        const ButtonAssignment& button = record.ButtonAssigned[b];
        EXPECT_EQ(button.functionCode, defaults[b]);
        // Button numbers are 1-based.
        EXPECT_EQ(button.buttonNumber, b + 1);
        // A reset button's library index is -1, which marks no library entry.
        EXPECT_EQ(button.libraryIndex, -1);
        EXPECT_EQ(button.EventCount(), 0);
    }
    // MarkUnset zeroed the entry, reserved bytes included.
    EXPECT_EQ(record.ButtonAssigned[2].reserved3, 0);
}

TEST(ProfileRecordTest, ValidatedUnsetProfileEqualsDefaultProfile)
{
    ProfileRecord record;
    record.MarkUnset();
    record.Validate(false);
    // The substitutes Validate writes into an unset record are the same values a
    // default-constructed record holds.
    EXPECT_EQ(record, ProfileRecord());
}

TEST(ProfileRecordTest, MarkUnsetMarksWhatALoadSetsAndKeepsTheColoursCycleAndColourChoice)
{
    const ProfileRecord before = test::ChangedProfile();
    ProfileRecord record = before;
    record.MarkUnset();

    // Every listed field must read -1 after MarkUnset.
    const std::pair<const char*, std::int32_t> marked[] = {
        {"GroupID", record.GroupID},
        {"DPI_Cur", record.DPI_Cur},
        {"DPI_Value0", record.DPI_Value[0]},
        {"DPI_Value1", record.DPI_Value[1]},
        {"DPI_Value2", record.DPI_Value[2]},
        {"DPI_Value3", record.DPI_Value[3]},
        {"POLLRATE_VALUE", record.POLLRATE_VALUE},
        {"Enable_light", record.Enable_light},
        {"light_type", record.light_type},
        {"light_bright", record.light_bright},
        {"light_speed", record.light_speed},
        {"DBClick_Speed", record.DBClick_Speed},
        {"Scroll_Speed", record.Scroll_Speed},
        {"Mouse_Speed", record.Mouse_Speed},
        {"scroll_page", record.scroll_page},
        {"mouse_enhance", record.mouse_enhance},
    };
    for (const auto& [field, value] : marked)
        EXPECT_EQ(value, -1) << field;
    EXPECT_TRUE(record.Profil_Name.isEmpty());
    EXPECT_TRUE(record.SYNCFilesPath.isEmpty());
    for (int d = 0; d < kLinkedPrograms; ++d) {
        EXPECT_TRUE(record.ExePath[d].isEmpty()) << d;
        EXPECT_TRUE(record.ExeName[d].isEmpty()) << d;
    }
    // Each button entry is replaced by a default entry with its number, code 0xFF and index -1, so
    // its events and other bytes match a fresh ButtonAssignment.
    for (int b = 0; b < kButtonsPerProfile; ++b) {
        ButtonAssignment expected;
        expected.buttonNumber = static_cast<std::uint8_t>(b + 1);
        expected.functionCode = 0xFF;
        expected.libraryIndex = -1;
        EXPECT_EQ(record.ButtonAssigned[b], expected) << b;
    }

    // The cycle flag, the colour choice and the colour arrays survive MarkUnset unchanged.
    EXPECT_EQ(record.Cycle_enable, before.Cycle_enable);
    EXPECT_EQ(record.light_bright_colorID, before.light_bright_colorID);
    EXPECT_EQ(record.DPI_Color, before.DPI_Color);
    EXPECT_EQ(record.light_Color, before.light_Color);
    EXPECT_EQ(record.light_Cycle, before.light_Cycle);
}

// access returns a reference to one int32 field, so a single test body can write and read any
// field. lowest and highest are inclusive bounds, and substitute is the value Validate writes in
// place of an out-of-range one.
struct RangeCase {
    const char* field;
    std::function<std::int32_t&(ProfileRecord&)> access;
    std::int32_t lowest, highest, substitute;
};

// gtest uses this to print a parameter as its field name instead of a dump of its bytes.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.field;
}

class ProfileRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ProfileRangeTest, OutOfRangeGetsSubstituteAndBoundsAreKept)
{
    const RangeCase& c = GetParam();
    // Button 7's default code is reset by every validation; a valid code keeps the flag about this field.
    const auto makeRecord = [] {
        ProfileRecord record;
        record.ButtonAssigned[6].functionCode = 0xA1;
        return record;
    };
    // Tries one value below the range, one above it, and the smallest int32.
    for (const std::int32_t bad : {c.lowest - 1, c.highest + 1, std::numeric_limits<std::int32_t>::min()}) {
        ProfileRecord record = makeRecord();
        c.access(record) = bad;
        // A repair of this one field is enough to make Validate return true.
        EXPECT_TRUE(record.Validate(false)) << c.field << " = " << bad;
        EXPECT_EQ(c.access(record), c.substitute) << c.field << " = " << bad;
    }
    for (const std::int32_t good : {c.lowest, c.highest}) {
        ProfileRecord record = makeRecord();
        c.access(record) = good;
        // With the field at either bound and button 7 valid, a default record needs no repair, so
        // Validate returns false.
        EXPECT_FALSE(record.Validate(false)) << c.field << " = " << good;
        EXPECT_EQ(c.access(record), good);
    }
}

// Builds a lambda that returns a reference to the given member expression of r.
#define ZQ_FIELD(expr) [](ProfileRecord& r) -> std::int32_t& { return expr; }
// The last argument names each instance after its field, which works because every field name is
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, ProfileRangeTest,
    ::testing::Values(RangeCase{"GroupID", ZQ_FIELD(r.GroupID), 0, 20, 0},
                      RangeCase{"DPI_Cur", ZQ_FIELD(r.DPI_Cur), 0, 4, 1},
                      RangeCase{"DPI_Value0", ZQ_FIELD(r.DPI_Value[0]), 0, 4, 1},
                      RangeCase{"DPI_Value3", ZQ_FIELD(r.DPI_Value[3]), 0, 4, 4},
                      RangeCase{"POLLRATE_VALUE", ZQ_FIELD(r.POLLRATE_VALUE), 0, 3, 2},
                      RangeCase{"Enable_light", ZQ_FIELD(r.Enable_light), 0, 1, 1},
                      RangeCase{"Cycle_enable", ZQ_FIELD(r.Cycle_enable), 0, 1, 0},
                      RangeCase{"light_type", ZQ_FIELD(r.light_type), 0, 6, 0},
                      RangeCase{"light_bright_colorID", ZQ_FIELD(r.light_bright_colorID), 0, 6, 0},
                      RangeCase{"light_bright", ZQ_FIELD(r.light_bright), 0, 5, 5},
                      RangeCase{"light_speed", ZQ_FIELD(r.light_speed), 1, 5, 3},
                      RangeCase{"DBClick_Speed", ZQ_FIELD(r.DBClick_Speed), 1, 10, 4},
                      RangeCase{"Scroll_Speed", ZQ_FIELD(r.Scroll_Speed), 1, 10, 3},
                      RangeCase{"Mouse_Speed", ZQ_FIELD(r.Mouse_Speed), 1, 10, 5},
                      RangeCase{"scroll_page", ZQ_FIELD(r.scroll_page), 0, 1, 0},
                      RangeCase{"mouse_enhance", ZQ_FIELD(r.mouse_enhance), 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.field); });
#undef ZQ_FIELD

TEST(ProfileRecordTest, ButtonCodesOutsideTheValidRangesAreResetToTheButtonDefault)
{
    struct Case {
        std::uint8_t code;
        bool valid;
    };
    // Valid codes form four ranges: 0xA0–0xAB, 0xB0–0xBA, 0xC0–0xC7 and 0xD0–0xD6. Every other
    // code, including 0x00 and 0xFF, is invalid.
    const Case cases[] = {{0xA0, true},  {0xAB, true},  {0xAC, false}, {0xAF, false}, {0xB0, true},
                          {0xBA, true},  {0xBB, false}, {0xC0, true},  {0xC7, true},  {0xC8, false},
                          {0xD0, true},  {0xD6, true},  {0xD7, false}, {0x00, false}, {0xFF, false},
                          {0x9F, false}, {0x01, false}};
    for (const Case& c : cases) {
        ProfileRecord record;
        record.ButtonAssigned[6].functionCode = 0xA1; // keep button 7's own reset out of the flag
        // Button 5 is index 4, and its default code 0xA4 is the fifth entry of the default code
        // table.
        ButtonAssignment& button = record.ButtonAssigned[4];
        button.functionCode = c.code;
        button.events.events[0] = {0x04, 0, 1};
        button.eventCount = 1;
        button.libraryIndex = 3;
        button.reserved3 = 0x11;
        button.reserved374[1] = 0x22;
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FunctionCode::IsValid(c.code), c.valid);
        EXPECT_EQ(record.Validate(false), !c.valid);
        // An invalid code is replaced by the button's default. Its library index becomes -1 and
        // its events are cleared.
        EXPECT_EQ(button.functionCode, c.valid ? c.code : 0xA4);
        EXPECT_EQ(button.libraryIndex, c.valid ? 3 : -1);
        EXPECT_EQ(button.EventCount(), c.valid ? 1 : 0);
        // A reset leaves the reserved bytes alone.
        EXPECT_EQ(button.reserved3, 0x11);
        EXPECT_EQ(button.reserved374[1], 0x22);
    }
}

TEST(ProfileRecordTest, LibraryIndexNoLibraryCanHoldBecomesNone)
{
    struct Case {
        std::uint8_t code;
        std::int32_t index;
        std::int32_t expected;
    };
    // Any index outside -1 to 99 becomes -1, whatever the function code: 100 and -2 are reset,
    // while 99, 0 and -1 are kept.
    const Case cases[] = {
        {FunctionCode::Macro, 0x7FFFFFFF, -1}, {FunctionCode::Recoil, 0x7FFFFFFF, -1},
        {FunctionCode::Macro, 100, -1},        {FunctionCode::Macro, 99, 99},
        {FunctionCode::Recoil, 0, 0},          {FunctionCode::Macro, -1, -1},
        {FunctionCode::Macro, -2, -1},         {FunctionCode::Recoil, -2147483647 - 1, -1},
        {0xA1, 0x7FFFFFFF, -1},                {0xA1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.code) << " " << std::dec << c.index);
        ProfileRecord record;
        record.ButtonAssigned[6].functionCode = 0xA1; // keep button 7's own reset out of the flag
        ButtonAssignment& button = record.ButtonAssigned[2];
        button.functionCode = c.code;
        button.libraryIndex = c.index;
        button.events.events[0] = {0x04, 0, 1};
        button.eventCount = 1;
        // Validate reports a repair only when the index actually changed.
        EXPECT_EQ(record.Validate(false), c.index != c.expected);
        EXPECT_EQ(button.libraryIndex, c.expected);
        // Only the index is repaired: the button keeps its function and its events.
        EXPECT_EQ(button.functionCode, c.code);
        EXPECT_EQ(button.EventCount(), 1);
    }
}

TEST(ProfileRecordTest, SeventhButtonDefaultIsResetOnEveryValidation)
{
    ProfileRecord record;
    // A default record holds 0x00 on button 7, a code that is outside every valid range.
    ASSERT_EQ(record.ButtonAssigned[6].functionCode, 0x00);
    EXPECT_TRUE(record.Validate(false));
    // The repair writes 0x00 back each time, so every validation reports it again.
    EXPECT_TRUE(record.Validate(false));
    EXPECT_EQ(record.ButtonAssigned[6].functionCode, 0x00);
    EXPECT_EQ(record.ButtonAssigned[6].buttonNumber, 7);
}

TEST(ProfileSetTest, TotleOutOfRangeBecomesOneBeforeCurrentAndActiveAreChecked)
{
    ProfileSet set;
    // Totle 7 is out of range and becomes 1. Current 3 is then checked against a Totle of 1 and
    // becomes 0.
    set.Totle = 7;
    set.Current = 3;
    set.Active = 0;
    // The true result comes from Current, because a repair of Totle alone does not count.
    EXPECT_TRUE(set.Validate());
    EXPECT_EQ(set.Totle, 1);
    EXPECT_EQ(set.Current, 0);
    EXPECT_EQ(set.Active, 0);
}

TEST(ProfileSetTest, RepairedFlagCountsGlobalsButNotTotleLanIdOrProfiles)
{
    struct Case {
        const char* what;
        std::function<void(ProfileSet&)> spoil;
        bool repaired;
    };
    // lan_id 5 and Mouse_Speed 99 are both repaired, yet neither makes Validate return true.
    const Case cases[] = {
        {"nothing", [](ProfileSet&) {}, false},
        {"Totle", [](ProfileSet& s) { s.Totle = 0; }, false},
        {"lan_id", [](ProfileSet& s) { s.lan_id = 5; }, false},
        {"profile field", [](ProfileSet& s) { s.profiles[1].Mouse_Speed = 99; }, false},
        {"Current", [](ProfileSet& s) { s.Current = 6; }, true},
        {"Active", [](ProfileSet& s) { s.Active = -1; }, true},
        {"Show_TrayIcon", [](ProfileSet& s) { s.Show_TrayIcon = 2; }, true},
        {"Show_OSD", [](ProfileSet& s) { s.Show_OSD = -1; }, true},
        {"section number", [](ProfileSet& s) { s.sectionNumbers[5] = 6; }, true},
    };
    for (const Case& c : cases) {
        ProfileSet set;
        // Button 7 is reset on every validation, yet profile repairs never count.
        c.spoil(set);
        EXPECT_EQ(set.Validate(), c.repaired) << c.what;
    }
}

// A stage reported from outside is repaired as a load repairs it, and nothing else is touched.
TEST(ProfileRecordTest, RepairCurrentStageRepairsTheStageAlone)
{
    struct Case {
        std::int32_t stage;
        std::int32_t repaired; // what the stage is afterwards
    };
    // Stages 0 to 4 are kept, and any other value becomes 1, the same substitute DPI_Cur gets from
    // Validate.
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{2, 2}, Case{5, 1}, Case{-1, 1}, Case{INT32_MIN, 1}}) {
        SCOPED_TRACE(c.stage);
        ProfileRecord record;
        record.DPI_Cur = c.stage;
        record.Mouse_Speed = 99; // out of range, and not the stage's business
        // Returns true only when the stage changed.
        EXPECT_EQ(record.RepairCurrentStage(), c.repaired != c.stage);
        EXPECT_EQ(record.DPI_Cur, c.repaired);
        EXPECT_EQ(record.Mouse_Speed, 99);
    }
}

TEST(ProfileSetTest, OnlySlotsInUseAreValidated)
{
    ProfileSet set;
    // Only slots 0 and 1 are in use, so slot 4 serves as a control.
    set.Totle = 2;
    set.sectionNumbers[1] = 9;
    set.sectionNumbers[4] = 9;
    set.profiles[1].light_speed = 0;
    set.profiles[4].light_speed = 0;
    set.Validate();
    // 9 is out of range, and the repair takes the lowest number not held by another slot in use,
    // which is 1.
    EXPECT_EQ(set.sectionNumbers[1], 1) << "0 belongs to slot 0";
    EXPECT_EQ(set.profiles[1].light_speed, 3);
    EXPECT_EQ(set.sectionNumbers[4], 9);
    // Slot 4 lies beyond Totle, so both its section number and its profile keep their bad values.
    EXPECT_EQ(set.profiles[4].light_speed, 0);
}

TEST(ProfileSetTest, SectionNumbersOfTheSlotsInUseBecomeDistinct)
{
    using Numbers = std::array<std::int32_t, 6>;
    struct Case {
        const char* what;
        int totle;
        Numbers in;
        Numbers out;
    };
    // Numbers 0 to 5 are kept unless an earlier slot in use already holds them. A repaired slot
    // takes the lowest number held by no other slot in use, so {-1,0,1,2,3,4} gives slot 0 the
    // number 5. With {3,3,3,3,3,3}, slot 0 keeps 3 and the others take 0, 1, 2, 4 and 5.
    const Case cases[] = {
        {"ordinary", 6, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {"distinct numbers of a file made elsewhere are kept", 6, {5, 3, 1, 0, 2, 4}, {5, 3, 1, 0, 2, 4}},
        {"swapped pair", 2, {1, 0, 2, 3, 4, 5}, {1, 0, 2, 3, 4, 5}},
        {"two slots name one section: the lower keeps it", 6, {1, 1, 2, 3, 4, 5}, {1, 0, 2, 3, 4, 5}},
        {"a repair to 0 would collide", 3, {0, 9, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {"a repair takes the lowest free number", 6, {-1, 0, 1, 2, 3, 4}, {5, 0, 1, 2, 3, 4}},
        {"all six name one section", 6, {3, 3, 3, 3, 3, 3}, {3, 0, 1, 2, 4, 5}},
        {"huge numbers", 2, {2147483647, -2147483647 - 1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
        // Slots beyond Totle are neither loaded nor saved: their numbers neither count nor change.
        {"slots not in use", 2, {4, 4, 4, 9, 1, 1}, {4, 0, 4, 9, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSet set;
        set.Totle = c.totle;
        set.sectionNumbers = c.in;
        // DistinctSectionNumbers returns the repaired numbers as a copy.
        EXPECT_EQ(set.DistinctSectionNumbers(), c.out);
        EXPECT_EQ(set.sectionNumbers, c.in) << "only a validation changes the set";
        // All other fields are default, so Validate reports a repair exactly when the numbers
        // change.
        EXPECT_EQ(set.Validate(), c.in != c.out);
        EXPECT_EQ(set.sectionNumbers, c.out);
    }
}

TEST(ProfileSetTest, MarkUnsetLeavesTotleAndCurrent)
{
    ProfileSet set;
    set.Totle = 3;
    set.Current = 2;
    set.BGFilesPath = QStringLiteral("/pics/bg.jpg");
    // A set holds six profile slots, and MarkUnset marks every one of them, whatever Totle is.
    set.MarkUnset();
    EXPECT_EQ(set.Totle, 3);
    EXPECT_EQ(set.Current, 2);
    EXPECT_EQ(set.Active, -1);
    EXPECT_EQ(set.lan_id, -1);
    EXPECT_EQ(set.Show_TrayIcon, -1);
    EXPECT_EQ(set.Show_OSD, -1);
    EXPECT_TRUE(set.BGFilesPath.isEmpty());
    // Button 7 of the last profile shows that even slots beyond Totle are marked.
    EXPECT_EQ(set.profiles[5].ButtonAssigned[6].functionCode, FunctionCode::Unset);
    EXPECT_EQ(set.profiles[5].ButtonAssigned[6].buttonNumber, 7);
}

TEST(ButtonAssignmentTest, EventCountStopsAtFirstEmptyEvent)
{
    ButtonAssignment button;
    for (auto& event : button.events.events)
        event = {0x04, 0, 1};
    // Counting starts from the first event, so with every one of the 92 events set the count is
    // 92.
    EXPECT_EQ(button.EventCount(), 92);
    button.events.events[10].code = 0;
    // The count stops at the first event whose code is 0, so later events no longer count.
    EXPECT_EQ(button.EventCount(), 10);
    button.events.events[0].code = 0;
    EXPECT_EQ(button.EventCount(), 0);
}

TEST(ButtonAssignmentTest, LibraryIndexIsLittleEndianAtByte376)
{
    ButtonAssignment button;
    // Each byte of the value differs, so the order of the bytes can be seen.
    button.libraryIndex = 0x01020304;
    unsigned char bytes[sizeof button];
    // Copies the entry's raw bytes. libraryIndex occupies offsets 376 to 379 with its low byte
    // first.
    std::memcpy(bytes, &button, sizeof button);
    EXPECT_EQ(bytes[376], 0x04);
    EXPECT_EQ(bytes[379], 0x01);
}

TEST(FixedStringTest, LongTextIsCutToCapacity)
{
    struct Case {
        QString in;
        QString out;
    };
    const QString fortyNine(49, u'a');
    // The capacity is 49 UTF-16 units. A NUL ends the text. 48 'a' plus a two-unit pair would need
    // 50 units, so the pair is dropped whole, while 47 'a' plus the pair fit exactly.
    const Case cases[] = {
        {QString(60, u'x'), QString(49, u'x')},
        {fortyNine, fortyNine},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QStringLiteral("ab")},
        // A surrogate pair straddling the cut is dropped whole.
        {QString(48, u'a') + QString::fromUcs4(U"\U0001F3AE"), QString(48, u'a')},
        {QString(47, u'a') + QString::fromUcs4(U"\U0001F3AE"), QString(47, u'a') + QString::fromUcs4(U"\U0001F3AE")},
    };
    for (const Case& c : cases) {
        ProfileName name(c.in);
        EXPECT_EQ(name.toQString(), c.out) << c.in.toStdString();
    }
}

// Whatever a profile keeps can be written in any encoding: half of a surrogate pair becomes U+FFFD.
TEST(FixedStringTest, LoneSurrogatesBecomeReplacementCharacters)
{
    const QChar high(0xD83C);
    const QChar low(0xDFAE);
    struct Case {
        const char* what;
        QString in;
        QString out;
    };
    // A high surrogate followed by anything but a low one is lone, so in "a pair after a high one"
    // only the first becomes U+FFFD. 48 'a' plus a lone high surrogate fit the capacity, and the
    // surrogate alone is replaced.
    const Case cases[] = {
        {"a high one alone", QStringLiteral("a") + high + QStringLiteral("b"), QStringLiteral("a\uFFFDb")},
        {"a low one alone", QString(low) + QStringLiteral("b"), QStringLiteral("\uFFFDb")},
        {"a high one last", QStringLiteral("a") + high, QStringLiteral("a\uFFFD")},
        {"two low ones", QString(low) + low, QStringLiteral("\uFFFD\uFFFD")},
        {"reversed", QString(low) + high, QStringLiteral("\uFFFD\uFFFD")},
        {"a pair", QString(high) + low, QString(high) + low},
        {"a pair after a high one", QString(high) + high + low, QStringLiteral("\uFFFD") + high + low},
        {"a high one at the cut", QString(48, u'a') + high, QString(48, u'a') + QStringLiteral("\uFFFD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProfileName(c.in).toQString(), c.out);
        // PathString cleans lone surrogates the same way ProfileName does.
        EXPECT_EQ(PathString(c.in).toQString(), c.out);
    }
}

// Assignment rules.

ProfileRecord WithCodes(std::array<std::uint8_t, 7> codes)
{
    // All other fields stay at their defaults, so only the seven given codes affect a verdict.
    ProfileRecord record;
    for (int b = 0; b < 7; ++b)
        record.ButtonAssigned[b].functionCode = codes[b];
    return record;
}

TEST(AssignmentRulesTest, Verdicts)
{
    struct Case {
        const char* what;
        std::array<std::uint8_t, 7> codes;
        int button;
        std::uint8_t code;
        AssignmentVerdict verdict;
    };
    using V = AssignmentVerdict;
    // LastPrimaryClick is given when no button would hold 0xA0 after the change, even if none held
    // it before. TooManyLibraryButtons is given when more than four buttons would hold 0xA6 or
    // 0xA7, with button 7 counted. For example, four such codes plus a fifth on button 6 are
    // refused, while a switch from 0xA6 to 0xA7 keeps the count at four.
    const Case cases[] = {
        {"replace last primary", {0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0}, 0, 0xA1, V::LastPrimaryClick},
        {"primary onto primary", {0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0}, 0, 0xA0, V::Allowed},
        {"second primary exists", {0xA0, 0xA0, 0xA2, 0xC2, 0xA4, 0xA3, 0}, 0, 0xA6, V::Allowed},
        {"other button", {0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0}, 3, 0xB5, V::Allowed},
        {"no primary anywhere", {0xA1, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0}, 2, 0xB5, V::LastPrimaryClick},
        {"primary on the seventh button", {0xA1, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0xA0}, 0, 0xB5, V::Allowed},
        {"seventh button's primary is the last", {0xA1, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0xA0}, 6, 0xA1,
         V::LastPrimaryClick},
        {"fifth macro", {0xA0, 0xA6, 0xA6, 0xA7, 0xA7, 0xA3, 0}, 5, 0xA6, V::TooManyLibraryButtons},
        {"fifth recoil", {0xA0, 0xA6, 0xA6, 0xA7, 0xA7, 0xA3, 0}, 5, 0xA7, V::TooManyLibraryButtons},
        {"same macro again", {0xA0, 0xA6, 0xA6, 0xA7, 0xA7, 0xA3, 0}, 1, 0xA6, V::Allowed},
        {"macro to recoil at four", {0xA0, 0xA6, 0xA6, 0xA7, 0xA7, 0xA3, 0}, 1, 0xA7, V::Allowed},
        {"fourth library button", {0xA0, 0xA6, 0xA6, 0xA7, 0xA1, 0xA3, 0}, 4, 0xA6, V::Allowed},
        {"seventh button counts", {0xA0, 0xA6, 0xA6, 0xA7, 0xA1, 0xA3, 0xA7}, 4, 0xA6, V::TooManyLibraryButtons},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckAssignment(WithCodes(c.codes), c.button, c.code), c.verdict) << c.what;
    }
    // WarningFor maps each verdict to a number, and only Allowed maps to 0.
    EXPECT_EQ(WarningFor(V::LastPrimaryClick), 11);
    EXPECT_EQ(WarningFor(V::TooManyLibraryButtons), 17);
    EXPECT_EQ(WarningFor(V::Allowed), 0);
}

TEST(AssignmentRulesTest, PlainFunctionClearsEventsAndRepeatAndSetsIndexZero)
{
    ButtonAssignment entry;
    entry.functionCode = FunctionCode::Macro;
    entry.events.events[0] = {0x04, 0, 1};
    entry.eventCount = 1;
    entry.repeatType = 1;
    entry.repeatCount = 5;
    entry.libraryIndex = 7;
    entry.reserved3 = 0x33;
    // Any pending events are cleared and the repeat fields are zeroed. The library index becomes
    // 0, not -1, and the reserved bytes are left as they were.
    AssignPlainFunction(entry, 0xB3);
    EXPECT_EQ(entry.functionCode, 0xB3);
    EXPECT_EQ(entry.eventCount, 0);
    EXPECT_EQ(entry.EventCount(), 0);
    EXPECT_EQ(entry.repeatType, 0);
    EXPECT_EQ(entry.repeatCount, 0);
    EXPECT_EQ(entry.libraryIndex, 0);
    EXPECT_EQ(entry.reserved3, 0x33);
}

} // namespace
} // namespace zq
