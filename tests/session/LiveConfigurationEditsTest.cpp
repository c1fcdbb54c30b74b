/*
 * Tests for the edit methods of LiveConfiguration. Each setter either changes only its own fields
 * of the current profile or of the settings and announces exactly one change, or it refuses,
 * returns false and leaves both the state and the listeners untouched. The fixture loads into a
 * private folder and then, through the seam, sets up three profiles in use with slot 1 current.
 * The same fixture also checks the repair of a stage that is out of range, button assignment by
 * list position, saves from the editors, and default names for unnamed profiles. The seam gives
 * direct, silent access to the internals, so preparing and restoring state announces nothing.
 */
#include "session/LiveConfiguration.h"
#include "tests/support/LiveConfigurationSeam.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zq {
namespace {

using Seam = LiveConfigurationSeam;

// Text lookup handed to LiveConfiguration. The default profile name text gives "Profile" and
// number 144 gives "Macro"; every other number yields an empty string.
QString Text(int number)
{
    return number == kTextDefaultProfileName ? QStringLiteral("Profile")
           : number == 144                   ? QStringLiteral("Macro")
                                             : QString();
}

// Maps each group to the words the expected lists use, so a recorded announcement reads like
// "profile 1 dpi values".
std::string GroupName(ProfileFieldGroup group)
{
    switch (group) {
    case ProfileFieldGroup::DpiValues:
        return "dpi values";
    case ProfileFieldGroup::DpiColours:
        return "dpi colours";
    case ProfileFieldGroup::DpiStage:
        return "dpi stage";
    case ProfileFieldGroup::PollRate:
        return "poll rate";
    case ProfileFieldGroup::Speeds:
        return "speeds";
    case ProfileFieldGroup::Precision:
        return "precision";
    case ProfileFieldGroup::PageScroll:
        return "page scroll";
    case ProfileFieldGroup::Brightness:
        return "brightness";
    case ProfileFieldGroup::LightSpeed:
        return "light speed";
    case ProfileFieldGroup::LightEffect:
        return "light effect";
    case ProfileFieldGroup::LightColour:
        return "light colour";
    case ProfileFieldGroup::ColourCycling:
        return "colour cycling";
    case ProfileFieldGroup::CycleSlot:
        return "cycle slot";
    case ProfileFieldGroup::Name:
        return "name";
    case ProfileFieldGroup::Picture:
        return "picture";
    }
    // Reached only by a value outside the enumerators, so such a group shows up as "?" in a failed
    // comparison.
    return "?";
}

// Same mapping for the setting changes, giving words like "setting language".
std::string SettingName(SettingChange field)
{
    switch (field) {
    case SettingChange::Background:
        return "background";
    case SettingChange::Language:
        return "language";
    case SettingChange::Notice:
        return "notice";
    }
    return "?";
}

// Writes down every announcement as a word, in order.
struct RecordingListener : LiveListener {
    void OnEverythingChanged() override { heard.push_back("everything"); }
    void OnButtonFunctionsChanged() override { heard.push_back("buttons"); }
    // The slot is the one the edit touched, which is the current slot 1 in the table test.
    void OnProfileChanged(int slot, ProfileFieldGroup group) override
    {
        heard.push_back("profile " + std::to_string(slot) + " " + GroupName(group));
    }
    void OnSettingChanged(SettingChange field) override { heard.push_back("setting " + SettingName(field)); }
    void OnLibraryChanged(Library library) override
    {
        heard.push_back(library == Library::Macros ? "macros" : "recoils");
    }
    void OnDpiStageRepaired() override { heard.push_back("stage repaired"); }
    // Announcements in the order they arrived; tests compare the whole vector, so an extra or
    // missing announcement fails.
    std::vector<std::string> heard;
};

// A loaded configuration in a private folder whose current profile is slot 1 of three, named Alpha, Beta, Gamma.
class LiveConfigurationEditsTest : public ::testing::Test {
protected:
    // live_ is built from folders_.root(), so folders_ must be declared before live_ for the
    // folder to exist when this initializer runs.
    LiveConfigurationEditsTest() : live_(DataFiles::InFolder(folders_.root()), Text)
    {
        // The load comes first because it would overwrite the names and counts set through the
        // seam below.
        live_.Load();
        ProfileSet& set = Seam::Profiles(live_);
        // Only slots 0..2 are in use; slots 3 and above hold profiles out of use, as the case
        // naming slot 4 relies on.
        set.Totle = 3;
        set.Current = 1;
        const char* const names[] = {"Alpha", "Beta", "Gamma"};
        for (int slot = 0; slot < 3; ++slot)
            set.profiles[static_cast<std::size_t>(slot)].Profil_Name = QLatin1String(names[slot]);
    }

