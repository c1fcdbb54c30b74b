// A macro made the way a user makes one, on the built tool under Xvfb with real key and pointer events: recorded in
// the editor with real delays, a delay changed in place, an action moved up, named and saved, given to button 5
// through the function menu and the selection dialog, applied, and found in the settings file and in the companion's
// state. Screenshots of the editor (idle and recording), both selection dialogs and the library panel with the
// button's mark land in the build tree's screenshots/ folder, in both languages.
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "core/FunctionCatalogue.h"
#include "macro/EventCode.h"
#include "macro/KeyNames.h"
#include "macro/MacroLibrary.h"
#include "tests/e2e/ToolOnXvfb.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/TestFolders.h"

#include <iterator>
#include <vector>

namespace zq {
namespace {

constexpr int kEventRowHeight = 30;
constexpr int kMacroItem = 6;
constexpr int kRecoilItem = 7;

// Row r of the event list of the editor at `editor`, made from skin.
QPoint EventRow(const SkinFile& skin, const QRect& editor, int row)
{
    const QRect list = skin.Item("MACRO_EDIT_POS", "18").rect.toQRect().translated(editor.topLeft());
    return QPoint(list.left() + 120, list.top() + row * kEventRowHeight + kEventRowHeight / 2);
}

// The events of the macro at list position `position` of the library file.
std::vector<MacroEvent> SavedEvents(const DataFiles& files, int position)
{
    MacroLibrary library(files.macros, [](int) { return QStringLiteral("Macro"); });
    library.LoadAll();
    const MacroRecord macro = library.ReadMacro(library.SectionAt(position));
    return {macro.events.events.begin(), macro.events.events.begin() + macro.eventCount()};
}

class MacroEndToEnd : public ToolOnXvfbInLanguage {};

// The macro editor of the tool in English, on a new macro; its window's place in editor_.
class MacroEditorOnXvfb : public ToolOnXvfb {
protected:
    void OpenNewMacro()
    {
        if (tool_.state() == QProcess::NotRunning) {
            ASSERT_NO_FATAL_FAILURE(WriteLanguage(files_));
            ASSERT_NO_FATAL_FAILURE(StartTool());
        }
        Click(On("MAIN", "31"));
        editor_ = WindowTitled(kMacroEditorTitle);
        ASSERT_FALSE(editor_.isNull()) << "the macro editor did not open";
    }
    void Save()
    {
        Click(At(editor_, "MACRO_EDIT_POS", "1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowTitled(kMacroEditorTitle).isNull(); }, 3000))
            << "the editor did not close on save";
    }

    test::TestFolders folders_;
    const DataFiles files_ = DataFiles::ForCurrentUser();
    QRect editor_;
};

TEST_P(MacroEndToEnd, ARecordedMacroReachesButton5TheSettingsFileAndTheCompanion)
{
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    const DataFiles files = DataFiles::ForCurrentUser();
    ASSERT_NO_FATAL_FAILURE(WriteLanguage(files));
    ASSERT_TRUE(test::StartCompanion(hid_, QStringLiteral(ZQ_HID)));
    ASSERT_NO_FATAL_FAILURE(StartTool());

    // New macro: the editor opens over the main window.
    Click(On("MAIN", "31"));
    const QRect editor = WindowTitled(kMacroEditorTitle);
    ASSERT_FALSE(editor.isNull()) << "the macro editor did not open";
    EXPECT_EQ(editor, main_);
    Screenshot("20-macro-editor");

    // "h", "i", a pause, Enter.
    Click(At(editor, "MACRO_EDIT_POS", "3"));
    Key("h");
    Key("i");
    QTest::qWait(400);
    Key("Return");
    Screenshot("21-macro-editor-recording");
    Click(At(editor, "MACRO_EDIT_POS", "3"));
    EXPECT_FALSE(WindowTitled(kMacroEditorTitle).isNull()) << "Return did not close the editor";

    // The pause before Enter becomes 250 ms, typed in place.
    Click(EventRow(skin_, editor, 7));
    Click(At(editor, "MACRO_EDIT_POS", "4"));
    Type("250");
    Key("Return");
    // Enter's press moves up before "i".
    Click(EventRow(skin_, editor, 8));
    Click(At(editor, "MACRO_EDIT_POS", "6"));
    Screenshot("22-macro-editor-edited");

    Click(At(editor, "MACRO_EDIT_POS", "15"));
    Key("ctrl+a");
    Type("Greeting");
    Click(At(editor, "MACRO_EDIT_POS", "1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowTitled(kMacroEditorTitle).isNull(); }, 3000))
        << "the editor did not close on save";

    MacroLibrary library(files.macros, [](int) { return QStringLiteral("Macro"); });
    library.LoadAll();
    ASSERT_EQ(library.names(), QStringList{"Greeting"});
    const MacroRecord macro = library.ReadMacro(library.SectionAt(0));
    std::vector<QString> names;
    for (int i = 0; i < macro.eventCount(); ++i) {
        const MacroEvent& event = macro.events.events[static_cast<std::size_t>(i)];
        names.push_back(event.code == EventCode::Delay ? QStringLiteral("delay") : EventName(event.code));
    }
    EXPECT_EQ(names, (std::vector<QString>{"H", "delay", "H", "delay", "Enter", "delay", "Enter", "delay", "I", "delay",
                                           "I", "delay"}));
    // The real delays as measured, the one typed in place, and the 50 ms the moved last action was given.
    ASSERT_EQ(macro.eventCount(), 12);
    EXPECT_GT(macro.events.events[1].value, 10);
    EXPECT_EQ(macro.events.events[7].value, 50);
    EXPECT_EQ(macro.events.events[11].value, 250);

    // Button 5 plays it.
    PickFunction(4, kMacroItem);
    const QRect selection = WindowTitled(QStringLiteral("Quarvel ZQ4105_SelMacro"));
    ASSERT_FALSE(selection.isNull()) << "the macro selection did not open";
    Screenshot("23-macro-selection");
    Click(At(selection, "MACRO_SEL_POS", "2"));

    // The recoil selection, left with Escape.
    PickFunction(5, kRecoilItem);
    ASSERT_FALSE(WindowTitled(QStringLiteral("Quarvel ZQ4105_SelRecoil")).isNull())
        << "the recoil selection did not open";
    Screenshot("24-recoil-selection");
    Key("Escape");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return WindowTitled(QStringLiteral("Quarvel ZQ4105_SelRecoil")).isNull(); }, 3000));
    Point(On("MAIN", "24"));
    Screenshot("25-library-panel");

    Click(On("MAIN", "5"));
    const QString state = CompanionStateWith("button-5: 0xA6");
    EXPECT_TRUE(state.contains("button-5: 0xA6 macro")) << state.toStdString();
    EXPECT_TRUE(state.contains("12 events\n  H press\n  delay ")) << state.toStdString();
    EXPECT_TRUE(state.contains("  delay 50 ms\n  I press\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("  I release\n  delay 250 ms\n")) << state.toStdString();
    EXPECT_FALSE(state.contains("button-6: 0xA7")) << "Escape chose nothing";

    ProfileSet stored;
    LoadConfiguration(stored, QString(), files.settings);
    const ButtonAssignment& button5 = stored.profiles[stored.Current].ButtonAssigned[4];
    EXPECT_EQ(button5.functionCode, FunctionCode::Macro);
    EXPECT_EQ(button5.libraryIndex, library.SectionAt(0));
    EXPECT_EQ(button5.events, macro.events);
    EXPECT_EQ(button5.EventCount(), 12);
}

// X11 repeats a key held longer than a moment as a release and a press each time; the editor takes none of them.
TEST_F(MacroEditorOnXvfb, AKeyHeldWhileRecordingRecordsOnePressOneDelayAndOneRelease)
{
    constexpr int kHeldMs = 1500;
    const struct Case {
        const char* delayModeKey;
        bool withDelays;
    } cases[] = {{"8", true}, {"10", false}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.delayModeKey);
        ASSERT_NO_FATAL_FAILURE(OpenNewMacro());
        Click(At(editor_, "MACRO_EDIT_POS", c.delayModeKey));
        Click(At(editor_, "MACRO_EDIT_POS", "3"));
        Xdotool({"keydown", "a"});
        QTest::qWait(kHeldMs);
        Xdotool({"keyup", "a"});
        Settle();
        if (c.withDelays)
            Screenshot("26-macro-editor-held-key");
        Click(At(editor_, "MACRO_EDIT_POS", "3"));
        ASSERT_NO_FATAL_FAILURE(Save()) << "a warning holds the editor";

        const std::vector<MacroEvent> events = SavedEvents(files_, static_cast<int>(i));
        const std::uint8_t a = KeyCodeOf('A');
        if (!c.withDelays) {
            EXPECT_EQ(events, (std::vector<MacroEvent>{{a, 0, 1}, {a, 0, 0}}));
            continue;
        }
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0], (MacroEvent{a, 0, 1}));
        EXPECT_EQ(events[1].code, EventCode::Delay);
        EXPECT_GE(events[1].value, kHeldMs - 100);
        EXPECT_EQ(events[2], (MacroEvent{a, 0, 0}));
    }
}

// Typing a delay in place and then clicking another row: the click ends the edit and selects that row, the value
// goes to the row the edit was opened on.
TEST_F(MacroEditorOnXvfb, ADelayTypedInPlaceGoesToItsOwnRowWhenAClickOnAnotherRowEndsTheEdit)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewMacro());
    Click(At(editor_, "MACRO_EDIT_POS", "3"));
    Key("h");
    Key("i");
    Click(At(editor_, "MACRO_EDIT_POS", "3"));

