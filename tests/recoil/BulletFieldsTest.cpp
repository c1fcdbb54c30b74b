/*
 * Tests BulletFields, the text fields of up to eight bullets, each with a delay, a horizontal and
 * a vertical field. SetText stores raw text, AfterTyping normalises it and reports a change, and
 * Step moves a value by one. Steps reads the shown columns as BulletStep values. Load fills the
 * fields from a RecoilProfile, and Save writes them to a RecoilLibrary section. The ranges seen
 * here are horizontal -50 to 50, vertical -50 to 0, and delay 0 to 999. An untouched column reads
 * delay 100 and 0 in the other fields.
 */
#include "recoil/BulletFields.h"

#include "recoil/RecoilLibrary.h"
#include "tests/macro/LibraryTestSupport.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

using Field = BulletFields::Field;

const char* NameOf(Field field)
{
    // Gives each field a name for the trace message.
    return field == Field::Delay ? "delay" : field == Field::Horizontal ? "horizontal" : "vertical";
}

TEST(BulletFieldsTest, ATypedTextIsNormalisedAndHeldInItsFieldsRange)
{
    struct Case {
        Field field;
        const char* typed;
        const char* shown;
    };
    // Leading zeros go, a minus stays only in front, and out-of-range values are clamped:
    // horizontal 70 becomes 50 and vertical 5 becomes 0.
    const Case cases[] = {
        {Field::Horizontal, "05", "5"},
        {Field::Horizontal, "-05", "-5"},
        {Field::Horizontal, "-0", "0"},
        {Field::Horizontal, "5-", "5"},
        {Field::Horizontal, "70", "50"},
        {Field::Horizontal, "-70", "-50"},
        {Field::Horizontal, "100", "10"}, // the second 0 follows a 0 and goes before the range is looked at
        {Field::Horizontal, "--5", "-5"},
        {Field::Horizontal, "-500", "-50"},
        {Field::Horizontal, "00", ""},
        // What is on its way to a number stays.
        {Field::Horizontal, "-", "-"},
        {Field::Horizontal, "", ""},
        {Field::Horizontal, "-50", "-50"},
        {Field::Horizontal, "50", "50"},
        {Field::Vertical, "5", "0"},
        {Field::Vertical, "-51", "-50"},
        {Field::Vertical, "-05", "-5"},
        {Field::Vertical, "-0", "0"},
        {Field::Vertical, "0", "0"},
        {Field::Vertical, "-50", "-50"},
        {Field::Delay, "1000", "999"},
        {Field::Delay, "99999999999", "999"},
        {Field::Delay, "999", "999"},
        // The delay is only held below its top while typing.
        {Field::Delay, "05", "05"},
        {Field::Delay, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.field) << " '" << c.typed << "'");
        BulletFields fields;
        fields.SetText(3, c.field, QString::fromLatin1(c.typed));
        // AfterTyping returns true exactly when the text had to change.
        EXPECT_EQ(fields.AfterTyping(3, c.field), QString::fromLatin1(c.typed) != QLatin1String(c.shown));
        EXPECT_EQ(fields.Text(3, c.field), QLatin1String(c.shown));
        // Only the field typed in changes.
        EXPECT_EQ(fields.Text(2, c.field), c.field == Field::Delay ? "100" : "0");
    }
}

TEST(BulletFieldsTest, AStepButtonMovesByOneInsideTheRange)
{
    struct Case {
        Field field;
        const char* before;
        int delta;
        const char* after;
    };
    // The step is applied and then clamped, so 70 minus 1 gives 50 and 1200 minus 1 gives 999. x-3
    // reads as 0 because it starts with a letter, so it becomes -1.
    const Case cases[] = {
        {Field::Vertical, "0", +1, "0"},
        {Field::Vertical, "-50", -1, "-50"},
        {Field::Vertical, "-7", +1, "-6"},
        {Field::Vertical, "5", -1, "0"},
        {Field::Horizontal, "50", +1, "50"},
        {Field::Horizontal, "-50", -1, "-50"},
        {Field::Horizontal, "0", -1, "-1"},
        {Field::Horizontal, "70", -1, "50"},
        {Field::Delay, "0", -1, "0"},
        {Field::Delay, "999", +1, "999"},
        {Field::Delay, "100", +1, "101"},
        {Field::Delay, "1200", -1, "999"},
        // Text without digits counts as 0; only the leading integer counts.
        {Field::Horizontal, "", +1, "1"},
        {Field::Horizontal, "-", -1, "-1"},
        {Field::Delay, "12ms", +1, "13"},
        {Field::Vertical, "x-3", -1, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.field) << " '" << c.before << "' " << c.delta);
        BulletFields fields;
        fields.SetText(7, c.field, QString::fromLatin1(c.before));
        fields.Step(7, c.field, c.delta);
        EXPECT_EQ(fields.Text(7, c.field), QLatin1String(c.after));
    }
}