    test::TestFolders folders_;
    LiveConfiguration live_;
};

// A colour used by both the stage colour case and the lighting colour cases.
constexpr ColorRef kPink = MakeColorRef(250, 40, 90);

// Table-driven: every edit is checked for its return value, the whole resulting profile set, and
// exactly what listeners heard.
TEST_F(LiveConfigurationEditsTest, EachEditChangesItsFieldsAndAnnouncesItsGroupOrRefusesAndStaysSilent)
{
    using Edit = std::function<bool(LiveConfiguration&)>;
    using Change = std::function<void(ProfileSet&, ProfileRecord&)>;
    // prepare runs on the fixture state, edit runs on live_, and expected is applied to a copy of
    // the prepared state. The edit's result must be true exactly when expected is set. "the
    // language in use" has an expected that changes nothing: the edit returns true yet nothing is
    // heard.
    struct Case {
        const char* name;
        Change prepare;  // the state before the edit, past the edits; may be empty
        Edit edit;       // true when the edit took the value
        Change expected; // what the edit makes of the state before it; empty for a refused edit
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a stage's DPI",
         {},
         [](auto& l) { return l.SetDpiValue(2, 4); },
         [](auto&, auto& p) { p.DPI_Value[2] = 4; },
         {"profile 1 dpi values"}},
        {"a stage switched off",
         {},
         [](auto& l) { return l.SetDpiValue(0, 0); },
         [](auto&, auto& p) { p.DPI_Value[0] = 0; },
         {"profile 1 dpi values"}},
        {"a DPI past the table", {}, [](auto& l) { return l.SetDpiValue(0, 5); }, {}, {}},
        {"a fifth stage's DPI", {}, [](auto& l) { return l.SetDpiValue(4, 1); }, {}, {}},
        {"a stage's colour",
         {},
         [](auto& l) { return l.SetDpiColour(3, kPink); },
         [](auto&, auto& p) { p.DPI_Color[3] = kPink; },
         {"profile 1 dpi colours"}},
        {"a negative stage's colour", {}, [](auto& l) { return l.SetDpiColour(-1, kPink); }, {}, {}},
        {"the stage in use",
         {},
         [](auto& l) { return l.SetDpiStage(3); },
         [](auto&, auto& p) { p.DPI_Cur = 3; },
         {"profile 1 dpi stage"}},
        {"a stage past the last", {}, [](auto& l) { return l.SetDpiStage(5); }, {}, {}},
        {"a negative stage", {}, [](auto& l) { return l.SetDpiStage(-1); }, {}, {}},
        {"the polling rate",
         {},
         [](auto& l) { return l.SetPollRate(0); },
         [](auto&, auto& p) { p.POLLRATE_VALUE = 0; },
         {"profile 1 poll rate"}},
        {"a rate past 1000 Hz", {}, [](auto& l) { return l.SetPollRate(4); }, {}, {}},
        {"the pointer speed",
         {},
         [](auto& l) { return l.SetPointerSpeed(10); },
         [](auto&, auto& p) { p.Mouse_Speed = 10; },
         {"profile 1 speeds"}},
        {"a pointer speed past 10", {}, [](auto& l) { return l.SetPointerSpeed(11); }, {}, {}},
        {"a pointer speed 0", {}, [](auto& l) { return l.SetPointerSpeed(0); }, {}, {}},
        {"the scroll speed",
         {},
         [](auto& l) { return l.SetScrollSpeed(1); },
         [](auto&, auto& p) { p.Scroll_Speed = 1; },
         {"profile 1 speeds"}},
        {"the double-click speed",
         {},
         [](auto& l) { return l.SetDoubleClickSpeed(7); },
         [](auto&, auto& p) { p.DBClick_Speed = 7; },
         {"profile 1 speeds"}},
        {"a double-click speed past 10", {}, [](auto& l) { return l.SetDoubleClickSpeed(11); }, {}, {}},
        {"enhanced precision",
         {},
         [](auto& l) { return l.SetEnhancedPrecision(true); },
         [](auto&, auto& p) { p.mouse_enhance = 1; },
         {"profile 1 precision"}},
        {"page scrolling",
         {},
         [](auto& l) { return l.SetPageScroll(true); },
         [](auto&, auto& p) { p.scroll_page = 1; },
         {"profile 1 page scroll"}},
        {"brightness 0 switches the lighting off",
         {},
         [](auto& l) { return l.SetLightBrightness(0); },
         [](auto&, auto& p) {
             // Brightness 0 also clears Enable_light, so both fields belong in the expected
             // change.
             p.light_bright = 0;
             p.Enable_light = 0;
         },
         {"profile 1 brightness"}},
        {"a brightness switches it on",
         [](auto&, auto& p) { p.Enable_light = 0; },
         [](auto& l) { return l.SetLightBrightness(3); },
         [](auto&, auto& p) {
             // prepare cleared Enable_light, so this shows a non-zero brightness turns it back on.
             p.light_bright = 3;
             p.Enable_light = 1;
         },
         {"profile 1 brightness"}},
        {"a brightness past 5", {}, [](auto& l) { return l.SetLightBrightness(6); }, {}, {}},
        {"the light speed",
         {},
         [](auto& l) { return l.SetLightSpeed(5); },
         [](auto&, auto& p) { p.light_speed = 5; },
         {"profile 1 light speed"}},
        {"a light speed 0", {}, [](auto& l) { return l.SetLightSpeed(0); }, {}, {}},
        {"the last effect",
         {},
         [](auto& l) { return l.SetLightEffect(6); },
         [](auto&, auto& p) { p.light_type = 6; },
         {"profile 1 light effect"}},
        {"an effect past the last", {}, [](auto& l) { return l.SetLightEffect(7); }, {}, {}},
        {"colour cycling",
         {},
         [](auto& l) { return l.SetColourCycling(true); },
         [](auto&, auto& p) { p.Cycle_enable = 1; },
         {"profile 1 colour cycling"}},
        {"the lighting colour",
         {},
         [](auto& l) { return l.SetLightingColour(kPink); },
         [](auto&, auto& p) { p.light_Color.fill(kPink); },
         {"profile 1 light colour"}},
        {"a colour while the effect shows the slots",
         [](auto&, auto& p) { p.light_type = 1; },
         [](auto& l) { return l.SetLightingColour(kPink); },
         {},
         {}},
        {"a colour while a steady effect cycles",
         [](auto&, auto& p) { p.Cycle_enable = 1; },
         [](auto& l) { return l.SetLightingColour(kPink); },
         {},
         {}},
        {"the last cycle slot",
         {},
         [](auto& l) { return l.SelectCycleSlot(6); },
         [](auto&, auto& p) { p.light_bright_colorID = 6; },
         {"profile 1 cycle slot"}},
        {"a cycle slot past the last", {}, [](auto& l) { return l.SelectCycleSlot(7); }, {}, {}},
        {"a picture",
         {},
         [](auto& l) { return l.SetProfilePicture(QStringLiteral("/p/tile.jpg")); },
         [](auto&, auto& p) { p.SYNCFilesPath = QStringLiteral("/p/tile.jpg"); },
         {"profile 1 picture"}},
        {"a new name",
         {},
         [](auto& l) { return l.RenameCurrent(QStringLiteral("Delta")) == LiveConfiguration::RenameResult::Renamed; },
         [](auto&, auto& p) { p.Profil_Name = QStringLiteral("Delta"); },
         {"profile 1 name"}},
        {"a name only a slot out of use has",
         [](auto& s, auto&) { s.profiles[4].Profil_Name = QStringLiteral("Omega"); },
         [](auto& l) { return l.RenameCurrent(QStringLiteral("Omega")) == LiveConfiguration::RenameResult::Renamed; },
         [](auto&, auto& p) { p.Profil_Name = QStringLiteral("Omega"); },
         {"profile 1 name"}},
        {"another profile's name",
         {},
         [](auto& l) { return l.RenameCurrent(QStringLiteral("Gamma")) != LiveConfiguration::RenameResult::Duplicate; },
         {},
         {}},
        {"its own name",
         {},
         [](auto& l) { return l.RenameCurrent(QStringLiteral("Beta")) != LiveConfiguration::RenameResult::Unchanged; },
         {},
         {}},
        {"a name two profiles share, the first another",
         [](auto& s, auto&) { s.profiles[0].Profil_Name = QStringLiteral("Beta"); },
         [](auto& l) { return l.RenameCurrent(QStringLiteral("Beta")) != LiveConfiguration::RenameResult::Duplicate; },
         {},
         {}},
        {"the background",
         {},
         [](auto& l) {
             // SetBackground returns nothing, so the lambda reports true to match the non-empty
             // expected.
             l.SetBackground(QStringLiteral("/p/bg.jpg"));
             return true;
         },
         [](auto& s, auto&) { s.BGFilesPath = QStringLiteral("/p/bg.jpg"); },
         {"setting background"}},
        {"another language",
         {},
         [](auto& l) { return l.SetLanguage(0); },
         [](auto& s, auto&) { s.lan_id = 0; },
         {"setting language"}},
        {"the language in use", {}, [](auto& l) { return l.SetLanguage(1); }, [](auto&, auto&) {}, {}},
        {"a language there is none of", {}, [](auto& l) { return l.SetLanguage(2); }, {}, {}},
        {"the notice off",
         {},
         [](auto& l) { return l.SetNoticeSwitch(0); },
         [](auto& s, auto&) { s.Show_OSD = 0; },
         {"setting notice"}},
        {"a notice switch of 2", {}, [](auto& l) { return l.SetNoticeSwitch(2); }, {}, {}},
    };
    // Cases share one fixture; the restore at the end of each iteration keeps earlier cases from
    // leaking into later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileSet& set = Seam::Profiles(live_);
        // Copied before prepare, so the restore undoes prepare's changes as well as the edit's.
        const ProfileSet original = set;
        // Seam::Current is the record of slot Current, which is slot 1 here.
        if (c.prepare)
            c.prepare(set, Seam::Current(live_));
        // Taken after prepare, so prepare's changes appear on both sides of the comparison and
        // only the edit's own effect is checked.
        ProfileSet expected = set;
        RecordingListener listener;
        // The listener is attached only around the edit and removed before it goes out of scope at
        // the end of the iteration.
        live_.addListener(&listener);
        // A std::function converts to true only when it holds a callable, so an empty expected
        // means the edit must refuse.
        EXPECT_EQ(c.edit(live_), static_cast<bool>(c.expected));
        live_.removeListener(&listener);
        if (c.expected)
            c.expected(expected, expected.profiles[static_cast<std::size_t>(expected.Current)]);
        // Comparing the whole set catches any field the edit changed beyond those the case names.
        EXPECT_EQ(live_.profiles(), expected);
        EXPECT_EQ(listener.heard, c.heard);
        // Written back through the reference, which announces nothing.
        set = original;
    }
}

