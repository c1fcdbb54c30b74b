/*
 * Checks the text profile report on values that validation passes or only a hand-edited file
 * holds, plus the current-DPI lookup. Each parameterised case edits a default ProfileRecord
 * through a lambda, and the test requires the Describe output to contain the expected text. The
 * newlines around most expected texts pin them to whole lines and to what precedes or follows
 * them.
 */
#include "session/ProfileReport.h"
#include "macro/EventCode.h"
#include "recoil/BulletStep.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq {
namespace {

// Values the tool's validation lets through, or that only a hand-edited file holds, must still read sensibly.
struct ReportCase {
    const char* name;
    std::function<void(ProfileRecord&)> edit;
    // Matched as a substring of the whole report, not against a single line.
    const char* expectedLine;
};

// Lets gtest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileReportEdgeTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ProfileReportEdgeTest, DescribesTheValue)
{
    ProfileRecord profile;
    GetParam().edit(profile);
    const QString text = ProfileReport::Describe(profile);
    // The full report is printed on failure so the surrounding lines can be seen.
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().expectedLine))) << text.toStdString();
}

// The report numbers buttons from 1, so "button-3" is element 2 of the array.
ButtonAssignment& Button3(ProfileRecord& p)
{
    return p.ButtonAssigned[2];
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileReportEdgeTest,
    ::testing::Values(
        // Validation accepts a fifth stage that does not exist.
        ReportCase{"StageFour", [](ProfileRecord& p) { p.DPI_Cur = 4; }, "\ndpi-current: 4 (no such stage)\n"},
        ReportCase{"CurrentStageOff", [](ProfileRecord& p) { p.DPI_Cur = 1, p.DPI_Value[1] = 0; },
                   "\ndpi-current: 1 (off)\n"},
        ReportCase{"NameWithLineBreak", [](ProfileRecord& p) { p.Profil_Name = QStringLiteral("a\nb"); },
                   "name: a b\ndpi-stage-0"},
        ReportCase{"InvalidCode", [](ProfileRecord& p) { Button3(p).functionCode = 0x55; },
                   "\nbutton-3: 0x55 unknown\nbutton-4"},
        ReportCase{"EventsOfOtherFunctionsAreNotListed",
                   [](ProfileRecord& p) {
                       // The button keeps its default function, which the expected line shows as
                       // 0xA2 middle-click; the event stored under it must not appear in the
                       // report.
                       Button3(p).events.events[0] = {0x14, 0, 1};
                   },
                   "\nbutton-3: 0xA2 middle-click\nbutton-4"},
        ReportCase{"MacroWithoutLibraryEntryOrEvents",
                   [](ProfileRecord& p) {
                       Button3(p).functionCode = FunctionCode::Macro;
                       Button3(p).libraryIndex = -1;
                   },
                   "\nbutton-3: 0xA6 macro, library none, repeat type 0 count 0, 0 events\nbutton-4"},
        // "~" records as 0x10, which always plays as the forward button.
        ReportCase{"ForwardNotTilde",
                   [](ProfileRecord& p) {
                       Button3(p).functionCode = FunctionCode::Macro;
                       Button3(p).events.events[0] = {EventCode::ForwardButton, 0, 0};
                   },
                   "\n  Forward release\nbutton-4"},
        ReportCase{"RecoilWithMoreMovesThanBullets",
                   [](ProfileRecord& p) {
                       Button3(p).functionCode = FunctionCode::Recoil;
                       // Eight identical steps, each with a delay of 10 ms, horizontal -1 and
                       // vertical -2.
                       const std::vector<BulletStep> steps(8, BulletStep{10, -1, -2});
                       Button3(p).events = BulletStep::Encode(steps, 9);
                       // An extra Move event is written into the encoded events after Encode; the
                       // report must still count 8 bullets.
                       Button3(p).events.events[45] = {EventCode::Move, 0, 0};
                   },
                   ", 8 bullets\n  bullet 1: delay 10 ms, horizontal -1, vertical -2\n"}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST(ProfileReportTest, CurrentDpiIsZeroWhenTheStageIsOffOrMissing)
{
    ProfileRecord profile;
    profile.DPI_Value = {4, 0, 1, 2};
    // DPI_Cur picks a stage whose DPI_Value is a label index: stage 0 holds 4, giving 6400, and
    // stage 3 holds 2, giving 1600. Stage 1 holds 0, which reads as off, and stages 4 and -1 do
    // not exist; all three give 0.
    const std::pair<int, int> cases[] = {{0, 6400}, {1, 0}, {2, 800}, {3, 1600}, {4, 0}, {-1, 0}};
    for (const auto& [stage, dpi] : cases) {
        profile.DPI_Cur = stage;
        EXPECT_EQ(ProfileReport::CurrentDpi(profile), dpi) << "stage " << stage;
    }
}

} // namespace
} // namespace zq
