/*
 * Feeds MacroRecorder timed hook reports and checks the events it appends to a MacroGroups
 * sequence. The tests cover which reports are taken, the delays each DelayMode puts between them,
 * where a recording ends as full, what survives a new Start, and how Modify rewrites a selected
 * group. Each test calls Start before the first Record and gives Record the time of each report in
 * milliseconds, from which the recorder derives delays. In the expected events a value of 1 is a
 * press and 0 a release, and code 0xFF is a delay whose value is its length in milliseconds.
 */
#include "macro/MacroRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

using Mode = MacroRecorder::DelayMode;
using Outcome = MacroRecorder::Outcome;

constexpr qint64 kVkA = 0x41;        // key code 0x14
constexpr qint64 kVkZ = 0x5A;        // key code 0x16
constexpr qint64 kVkLShift = 0xA0;   // key code 0x83
constexpr qint64 kVkUnlisted = 0x07; // no key code
// The lParam of a key report: 0 for a press, the 0x80 bit for a release.
constexpr qint64 kPress = 0;
constexpr qint64 kRelease = 0x80;

// One hook report as the tests feed it: wParam names the key or button, lParam carries the press
// or release flag, and atMs is the time handed to Record.
struct Report {
    qint64 wParam;
    qint64 lParam;
    qint64 atMs;
};

// Records the reports from an empty sequence and returns the events as (code, value) pairs.
std::vector<std::pair<int, int>> Recorded(const std::vector<Report>& reports, Mode mode, int fixedDelayMs = 50)
{
    MacroRecorder recorder;
    recorder.Start();
    MacroGroups events;
    // Outcomes are not checked here; an ignored report simply adds nothing to events.
    for (const Report& r : reports)
        recorder.Record(events, r.wParam, r.lParam, mode, fixedDelayMs, r.atMs);
    std::vector<std::pair<int, int>> out;
    // Only the first Count entries of the event array belong to the sequence, so the loop stops
    // there rather than at the array's size.
    for (int i = 0; i < events.Count(); ++i)
        out.emplace_back(events.Events().events[i].code, events.Events().events[i].value);
    return out;
}

using Events = std::vector<std::pair<int, int>>;

TEST(MacroRecorderTest, OneKeyOrButtonAtATimeWithTheDelaysOfTheMode)
{
    struct Case {
        const char* what;
        std::vector<Report> reports;
        Mode mode;
        int fixedDelayMs;
        Events events;
    };
    // Worked example for the first case: A pressed at 1000 and released at 1120 gives a delay of
    // 120, then 180 up to Z's press at 1300, then 5 up to its release; no delay comes before the
    // first event.
    const Case cases[] = {
        {"A then Z with the real delays",
         {{kVkA, kPress, 1000}, {kVkA, kRelease, 1120}, {kVkZ, kPress, 1300}, {kVkZ, kRelease, 1305}},
         Mode::Recorded,
         0,
         {{0x14, 1}, {0xFF, 120}, {0x14, 0}, {0xFF, 180}, {0x16, 1}, {0xFF, 5}, {0x16, 0}}},
        {"a key held down repeats its press: taken once",
         {{kVkA, kPress, 0}, {kVkA, kPress, 30}, {kVkA, kPress, 60}, {kVkA, kRelease, 90}},
         Mode::None,
         0,
         {{0x14, 1}, {0x14, 0}}},
        {"A pressed while Shift is held: only Shift",
         {{kVkLShift, kPress, 0}, {kVkA, kPress, 10}, {kVkA, kRelease, 20}, {kVkLShift, kRelease, 30}},
         Mode::None,
         0,
         {{0x83, 1}, {0x83, 0}}},
        {"a release first, or of another button, is not taken",
         {{0x202, 0, 0}, {0x204, 0, 10}, {0x202, 0, 20}, {0x205, 0, 30}},
         Mode::None,
         0,
         {{0x02, 1}, {0x02, 0}}},
        {"a second button while one is held is not taken",
         {{0x201, 0, 0}, {0x207, 0, 10}, {0x202, 0, 20}, {0x207, 0, 30}, {0x208, 0, 40}},
         Mode::None,
         0,
         {{0x01, 1}, {0x01, 0}, {0x04, 1}, {0x04, 0}}},
        {"the extra buttons: 1 is back, anything else forward",
         {{0x20B, 1, 0}, {0x20C, 1, 10}, {0x20B, 2, 20}, {0x20C, 2, 30}},
         Mode::None,
         0,
         {{0x08, 1}, {0x08, 0}, {0x10, 1}, {0x10, 0}}},
        {"a key after a button is let go",
         {{0x201, 0, 0}, {0x202, 0, 10}, {kVkA, kPress, 20}, {kVkA, kRelease, 30}},
         Mode::None,
         0,
         {{0x01, 1}, {0x01, 0}, {0x14, 1}, {0x14, 0}}},
        {"a key without a code is not taken and does not count as held",
         {{kVkUnlisted, kPress, 0}, {kVkA, kPress, 10}, {kVkA, kRelease, 20}},
         Mode::None,
         0,
         {{0x14, 1}, {0x14, 0}}},
        {"a pause of 20 s is held to 12750",
         {{kVkA, kPress, 1000}, {kVkA, kRelease, 21000}},
         Mode::Recorded,
         0,
         {{0x14, 1}, {0xFF, 12750}, {0x14, 0}}},
        {"a fixed delay of 0 records 1",
         {{kVkA, kPress, 0}, {kVkA, kRelease, 500}},
         Mode::Fixed,
         0,
         {{0x14, 1}, {0xFF, 1}, {0x14, 0}}},
        {"a fixed delay above the limit records 12750",
         {{kVkA, kPress, 0}, {kVkA, kRelease, 500}},
         Mode::Fixed,
         99999,
         {{0x14, 1}, {0xFF, 12750}, {0x14, 0}}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, since all cases share one EXPECT.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Recorded(c.reports, c.mode, c.fixedDelayMs), c.events);
    }
}

