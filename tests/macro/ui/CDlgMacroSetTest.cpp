/*
 * Drives the macro editor dialog as a user would. Its buttons are clicked, hook reports are sent
 * to its window as messages or real key events are pushed through the window system, and a manual
 * clock stands in for time, so delays and the record button's blinking come out as exact numbers.
 * Each test opens a fresh editor over a live configuration whose macro library sits in a private
 * folder. The fixture answers any warning dialog as soon as it shows and keeps its message number.
 * Tests then compare the editor's events, its list rows, the enabled state of controls, the
 * warnings seen and, for saving, what the library reads back.
 */
#include "macro/ui/CDlgMacroSet.h"

#include "core/CompanionProtocol.h"
#include "macro/EventCode.h"
#include "macro/HookReport.h"
#include "macro/MacroLibrary.h"
#include "macro/ui/CListBoxMacro.h"
#include "macro/ui/CRename.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/HookAbi.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "tests/macro/LibraryTestSupport.h"
#include "tests/support/DisplayLimits.h"
#include "tests/support/LiveConfigurationSeam.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFolders.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zq {
namespace {

using Editor = CDlgMacroSet;
// Virtual keys as the hook reports them.
constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;
constexpr int kVkLeftShift = 0xA0;
// The codes the editor stores for A, B and left Shift; events are compared by these codes, not by
// virtual key.
constexpr std::uint8_t kCodeA = 0x14;
constexpr std::uint8_t kCodeB = 0x2F;
constexpr std::uint8_t kCodeLeftShift = 0x83;

// Built the same way as the editor's own events so that whole sequences compare with EXPECT_EQ; a
// press ends in 1 and a release in 0.
MacroEvent Press(std::uint8_t code)
{
    return {code, 0, 1};
}
MacroEvent Release(std::uint8_t code)
{
    return {code, 0, 0};
}
MacroEvent Delay(int ms)
{
    // Uses EventCode's own encoding, so the expected delays match the editor's exactly.
    return EventCode::DelayEvent(ms);
}

std::vector<MacroEvent> Leading(const MacroGroups& events)
{
    // Copies only the first Count events; entries past it are not part of the sequence.
    return {events.Events().events.begin(), events.Events().events.begin() + events.Count()};
}

// An editor on a library in a private folder, with the shipped English skin and a clock moved by hand; warnings are
// answered at once and listed.
class CDlgMacroSetTest : public ::testing::Test {
protected:
    CDlgMacroSetTest()
    {
        // The program folder must be set before the skin is built, since the skin file is looked
        // up under it.
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        skin_ = SkinFile(SkinFileForLanguage(1));
    }
    ~CDlgMacroSetTest() override
    {
        // The editor is destroyed first, while the program folder is still set, and only then is
        // the folder cleared.
        editor_.reset();
        platform::setProgramFolderForTesting(QString());
    }

    // Opens the editor on list position (-1: a new macro); hookPath as the editor takes it.
    Editor& Open(int position = -1, const QString& hookPath = QString())
    {
        // Replacing editor_ destroys the previous editor together with its timer, so a test may
        // call Open more than once.
        editor_ = std::make_unique<Editor>(live_, skin_, nullptr, hookPath);
        editor_->Prepare(position);
        editor_->show();
        // The timer is owned by the editor and dies with it. At interval 0 it fires on each pass
        // of the event loop, closes every visible warning with done(0) and notes its number, so no
        // modal warning blocks a test.
        auto* watcher = new QTimer(editor_.get());
        watcher->setInterval(0);
        QObject::connect(watcher, &QTimer::timeout, editor_.get(), [this] {
            for (CWarnDlg* warning : editor_->findChildren<CWarnDlg*>()) {
                if (warning->isVisible()) {
                    warnings_.push_back(warning->MessageNumber());
                    warning->done(0);
                }
            }
        });
        watcher->start();
        return *editor_;
    }