TEST(BulletFieldsTest, LeadingIntegersReadLikeTheSavedValues)
{
    struct Case {
        const char* text;
        int value;
    };
    // Leading spaces and a plus sign are skipped, reading stops at the first non-digit, and
    // overflow saturates at the int limits.
    for (const Case c :
         {Case{"42", 42}, Case{"-7", -7}, Case{" 12", 12}, Case{"+3", 3}, Case{"3-4", 3}, Case{"abc", 0}, Case{"-", 0},
          Case{"", 0}, Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BulletFields::LeadingInteger(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(BulletFieldsTest, ASmallerCountHidesColumnsWithoutLosingTheirValues)
{
    BulletFields fields;
    EXPECT_EQ(fields.count(), 1);
    // BulletStep holds delay, horizontal and vertical, in that order.
    EXPECT_EQ(fields.Steps(), (std::vector<BulletStep>{{100, 0, 0}}));
    fields.SetCount(3);
    fields.SetText(1, Field::Horizontal, "4");
    fields.SetText(2, Field::Delay, "250");
    fields.SetText(2, Field::Vertical, "-12");
    EXPECT_EQ(fields.Steps(), (std::vector<BulletStep>{{100, 0, 0}, {100, 4, 0}, {250, 0, -12}}));

    fields.SetCount(2);
    EXPECT_EQ(fields.Steps(), (std::vector<BulletStep>{{100, 0, 0}, {100, 4, 0}}));
    EXPECT_EQ(fields.Text(2, Field::Delay), "250");
    fields.SetCount(3);
    EXPECT_EQ(fields.Steps().back(), (BulletStep{250, 0, -12}));

    // The count is held between 1 and 8.
    fields.SetCount(0);
    EXPECT_EQ(fields.count(), 1);
    fields.SetCount(9);
    EXPECT_EQ(fields.count(), 8);
}

TEST(BulletFieldsTest, LoadingAProfileShowsItsBulletsAndLeavesTheOtherColumns)
{
    BulletFields fields;
    fields.SetText(4, Field::Delay, "7");
    const std::vector<BulletStep> bullets{{40, 0, -27}, {0, -50, 0}, {999, 50, -50}};
    RecoilProfile profile;
    profile.bulletCount = 3;
    profile.events = BulletStep::Encode(bullets, 9);
    // Rows past bulletCount keep their text: row 3 keeps its default 100, and row 4 keeps the 7
    // typed before.
    fields.Load(profile);
    EXPECT_EQ(fields.count(), 3);
    EXPECT_EQ(fields.Steps(), bullets);
    EXPECT_EQ(fields.Text(0, Field::Vertical), "-27");
    EXPECT_EQ(fields.Text(3, Field::Delay), "100");
    EXPECT_EQ(fields.Text(4, Field::Delay), "7");

    // A section that could not be read: one bullet of an empty block.
    fields.Load(RecoilProfile{});
    EXPECT_EQ(fields.count(), 1);
    EXPECT_EQ(fields.Text(0, Field::Delay), "0");
    // An empty block decodes as delay 0, horizontal -50 and vertical 0.
    EXPECT_EQ(fields.Text(0, Field::Horizontal), "-50");
    EXPECT_EQ(fields.Text(0, Field::Vertical), "0");
}

class BulletFieldsSaveTest : public ::testing::Test {
protected:
    BulletFieldsSaveTest() { EXPECT_TRUE(library_.WritePresetsIfMissing()); }

    test::TestFolders folders_;
    // folders_ is declared first, so its folder exists when library_ is built from it.
    RecoilLibrary library_{folders_.path("BulletSetting"), &test::TestText};
};

TEST_F(BulletFieldsSaveTest, ASaveWritesTheShownBulletsWithTheSectionsPressCode)
{
    struct Case {
        const char* what;
        int section;
        bool isNew;
        std::uint8_t pressCode;
    };
    // Sections 2 and 7 are presets and keep their own press codes; the new sections press 0x01.
    const Case cases[] = {
        {"a new profile after the presets", 8, true, 0x01},
        {"a profile at section 9", 9, true, 0x01},
        {"the preset at section 2", 2, false, 0x04},
        {"the preset at section 7", 7, false, 0x09},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletFields fields;
        fields.SetCount(3);
        fields.SetText(0, Field::Horizontal, "-3");
        fields.SetText(1, Field::Vertical, "-20");
        fields.SetText(2, Field::Delay, "30");
        // Back to two bullets: the third column's values are not saved.
        fields.SetCount(2);
        // The arguments are library, section, whether the section is new, name and repeat type.
        ASSERT_TRUE(fields.Save(library_, c.section, c.isNew, "Spray", 2));
        const RecoilProfile saved = library_.ReadRecoil(c.section);
        EXPECT_EQ(saved.name, "Spray");
        EXPECT_EQ(saved.bulletCount, 2);
        EXPECT_EQ(saved.repeatType, 2);
        // Two bullets with the untouched delay of 100; the third column's 30 is left out.
        EXPECT_EQ(saved.events, BulletStep::Encode(std::vector<BulletStep>{{100, -3, 0}, {100, 0, -20}}, c.section));
        // Events 0 and 5 are the presses of the first and second bullets, since each bullet takes
        // five events.
        EXPECT_EQ(saved.events.events[0].code, c.pressCode);
        EXPECT_EQ(saved.events.events[5].code, c.pressCode);
        EXPECT_EQ(IniFile(library_.path()).GetInt("BulletProfile" + QString::number(c.section), "BulletNum", 0), 2);
    }
    library_.LoadAll();
    // Ten sections: eight presets, 0 to 7, plus the new 8 and 9. The preset at section 2 was
    // renamed in place.
    EXPECT_EQ(library_.count(), 10) << "the new sections are listed after the presets, the presets kept their places";
    EXPECT_EQ(library_.sectionNumberAt(9), 9);
    EXPECT_EQ(library_.nameAt(2), "Spray");
}

} // namespace
} // namespace zq