TEST(MacroRecorderTest, ARecordingWithDelaysStopsAtNinetyOneEventsAndOneWithoutAtNinetyTwo)
{
    for (const Mode mode : {Mode::Recorded, Mode::Fixed, Mode::None}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MacroRecorder recorder;
        recorder.Start();
        MacroGroups events;
        Outcome last = Outcome::Recorded;
        qint64 now = 1;
        int reports = 0;
        // The cap of 200 reports ends the loop if Full never comes, so the EXPECT below fails
        // instead of the test hanging.
        while (last == Outcome::Recorded && reports < 200) {
            // Reports alternate press and release of A, each 10 ms after the last.
            last = recorder.Record(events, kVkA, reports % 2 == 0 ? kPress : kRelease, mode, 50, now += 10);
            ++reports;
        }
        EXPECT_EQ(last, Outcome::Full);
        // With delays, each action after the first adds a delay and an event, so counts run 1, 3,
        // 5 and the stop lands on 91; without delays they run 1, 2, 3 up to 92.
        EXPECT_EQ(events.Count(), mode == Mode::None ? 92 : 91);
        // Full again for the next report too; nothing is added.
        EXPECT_EQ(recorder.Record(events, kVkZ, kPress, mode, 50, now + 10), Outcome::Full);
        EXPECT_EQ(events.Count(), mode == Mode::None ? 92 : 91);
    }
}

TEST(MacroRecorderTest, TheLastReportTakenOutlivesARecordingButItsTimeDoesNot)
{
    MacroRecorder recorder;
    MacroGroups events;
    recorder.Start();
    ASSERT_EQ(recorder.Record(events, kVkA, kPress, Mode::Recorded, 0, 5000), Outcome::Recorded);
    // A new recording of the same editor: the held A still blocks another key, and the first delay starts afresh.
    events.Clear();
    // Clearing the events and calling Start resets the sequence and its timing, yet the recorder
    // still holds A as pressed.
    recorder.Start();
    EXPECT_EQ(recorder.Record(events, kVkZ, kPress, Mode::Recorded, 0, 9000), Outcome::Ignored);
    EXPECT_EQ(recorder.Record(events, kVkA, kRelease, Mode::Recorded, 0, 9000), Outcome::Recorded);
    EXPECT_EQ(recorder.Record(events, kVkZ, kPress, Mode::Recorded, 0, 9400), Outcome::Recorded);
    ASSERT_EQ(events.Count(), 3);
    // 400 is 9400 minus 9000: the delay runs from A's release in this recording, not from its
    // press at 5000.
    EXPECT_EQ(events.Events().events[1].value, 400);
}

TEST(MacroRecorderTest, AModifyRecordingReplacesTheKeyOfTheSelectedGroupButNotOnADelay)
{
    MacroRecorder recorder;
    MacroGroups events;
    recorder.Start();
    for (const Report& r :
         {Report{kVkA, kPress, 0}, Report{kVkA, kRelease, 100}, Report{kVkZ, kPress, 200}, Report{kVkZ, kRelease, 300}})
        recorder.Record(events, r.wParam, r.lParam, Mode::Recorded, 0, r.atMs);
    // Seven events: A press, delay, A release, delay, Z press, delay, Z release; rows 0 to 2 and 4
    // to 6 are the two key groups.
    ASSERT_EQ(events.Count(), 7);

    EXPECT_FALSE(recorder.Modify(events, 3, 0x201, 0)) << "a delay row";
    // Row 2 lies in A's group, so both its press at row 0 and its release at row 2 take the new
    // code, each keeping its own value.
    EXPECT_TRUE(recorder.Modify(events, 2, 0x201, 0));
    EXPECT_EQ(events.Events().events[0].code, 0x01);
    EXPECT_EQ(events.Events().events[2].code, 0x01);
    EXPECT_EQ(events.Events().events[2].value, 0);
    EXPECT_FALSE(recorder.Modify(events, 4, kVkUnlisted, kPress)) << "a key without a code";
    EXPECT_EQ(events.Events().events[4].code, 0x16);
    EXPECT_EQ(events.Count(), 7);
}

} // namespace
} // namespace zq