// Repair must change the stage and announce once; a second call on a stage now in range stays
// silent.
TEST_F(LiveConfigurationEditsTest, AStageOutOfRangeIsRepairedOnlyOnceAndAnnounced)
{
    // 9 lies past every stage; the table test refuses SetDpiStage(5).
    Seam::Current(live_).DPI_Cur = 9; // as a hand-edited file can leave it
    RecordingListener listener;
    live_.addListener(&listener);
    live_.RepairDpiStage();
    live_.RepairDpiStage();
    live_.removeListener(&listener);
    // The repaired stage is 1.
    EXPECT_EQ(live_.current().DPI_Cur, 1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"stage repaired"});
}

// Assignment by position must map to the section of the entry now at that position, not to the
// position number itself.
TEST_F(LiveConfigurationEditsTest, AButtonTakesTheEntryAtAListPositionWhateverItsSection)
{
    // Sections 1 and 2 stand at positions 0 and 1 once section 0 is gone.
    for (int section = 0; section < 3; ++section)
        ASSERT_TRUE(live_.SaveMacro(-1, QStringLiteral("M%1").arg(section), 0, 0, MacroEventBlock()));
    // Deleting position 0 removes section 0, so M1 and M2 move to positions 0 and 1.
    ASSERT_EQ(live_.DeleteEntry(true, 0), LiveConfiguration::DeleteResult::Deleted);
    ASSERT_EQ(live_.macros().names(), (QStringList{"M1", "M2"}));

    // Position 1 holds M2, which is section 2, so the button stores 2.
    live_.AssignMacroAt(2, 1);
    EXPECT_EQ(live_.current().ButtonAssigned[2].functionCode, FunctionCode::Macro);
    EXPECT_EQ(live_.current().ButtonAssigned[2].libraryIndex, 2);
    // With two entries, position 2 is past the list and stores -1.
    live_.AssignMacroAt(2, 2); // past the list: no entry
    EXPECT_EQ(live_.current().ButtonAssigned[2].libraryIndex, -1);
    // The eight recoil presets stand at positions and sections 0..7, so the last position, 8 - 1,
    // stores 7.
    live_.AssignRecoilAt(3, 8 - 1);
    EXPECT_EQ(live_.current().ButtonAssigned[3].functionCode, FunctionCode::Recoil);
    EXPECT_EQ(live_.current().ButtonAssigned[3].libraryIndex, 7);
}