    static void Settle()
    {
        // Three passes let work posted by earlier events run before the test checks, such as a
        // warning and the watcher's answer to it.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void Click(int key)
    {
        // A failed ASSERT here returns only from Click and the test goes on, so the key in the
        // message shows which button was disabled.
        CPngListBtn* button = editor_->Button(key);
        ASSERT_TRUE(button->isEnabled()) << key;
        button->Click();
    }
    qint64 Report(qint64 wParam, qint64 lParam)
    {
        // The return is the editor's answer: the tests expect 0 for a report it drops and 1 for a
        // mouse report it records.
        return platform::sendMessage(editor_->handle(), hook::kMsgHookReport, wParam, lParam);
    }
    // A key pressed, held for holdMs and released, then waitMs before whatever comes next.
    void Tap(int virtualKey, int holdMs = 80, int waitMs = 200)
    {
        // With the default times, a tap records as a delay of 80 between press and release and
        // leaves 200 ms before the next report.
        Report(virtualKey, 0);
        clock_.advance(holdMs);
        Report(virtualKey, HookReport::kKeyReleaseFlag);
        clock_.advance(waitMs);
    }
    // Records the keys (each with the editor's default times) in a new recording and stops it.
    void Record(std::initializer_list<int> keys)
    {
        // The second click stops the recording, so the last tap's 200 ms wait never becomes a
        // delay and sequences end on a release.
        Click(Editor::kRecord);
        for (const int key : keys)
            Tap(key);
        Click(Editor::kRecord);
    }

    // Member order matters: live_ is built from folders_.root() and library_ binds to live_, so
    // each is declared after what it uses.
    test::TestFolders folders_;
    SkinFile skin_;
    platform::ManualClock clock_;
    // The editor works on the live configuration; the tests prepare and read its library directly.
    LiveConfiguration live_{DataFiles::InFolder(folders_.root()), test::TestText};
    MacroLibrary& library_ = LiveConfigurationSeam::Macros(live_);
    // Declared after live_, so it is also destroyed before the configuration it works on.
    std::unique_ptr<Editor> editor_;
    // Message numbers of the warnings the watcher answered, in order.
    std::vector<int> warnings_;
};

TEST_F(CDlgMacroSetTest, RecordingTwoKeysGivesTheirEventsWithTheDelaysOfEachMode)
{
    struct Case {
        int modeKey;
        // An empty string leaves the fixed-delay field as it is.
        const char* fixedDelay;
        std::vector<MacroEvent> expected;
    };
    // With real delays, Tap's 80 ms hold and 200 ms wait appear as they are; with a fixed delay
    // every gap becomes that value and 0 becomes 1; without delays only the four key events
    // remain.
    const Case cases[] = {
        {Editor::kRealDelays,
         "",
         {Press(kCodeA), Delay(80), Release(kCodeA), Delay(200), Press(kCodeB), Delay(80), Release(kCodeB)}},
        {Editor::kRealDelays + 1,
         "35",
         {Press(kCodeA), Delay(35), Release(kCodeA), Delay(35), Press(kCodeB), Delay(35), Release(kCodeB)}},
        {Editor::kRealDelays + 1,
         "0",
         {Press(kCodeA), Delay(1), Release(kCodeA), Delay(1), Press(kCodeB), Delay(1), Release(kCodeB)}},
        {Editor::kRealDelays + 2, "", {Press(kCodeA), Release(kCodeA), Press(kCodeB), Release(kCodeB)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeKey);
        Editor& editor = Open();
        Click(c.modeKey);
        // The fixed-delay field shows only in the fixed mode, kRealDelays + 1.
        EXPECT_EQ(editor.FixedDelayField()->isVisible(), c.modeKey == Editor::kRealDelays + 1);
        if (*c.fixedDelay)
            editor.FixedDelayField()->setText(QString::fromLatin1(c.fixedDelay));
        Record({kVkA, kVkB});
        EXPECT_EQ(Leading(editor.Events()), c.expected);
        // One row per event, with the icon kind of each.
        ASSERT_EQ(editor.List()->count(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(editor.List()->TextAt(0), "A");
        EXPECT_EQ(editor.List()->KindAt(0), EventRowKind::Press);
        // Seven events means delays are present, so row 1 is a delay row rather than A's release.
        const bool delays = c.expected.size() == 7;
        EXPECT_EQ(editor.List()->KindAt(1), delays ? EventRowKind::Delay : EventRowKind::Release);
        if (delays) {
            EXPECT_EQ(editor.List()->TextAt(1), QStringLiteral("Delay %1 ms").arg(c.expected[1].value));
        }
    }
}

TEST_F(CDlgMacroSetTest, OnlyOneKeyAtATimeAutoRepeatIsDroppedAndALongPauseIsHeldTo12750)
{
    Editor& editor = Open();
    Click(Editor::kRecord);
    // Shift held while A is pressed and released: only Shift counts; its auto-repeat neither.
    Report(kVkLeftShift, 0);
    clock_.advance(30);
    Report(kVkLeftShift, 0);
    Report(kVkA, 0);
    Report(kVkA, HookReport::kKeyReleaseFlag);
    // Shift is released 20030 ms after its first press, beyond the limit, so the delay stored is
    // EventCode::kMaxDelay.
    clock_.advance(20000);
    Report(kVkLeftShift, HookReport::kKeyReleaseFlag);
    Click(Editor::kRecord);
    EXPECT_EQ(Leading(editor.Events()),
              (std::vector<MacroEvent>{Press(kCodeLeftShift), Delay(EventCode::kMaxDelay), Release(kCodeLeftShift)}));
}

// A key held down repeats the way X11 repeats it, a release and a press each time, both marked as repeats; longer than
// the macro has room for, so every repeat taken would fill it.
TEST_F(CDlgMacroSetTest, AHeldKeyRecordsOnePressAndOneReleaseHoweverOftenItRepeats)
{
    // Expected real delay: 660 + 100 × 40 = 4660 ms from the first press to the final release,
    // kept as one delay because every repeat in between is dropped.
    constexpr int kRepeatDelayMs = 660;
    constexpr int kRepeatIntervalMs = 40;
    constexpr int kRepeats = 100;
    struct Case {
        int modeKey;
        std::vector<MacroEvent> expected;
    };
    const Case cases[] = {
        {Editor::kRealDelays, {Press(kCodeA), Delay(kRepeatDelayMs + kRepeats * kRepeatIntervalMs), Release(kCodeA)}},
        {Editor::kRealDelays + 2, {Press(kCodeA), Release(kCodeA)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeKey);
        Editor& editor = Open();
        // This test needs the capture library and an exposed window, since its keys come through
        // the window system rather than as hook messages.
        ASSERT_TRUE(editor.CaptureProblem().isEmpty()) << editor.CaptureProblem().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        Click(c.modeKey);
        Click(Editor::kRecord);
        // Through the window system, as typed keys arrive.
        QWindow* window = editor.windowHandle();
        const auto key = [window](bool press, bool repeat) {
            QTest::simulateEvent(window, press, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), repeat);
        };
        key(true, false);
        clock_.advance(kRepeatDelayMs);
        for (int i = 0; i < kRepeats; ++i) {
            key(false, true);
            key(true, true);
            clock_.advance(kRepeatIntervalMs);
        }
        // Still recording after 200 repeat events shows none were taken; taken repeats would have
        // filled the macro and stopped it.
        EXPECT_TRUE(editor.Recording());
        key(false, false);
        Click(Editor::kRecord);
        EXPECT_EQ(Leading(editor.Events()), c.expected);
        // No warnings at all, so in particular not the one for a full macro.
        EXPECT_EQ(warnings_, std::vector<int>{});
    }
}

TEST_F(CDlgMacroSetTest, TheClickThatStopsARecordingIsNotRecordedButOtherClicksAre)
{
    if (!test::PointerCanBeMoved())
        GTEST_SKIP() << test::kPointerCannotBeMoved;
    Editor& editor = Open();
    Click(Editor::kRecord);
    // A point in the editor away from the record button; a left down and up there are recorded.
    QCursor::setPos(editor.mapToGlobal(QPoint(5, 300)));
    EXPECT_EQ(Report(HookReport::kLeftDown, 0), 1);
    EXPECT_EQ(Report(HookReport::kLeftUp, 0), 1);
    CPngListBtn* record = editor.Button(Editor::kRecord);
    QCursor::setPos(record->mapToGlobal(record->rect().center()));
    // A left down over the record button is answered 0: it is the click that stops the recording
    // and is not recorded.
    EXPECT_EQ(Report(HookReport::kLeftDown, 0), 0);
    Click(Editor::kRecord);
    // No time passed between the down and the up, yet the stored delay is 1, not 0.
    EXPECT_EQ(Leading(editor.Events()),
              (std::vector<MacroEvent>{Press(EventCode::LeftButton), Delay(1), Release(EventCode::LeftButton)}));
    // Reports while not recording are dropped.
    EXPECT_EQ(Report(kVkA, 0), 0);
    EXPECT_EQ(editor.Events().Count(), 3);
}

TEST_F(CDlgMacroSetTest, ARecordingStopsWithWarning14WhereTheMacroIsFull)
{
    struct Case {
        int modeKey;
        int events; // where the recording stops
    };
    // With delays an action adds two events, so a recording with delays stops at 91; without at 92.
    for (const Case c : {Case{Editor::kRealDelays, 91}, Case{Editor::kRealDelays + 2, 92}}) {
        SCOPED_TRACE(c.modeKey);
        warnings_.clear();
        Editor& editor = Open();
        Click(c.modeKey);
        Click(Editor::kRecord);
        // At most 60 taps, which is 120 actions and more than either limit needs; the loop ends as
        // soon as the editor stops recording by itself.
        for (int i = 0; i < 60 && editor.Recording(); ++i)
            Tap(i % 2 ? kVkA : kVkB);
        // Lets the full warning show and the watcher answer it before the checks.
        Settle();
        EXPECT_FALSE(editor.Recording());
        EXPECT_EQ(warnings_, std::vector<int>{kWarnMacroFull});
        EXPECT_EQ(editor.Events().Count(), c.events);
        EXPECT_EQ(editor.List()->count(), c.events);
        // The record button is back to its idle look and stops blinking.
        EXPECT_EQ(editor.Button(Editor::kRecord)->Caption(), "Record");
        EXPECT_TRUE(editor.Button(Editor::kSave)->isEnabled());
    }
}

TEST_F(CDlgMacroSetTest, TheRecordButtonBlinksOnlyWhileRecordingAndOtherControlsWait)
{
    Editor& editor = Open();
    CPngListBtn* record = editor.Button(Editor::kRecord);
    Click(Editor::kRecord);
    EXPECT_EQ(record->Caption(), "Stop");
    EXPECT_TRUE(record->IsChecked());
    // These controls wait while recording: kSave, kClose, kModify and kOnce + 3.
    for (const int key : {int(Editor::kSave), int(Editor::kClose), int(Editor::kModify), int(Editor::kOnce) + 3})
        EXPECT_FALSE(editor.Button(key)->isEnabled()) << key;
    EXPECT_FALSE(editor.NameField()->isEnabled());
    std::vector<bool> looks;
    // The button is sampled after each blink interval of the manual clock; the looks alternate,
    // starting checked.
    for (int i = 0; i < 4; ++i) {
        clock_.advance(Editor::kBlinkIntervalMs);
        looks.push_back(record->IsChecked());
    }
    EXPECT_EQ(looks, (std::vector<bool>{true, false, true, false}));
    Click(Editor::kRecord);
    EXPECT_FALSE(record->IsChecked());
    EXPECT_EQ(record->Caption(), "Record");
    // Three more intervals after stopping leave the button unchecked, showing the blinking has
    // stopped.
    clock_.advance(3 * Editor::kBlinkIntervalMs);
    EXPECT_FALSE(record->IsChecked());
    EXPECT_TRUE(editor.Button(Editor::kClose)->isEnabled());
}

TEST_F(CDlgMacroSetTest, ADelayEditedInPlaceIsHeldToTheDevicesRangeAndOnlyEscapeDropsIt)
{
    enum class End { Return, ClickOnTheEditor, Command, Escape };
    struct Case {
        const char* typed;
        End end;
        int stored;
    };
    // Out-of-range and non-numeric text is held to 1 to 12750, and "ms" stores 1. A click
    // elsewhere or a command commits the typed value; only Escape keeps the recorded 80.
    const Case cases[] = {
        {"0", End::Return, 1},    {"20000", End::Return, 12750},       {"250", End::Return, 250},
        {"ms", End::Return, 1},   {"300", End::ClickOnTheEditor, 300}, {"400", End::Command, 400},
        {"500", End::Escape, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A pop-up holds the pointer only where the display has a seat to hold it with.
        if (c.end == End::ClickOnTheEditor && !test::DisplayHasASeat())
            continue;
        Editor& editor = Open();
        Record({kVkA});
        // Row 1 is the delay between A's press and release, 80 ms from Tap.
        editor.List()->SelectRow(1);
        Click(Editor::kModify);
        CRename* popup = editor.DelayEditor();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsActive());
        // A pop-up of the editor's window, which the window system keeps over the row and gives the keyboard to.
        ASSERT_NE(popup->windowHandle(), nullptr);
        EXPECT_EQ(popup->windowHandle()->transientParent(), editor.windowHandle());
        EXPECT_EQ(popup->Edit()->text(), "80");
        popup->Edit()->setText(QString::fromLatin1(c.typed));
        switch (c.end) {
        case End::Return:
            QTest::keyClick(popup->Edit(), Qt::Key_Return);
            break;
        case End::Escape:
            QTest::keyClick(popup->Edit(), Qt::Key_Escape);
            break;
        case End::ClickOnTheEditor:
            // Through the window, as the display delivers it: the open pop-up sees it first.
            QTest::mouseClick(editor.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 620));
            break;
        case End::Command:
            // kOnce + 2 stands for any command click that ends the edit.
            Click(Editor::kOnce + 2);
            break;
        }
        Settle();
        // Every ending but Escape destroys the pop-up; after Escape it may remain, but only
        // hidden.
        if (c.end != End::Escape) {
            EXPECT_EQ(editor.DelayEditor(), nullptr);
        } else if (editor.DelayEditor()) {
            EXPECT_FALSE(editor.DelayEditor()->isVisible()) << "an empty pop-up would swallow the next click";
        }
        EXPECT_EQ(editor.Events().Events().events[1], Delay(c.stored));
        EXPECT_EQ(editor.List()->TextAt(1), QStringLiteral("Delay %1 ms").arg(c.stored));
    }
}

// On X11 a click on another row selects that row and then ends the edit; the value is still the one of the row the
// edit was opened on.
TEST_F(CDlgMacroSetTest, ADelayEditedInPlaceGoesToTheRowItWasOpenedOnWhicheverRowTheEndingClickPicks)
{
    const struct Case {
        const char* what;
        int clickedRow;
    } cases[] = {{"another delay", 3}, {"a key", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor& editor = Open();
        Record({kVkA, kVkB});
        editor.List()->SelectRow(1);
        Click(Editor::kModify);
        CRename* popup = editor.DelayEditor();
        ASSERT_NE(popup, nullptr);
        popup->Edit()->setText(QStringLiteral("999"));
        // As the click does where it reaches the list through the pop-up: it selects its row, then takes the
        // keyboard from the edit, which commits.
        editor.List()->SelectRow(c.clickedRow);
        // Committed after the selection moved; the value must still go to row 1, where the edit
        // was opened.
        popup->Commit();
        Settle();
        EXPECT_EQ(editor.DelayEditor(), nullptr);
        EXPECT_EQ(Leading(editor.Events()),
                  (std::vector<MacroEvent>{Press(kCodeA), Delay(999), Release(kCodeA), Delay(200), Press(kCodeB),
                                           Delay(80), Release(kCodeB)}));
        EXPECT_EQ(editor.List()->TextAt(1), QStringLiteral("Delay 999 ms"));
        // The clicked row keeps the selection even though the edit landed on row 1.
        EXPECT_EQ(editor.List()->SelectedRow(), c.clickedRow);
    }
}

TEST_F(CDlgMacroSetTest, GroupButtonsMoveAndDeleteTheSelectedActionAndKeepItSelected)
{
    Editor& editor = Open();
    Record({kVkA, kVkB});
    editor.List()->SelectRow(6); // B's release, the last group without a trailing delay
    Click(Editor::kUp);
    // B's group comes first and now carries a delay of 50 before A; A's group keeps its delay of
    // 200, now at the end, giving 8 events.
    EXPECT_EQ(Leading(editor.Events()),
              (std::vector<MacroEvent>{Press(kCodeB), Delay(80), Release(kCodeB), Delay(50), Press(kCodeA), Delay(80),
                                       Release(kCodeA), Delay(200)}));
    EXPECT_EQ(editor.List()->SelectedRow(), 0);
    EXPECT_EQ(editor.List()->count(), 8);
    Click(Editor::kDown);
    EXPECT_EQ(editor.Events().Events().events[0].code, kCodeA);
    // Down moves B's group back after A's four events, so its first row, 4, stays selected.
    EXPECT_EQ(editor.List()->SelectedRow(), 4);
    // Each delete removes the selected group with its delay, so two deletes empty the sequence.
    Click(Editor::kDelete);
    Click(Editor::kDelete);
    EXPECT_EQ(editor.Events().Count(), 0);
    // The placeholder row stands for the empty sequence, and there is nothing to save.
    ASSERT_EQ(editor.List()->count(), 1);
    EXPECT_EQ(editor.List()->KindAt(0), EventRowKind::Placeholder);
    EXPECT_FALSE(editor.List()->isEnabled());
    EXPECT_FALSE(editor.Button(Editor::kSave)->isEnabled());
}

TEST_F(CDlgMacroSetTest, AModifyRecordingReplacesTheKeyOfTheSelectedAction)
{
    Editor& editor = Open();
    Record({kVkA, kVkB});
    editor.List()->SelectRow(2); // A's release
    Click(Editor::kModify);
    EXPECT_TRUE(editor.Recording());
    // The tap during the modify recording supplies the new key; its code replaces A's in both
    // press and release, while the delays and B's group stay as they were.
    Tap(kVkLeftShift);
    Click(Editor::kRecord);
    EXPECT_EQ(Leading(editor.Events()),
              (std::vector<MacroEvent>{Press(kCodeLeftShift), Delay(80), Release(kCodeLeftShift), Delay(200),
                                       Press(kCodeB), Delay(80), Release(kCodeB)}));
    EXPECT_EQ(editor.List()->TextAt(0), "L Shift");
}

TEST_F(CDlgMacroSetTest, SavingWritesTheMacroIntoANewSectionAndAnEditKeepsItsSection)
{
    // Section 0 holds First, so a new editor must pick section 1 and show the default name "Macro
    // 1".
    ASSERT_TRUE(library_.WriteMacro(0, true, "First", 0, 0, test::Events({Press(kCodeA), Release(kCodeA)})));
    library_.LoadAll();
    Editor& editor = Open();
    EXPECT_EQ(editor.Section(), 1);
    EXPECT_EQ(editor.NameField()->text(), "Macro 1");
    EXPECT_FALSE(editor.Button(Editor::kSave)->isEnabled()) << "nothing recorded yet";
    Record({kVkB});
    editor.NameField()->clear();
    EXPECT_FALSE(editor.Button(Editor::kSave)->isEnabled()) << "no name";
    editor.NameField()->setText("Second");
    // kOnce + 1 selects a repeat type that asks for a count; the count field appears, and 7 is
    // saved as repeatTimes with repeatType 1.
    Click(Editor::kOnce + 1);
    EXPECT_TRUE(editor.RepeatCountField()->isVisible());
    editor.RepeatCountField()->setText("7");
    Click(Editor::kSave);
    EXPECT_TRUE(editor.Saved());
    library_.LoadAll();
    ASSERT_EQ(library_.names(), (QStringList{"First", "Second"}));
    const MacroRecord saved = library_.ReadMacro(1);
    EXPECT_EQ(saved.repeatType, 1);
    EXPECT_EQ(saved.repeatTimes, 7);
    // Three events: B's press, its 80 ms delay and its release.
    EXPECT_EQ(saved.eventCount(), 3);

    // Editing it again shows what was saved and writes back into the same section.
    Editor& again = Open(1);
    EXPECT_EQ(again.Section(), 1);
    EXPECT_EQ(again.NameField()->text(), "Second");
    EXPECT_TRUE(again.Button(Editor::kOnce + 1)->IsChecked());
    EXPECT_EQ(again.RepeatCountField()->text(), "7");
    EXPECT_EQ(again.List()->count(), 3);
    // kOnce + 2 switches to repeat type 2, which saves repeatTimes as 0. A library count still at
    // 2 shows the section was overwritten, not added.
    Click(Editor::kOnce + 2);
    Click(Editor::kSave);
    library_.LoadAll();
    EXPECT_EQ(library_.count(), 2);
    EXPECT_EQ(library_.ReadMacro(1).repeatType, 2);
    EXPECT_EQ(library_.ReadMacro(1).repeatTimes, 0);
}

TEST_F(CDlgMacroSetTest, AFailedSaveSaysSoAndKeepsTheEditorOpenWithItsEvents)
{
    Editor& editor = Open();
    Record({kVkA});
    // A folder where the library file should be: nothing can be written.
    ASSERT_TRUE(QDir().mkpath(library_.path()));
    Click(Editor::kSave);
    Settle();
    EXPECT_EQ(warnings_, std::vector<int>{kWarnMacrosNotSaved});
    EXPECT_FALSE(editor.Saved());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Events().Count(), 3);
}

TEST_F(CDlgMacroSetTest, TheFieldsHoldTheirLimitsAndEscapeOrReturnDoNotCloseTheEditor)
{
    Editor& editor = Open();
    Click(Editor::kRealDelays + 1);
    editor.FixedDelayField()->setText("40000");
    // The key release is what makes the field apply its limit: 40000 becomes 12750, and below the
    // repeat count 99 becomes 15.
    QTest::keyRelease(editor.FixedDelayField(), Qt::Key_0);
    EXPECT_EQ(editor.FixedDelayField()->text(), "12750");
    Click(Editor::kOnce + 1);
    editor.RepeatCountField()->setText("99");
    QTest::keyRelease(editor.RepeatCountField(), Qt::Key_9);
    EXPECT_EQ(editor.RepeatCountField()->text(), "15");
    // Neither Escape nor Return sent to the editor closes it.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
        QTest::keyClick(&editor, key);
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(CDlgMacroSetTest, WithoutTheCaptureLibraryRecordingCapturesNothingAndSaysWhy)
{
    // A hook path that does not exist, so the capture library cannot load.
    Editor& editor = Open(-1, folders_.path("missing/KBHook.so"));
    EXPECT_FALSE(editor.CaptureProblem().isEmpty());
    EXPECT_TRUE(editor.CaptureProblem().contains("KBHook.so"));
    // The reason shown is also the record button's tooltip.
    EXPECT_EQ(editor.Button(Editor::kRecord)->toolTip(), editor.CaptureProblem());
    // Everything else works.
    Click(Editor::kRecord);
    EXPECT_TRUE(editor.Recording());
    Click(Editor::kRecord);
    Click(Editor::kOnce + 3);
    // kOnce + 3 still sets repeat type 3 without the capture library.
    EXPECT_EQ(editor.RepeatType(), 3);
    Click(Editor::kClose);
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(CDlgMacroSetTest, WithTheCaptureLibraryKeysTypedOnTheEditorAreRecorded)
{
    Editor& editor = Open();
    ASSERT_TRUE(editor.CaptureProblem().isEmpty()) << editor.CaptureProblem().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    Click(Editor::kRecord);
    // Through the window system, as typed keys arrive.
    QTest::keyPress(editor.windowHandle(), Qt::Key_H);
    clock_.advance(60);
    QTest::keyRelease(editor.windowHandle(), Qt::Key_H);
    clock_.advance(120);
    QTest::keyClick(editor.windowHandle(), Qt::Key_I);
    Click(Editor::kRecord);
    ASSERT_EQ(editor.Events().Count(), 7);
    EXPECT_EQ(editor.List()->TextAt(0), "H");
    EXPECT_EQ(editor.Events().Events().events[1], Delay(60));
    EXPECT_EQ(editor.Events().Events().events[3], Delay(120));
    EXPECT_EQ(editor.List()->TextAt(4), "I");
}

TEST_F(CDlgMacroSetTest, AnEditorAnswersToItsTitleAndACloseRequestCancelsIt)
{
    Editor& editor = Open();
    EXPECT_EQ(editor.windowTitle(), kMacroEditorTitle);
    // A close message sent to the editor's handle hides it without saving.
    platform::sendMessage(editor.handle(), platform::kMsgClose, 0, 0);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(editor.Saved());
}

} // namespace
} // namespace zq