    // Rows: H, delay, H, delay, I, delay, I. Row 1 edited, ended by a click on the delay of row 3.
    Click(EventRow(skin_, editor_, 1));
    Click(At(editor_, "MACRO_EDIT_POS", "4"));
    Type("999");
    Click(EventRow(skin_, editor_, 3));
    Screenshot("27-macro-editor-delay-committed");
    // Row 3 (selected by that click) edited, ended by a click on the key of row 4.
    Click(At(editor_, "MACRO_EDIT_POS", "4"));
    Type("777");
    Click(EventRow(skin_, editor_, 4));
    Screenshot("28-macro-editor-delay-committed-on-key");
    ASSERT_NO_FATAL_FAILURE(Save());

    const std::vector<MacroEvent> events = SavedEvents(files_, 0);
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[1], EventCode::DelayEvent(999));
    EXPECT_EQ(events[3], EventCode::DelayEvent(777));
    EXPECT_EQ(events[4], (MacroEvent{KeyCodeOf('I'), 0, 1}));
    EXPECT_NE(events[5].value, 999);
    EXPECT_NE(events[5].value, 777);
}

INSTANTIATE_TEST_SUITE_P(Languages, MacroEndToEnd, testing::Values(Language{1, "en"}, Language{0, "cs"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.tag); });

} // namespace
} // namespace zq