// A save at a position rewrites the section that stands there. A save with position -1 appends,
// and each save announces its library once.
TEST_F(LiveConfigurationEditsTest, TheEditorsSaveAtAListPositionAndTheLibraryIsReadAgainAndAnnounced)
{
    // Two macros at sections 0 and 1; deleting position 0 leaves M1, section 1, at position 0.
    for (int section = 0; section < 2; ++section)
        ASSERT_TRUE(live_.SaveMacro(-1, QStringLiteral("M%1").arg(section), 0, 0, MacroEventBlock()));
    ASSERT_EQ(live_.DeleteEntry(true, 0), LiveConfiguration::DeleteResult::Deleted);
    RecordingListener listener;
    live_.addListener(&listener);

    MacroEventBlock events;
    events.events[0] = {0x15, 0, 1};
    // Rewrites position 0, which is section 1, with name "Edited" and repeat times 3, as the next
    // two checks read back.
    ASSERT_TRUE(live_.SaveMacro(0, QStringLiteral("Edited"), 3, 1, events));
    EXPECT_EQ(live_.macros().names(), QStringList{"Edited"});
    EXPECT_EQ(live_.macros().ReadMacro(1).repeatTimes, 3) << "section 1 stands at position 0";
    EXPECT_EQ(live_.MacroAt(0).events, events);
    // An entry read past the list has an empty name.
    EXPECT_EQ(live_.MacroAt(1).name, QString()) << "past the list";

    const std::vector<BulletStep> steps{{30, 0, -10}};
    // A new recoil profile goes to position 8, after the eight presets.
    ASSERT_TRUE(live_.SaveRecoil(-1, QStringLiteral("Spray"), 0, steps));
    EXPECT_EQ(live_.recoils().nameAt(8), "Spray");
    EXPECT_EQ(live_.RecoilAt(8).bullets(), steps);
    live_.removeListener(&listener);
    // The delete happened before the listener was added, so only the two saves are heard.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"macros", "recoils"}));
}

// Empty names are filled with "Profile" and the slot number plus one, but only after
// NameUnnamedProfiles has been called; from then on they are filled before any announcement of
// everything.
TEST_F(LiveConfigurationEditsTest, UnnamedProfilesGetTheirDefaultNamesBeforeAnyoneHearsOnlyWhenAsked)
{
    ProfileSet& set = Seam::Profiles(live_);
    set.profiles[0].Profil_Name = QString();
    set.profiles[2].Profil_Name = QString();
    RecordingListener listener;
    live_.addListener(&listener);
    // Before NameUnnamedProfiles, announcing everything leaves empty names as they are.
    live_.AnnounceEverything();
    EXPECT_TRUE(live_.profiles().profiles[0].Profil_Name.isEmpty()) << "the command-line client keeps names as read";

    // Fills slots 0 and 2, announcing a name change for each, and leaves Beta untouched.
    live_.NameUnnamedProfiles();
    EXPECT_EQ(live_.profiles().profiles[0].Profil_Name.toQString(), "Profile 1");
    EXPECT_EQ(live_.profiles().profiles[1].Profil_Name.toQString(), "Beta");
    EXPECT_EQ(live_.profiles().profiles[2].Profil_Name.toQString(), "Profile 3");

    // From now on names are filled before an announcement of everything reaches anyone.
    set.profiles[2].Profil_Name = QString();
    // Reads slot 2's name from inside the announcement, proving it was filled before any listener
    // was called.
    struct NamesWhenHeard : LiveListener {
        explicit NamesWhenHeard(const LiveConfiguration& live) : live(live) {}
        void OnEverythingChanged() override { name = live.profiles().profiles[2].Profil_Name.toQString(); }
        const LiveConfiguration& live;
        QString name;
    } names(live_);
    live_.addListener(&names);
    // This fill announces no separate name change; the recording listener hears only "everything".
    live_.AnnounceEverything();
    live_.removeListener(&names);
    EXPECT_EQ(names.name, "Profile 3");

    set.profiles[1].Profil_Name = QString();
    // Current is slot 1, so it becomes "Profile 2". The second call finds a name and announces
    // nothing.
    live_.NameCurrentIfUnnamed();
    live_.NameCurrentIfUnnamed();
    live_.removeListener(&listener);
    EXPECT_EQ(live_.current().Profil_Name.toQString(), "Profile 2");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"everything", "profile 0 name", "profile 2 name", "everything",
                                                        "profile 1 name"}));
}

} // namespace
} // namespace zq
