/*
 * Checks RecoilLibrary against a BulletSetting INI file in a private test folder. It covers the
 * exact bytes of the eight presets written on a first run, how a profile's bullet count is read
 * back, and how editor writes, SaveAll, RemoveAt and exchange files change the file. It also
 * checks how recoil profiles are copied into button assignments. Each helper call builds a new
 * library on the same path with the test text table, so libraries share only the file. List
 * queries are checked after LoadAll, and RemoveAt's changes are also checked against a fresh load
 * of the file.
 */
#include "recoil/RecoilLibrary.h"

#include "recoil/MoveEvent.h"
#include "tests/macro/LibraryTestSupport.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

using test::Blob;
using test::Events;
using test::ReadBytes;
using test::WriteBytes;

// Names of presets 0 to 7 in section order; the first-run test expects each as its section's Name
// and as nameAt(i).
const char* const kPresetNames[] = {"VECTOR", "UZI", "TOMPSON", "UNP9", "AKR", "M16", "SCAR-L", "M4"};
// Vertical moves of presets 0 to 7. Each one enters its preset block as the last event's value 50
// * 256 - vertical, so VECTOR's -27 gives 12800 + 27 = 12827, and preset 0 reads back as the
// bullet {40, 0, -27}.
const int kPresetVertical[] = {-27, -18, -30, -28, -30, -28, -22, -30};

// Turns a Blob text into the bytes the INI file holds, so expected file contents can be built and
// compared as QByteArray.
QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

class RecoilLibraryTest : public ::testing::Test {
protected:
    // With an empty path the library uses the fixture's BulletSetting file, so one fixture can
    // also test a second file such as "single".
    RecoilLibrary library(const QString& path = QString()) const
    {
        return RecoilLibrary(path.isEmpty() ? path_ : path, &test::TestText);
    }

    // The presets plus profiles at sections 8, 9, ... with one bullet each and repeat type = their index.
    RecoilLibrary libraryWith(const QStringList& names) const
    {
        // Removing the file first makes WritePresetsIfMissing write the presets again, so sections
        // 0 to 7 are always the presets and new profiles start at 8.
        QFile::remove(path_);
        EXPECT_TRUE(library().WritePresetsIfMissing());
        for (int i = 0; i < names.size(); ++i) {
            // For names {"Ninth", "Tenth"}, section 8 gets the bullet {0, 0, 0} with repeat type
            // 0, and section 9 gets {10, 1, -1} with repeat type 1.
            const BulletStep step{10 * i, i, -i};
            EXPECT_TRUE(library().WriteRecoil(8 + i, true, names[i], i, std::span(&step, 1)));
        }
        // A fresh library loaded from the written file, so its list holds the presets followed by
        // the named profiles.
        RecoilLibrary loaded = library();
        loaded.LoadAll();
        return loaded;
    }

    test::TestFolders folders_;
    // Built from folders_, so folders_ must stay declared above it: members are initialised in
    // declaration order.
    const QString path_ = folders_.path("BulletSetting");
};

TEST_F(RecoilLibraryTest, FirstRunWritesTheEightPresetsExactly)
{
    ASSERT_TRUE(library().WritePresetsIfMissing());

    // Preset 0's Macro text is compared as fixed bytes, while presets 1 to 7 are compared through
    // Blob of their blocks.
    const QByteArray vector = "02000100FF00010002000000FF0028000C001B32" + QByteArray(696, '0') + "85";
    // The [Setting] section maps 0 to 0 and each index 1 to 7 to itself, under Total=8.
    QByteArray expected = "[Setting]\n0=0\nTotal=8\n";
    for (int i = 1; i < 8; ++i)
        expected += QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    for (int i = 0; i < 8; ++i) {
        // Preset i presses code i + 2, so VECTOR presses 0x02 and M4 presses 0x09; the editor
        // tests rely on this for sections 5 and 2.
        const std::uint8_t press = static_cast<std::uint8_t>(i + 2);
        // Five events per preset, which matches the eventCount of 5 that LoadIntoButtons reports
        // in the last test.
        const MacroEventBlock block = Events({{press, 0, 1},
                                              {0xFF, 0, 1},
                                              {press, 0, 0},
                                              {0xFF, 0, 40},
                                              {0x0C, 0, static_cast<std::uint16_t>(50 * 256 - kPresetVertical[i])}});
        EXPECT_EQ(RecoilLibrary::PresetBlock(i), block) << i;
        expected += "[BulletProfile" + QByteArray::number(i) + "]\nName=" + kPresetNames[i] +
                    "\nBulletNum=1\nMacro=" + (i == 0 ? vector : Utf8(Blob(block))) + "\n";
    }
    // The whole file must match byte for byte, so key order, newlines and section order all count.
    EXPECT_EQ(ReadBytes(path_), expected);

    // The same file as presets written one by one.
    const QString single = folders_.path("single");
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(library(single).WritePreset(i));
    EXPECT_EQ(ReadBytes(single), expected);
    // Index 8 lies past the eight presets, so WritePreset refuses it.
    EXPECT_FALSE(library(single).WritePreset(8));

    RecoilLibrary lib = library();
    lib.LoadAll();
    ASSERT_EQ(lib.count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lib.nameAt(i), kPresetNames[i]);
        // For the presets, list position and section number are equal.
        EXPECT_EQ(lib.sectionNumberAt(i), i);
    }
    const RecoilProfile vectorProfile = lib.ReadRecoil(0);
    EXPECT_EQ(vectorProfile.bulletCount, 1);
    EXPECT_EQ(vectorProfile.bullets(), std::vector<BulletStep>({{40, 0, -27}}));
}

TEST_F(RecoilLibraryTest, PresetsAreWrittenOnlyWhenTheFileIsMissing)
{
    // An empty file and a file with only a [Setting] section both count as present: the call
    // succeeds and the bytes stay as they were.
    for (const QByteArray& content : {QByteArray(), QByteArray("[Setting]\nTotal=1\n0=4\n")}) {
        ASSERT_TRUE(WriteBytes(path_, content));
        EXPECT_TRUE(library().WritePresetsIfMissing());
        EXPECT_EQ(ReadBytes(path_), content);
    }
    // With an empty path there is no file to check or write, and the call reports failure.
    EXPECT_FALSE(RecoilLibrary(QString(), &test::TestText).WritePresetsIfMissing());
}

TEST_F(RecoilLibraryTest, BulletCountComesFromBulletNumOrFromTheMoves)
{
    // Three zero steps encoded for section 9, the section every case below is written to.
    const QByteArray threeMoves = Utf8(Blob(BulletStep::Encode(std::vector<BulletStep>(3), 9)));
    // Twelve moves, more than the eight bullets a counted profile may hold.
    MacroEventBlock twelve;
    for (int i = 0; i < 12; ++i)
        twelve.events[i] = MoveEvent::Make(0, -1);
    struct Case {
        const char* what;
        QByteArray keys;
        int count;
    };
    // Rules the cases pin. With no BulletNum key the profile has one bullet, and a stored 5 is
    // used even with three moves. For -1, 0, 9 or a value that is not a number, the moves are
    // counted instead; no moves give 1, and twelve moves give 8.
    const Case cases[] = {
        {"missing: one bullet", "Macro=" + threeMoves, 1},
        {"stored count", "BulletNum=5\nMacro=" + threeMoves, 5},
        {"-1: counted moves", "BulletNum=-1\nMacro=" + threeMoves, 3},
        {"-1 without moves", "BulletNum=-1\n", 1},
        {"-1 with twelve moves", "BulletNum=-1\nMacro=" + Utf8(Blob(twelve)), 8},
        {"0", "BulletNum=0\nMacro=" + threeMoves, 3},
        {"9", "BulletNum=9\nMacro=" + threeMoves, 3},
        {"not a number", "BulletNum=lots\nMacro=" + threeMoves, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path_, "[BulletProfile9]\nName=P\n" + c.keys + "\n"));
        const RecoilProfile profile = library().ReadRecoil(9);
        EXPECT_EQ(profile.bulletCount, c.count);
        // bullets() must return exactly bulletCount steps in each case.
        EXPECT_EQ(static_cast<int>(profile.bullets().size()), c.count);
    }
}

TEST_F(RecoilLibraryTest, EditorWritesAppendNewProfilesAndKeepTheRest)
{
    // With no extra profiles the presets fill sections 0 to 7, so NextFreeSection gives 8.
    RecoilLibrary lib = libraryWith({});
    const std::vector<BulletStep> steps{{100, 5, -10}, {200, -5, -20}};
    ASSERT_TRUE(lib.WriteRecoil(lib.NextFreeSection(), true, "Mine", 3, steps));
    const QByteArray after = ReadBytes(path_);
    EXPECT_TRUE(after.contains("7=7\n8=8\n[BulletProfile0]")) << after.constData();
    EXPECT_TRUE(after.contains("Total=9\n"));
    // A profile written by the editor goes at the end of the file, with ReaptTimes and ReaptType
    // ahead of BulletNum=2 and the Macro.
    EXPECT_TRUE(after.endsWith("[BulletProfile8]\nName=Mine\nReaptTimes=0\nReaptType=3\nBulletNum=2\nMacro=" +
                               Utf8(Blob(BulletStep::Encode(steps, 8))) + "\n"));

    lib.LoadAll();
    ASSERT_EQ(lib.count(), 9);
    EXPECT_EQ(lib.nameAt(8), "Mine");
    const RecoilProfile read = lib.ReadRecoil(8);
    EXPECT_EQ(read.bullets(), steps);
    EXPECT_EQ(read.repeatType, 3);
    EXPECT_EQ(read.events.events[0].code, 0x01) << "sections from 8 on press 0x01";

    // Editing a preset keeps its own press code and its place.
    const BulletStep step{40, 0, -28};
    // Rewriting section 5 with false as the second argument keeps its press code 0x07 (5 + 2) and
    // leaves Total at 9.
    ASSERT_TRUE(lib.WriteRecoil(5, false, "M16", 0, std::span(&step, 1)));
    EXPECT_EQ(lib.ReadRecoil(5).events.events[0].code, 0x07);
    EXPECT_EQ(IniFile(path_).GetInt("Setting", "Total", 0), 9);

    // A negative section is refused.
    EXPECT_FALSE(lib.WriteRecoil(-1, true, "x", 0, steps));
}

TEST_F(RecoilLibraryTest, SaveAllLeavesTheCountToTheMoves)
{
    RecoilLibrary lib = libraryWith({});
    const std::vector<BulletStep> steps{{1, 2, -3}, {4, 5, -6}, {7, 8, -9}};
    ASSERT_TRUE(lib.WriteRecoil(8, true, "Three", 2, steps));
    lib.LoadAll();
    // SaveAll writes Name and Macro first and stores BulletNum=-1, unlike WriteRecoil's
    // BulletNum=2 layout above.
    ASSERT_TRUE(lib.SaveAll());
    EXPECT_TRUE(ReadBytes(path_).endsWith("[BulletProfile8]\nName=Three\nMacro=" +
                                          Utf8(Blob(BulletStep::Encode(steps, 8))) +
                                          "\nBulletNum=-1\nReaptTimes=0\nReaptType=2\n"));
    const RecoilProfile read = lib.ReadRecoil(8);
    // With BulletNum=-1 the count of 3 comes from the three encoded moves.
    EXPECT_EQ(read.bulletCount, 3);
    EXPECT_EQ(read.bullets(), steps);
    EXPECT_EQ(read.repeatType, 2);
}

TEST_F(RecoilLibraryTest, PresetsCannotBeRemoved)
{
    RecoilLibrary lib = libraryWith({"Ninth", "Tenth"});
    const QByteArray before = ReadBytes(path_);
    for (const int preset : {0, 5, 7}) {
        // RemoveAt on a preset position reports success but changes neither the list nor the file.
        EXPECT_TRUE(lib.RemoveAt(preset));
        EXPECT_EQ(lib.count(), 10);
    }
    EXPECT_EQ(ReadBytes(path_), before);

    // Section 9's events are kept here to check that they follow Tenth when it moves up.
    const MacroEventBlock tenth = lib.eventsAt(9);
    // Removing position 8 drops Ninth. Tenth moves to position 8 but keeps section number 9, both
    // in memory and after a reload.
    ASSERT_TRUE(lib.RemoveAt(8));
    RecoilLibrary reloaded = library();
    reloaded.LoadAll();
    for (const RecoilLibrary* l : {&lib, &reloaded}) {
        ASSERT_EQ(l->count(), 9);
        EXPECT_EQ(l->nameAt(8), "Tenth");
        EXPECT_EQ(l->sectionNumberAt(8), 9);
        EXPECT_EQ(l->eventsAt(8), tenth);
        // The pair carries Tenth's repeat type 1 from libraryWith and a zero repeat count.
        EXPECT_EQ(l->repeatAt(8), (RecoilLibrary::RepeatPair{1, 0}));
    }
    // Total drops from 10 to 9 in the file.
    EXPECT_EQ(IniFile(path_).GetInt("Setting", "Total", 0), 9);
    // A second removal at position 8 takes Tenth, which leaves only the eight presets.
    ASSERT_TRUE(lib.RemoveAt(8));
    EXPECT_EQ(lib.count(), 8);
}

TEST_F(RecoilLibraryTest, NamesUseTheRecoilText)
{
    // Section 12 has no Name key, so its name must come from the recoil text.
    ASSERT_TRUE(WriteBytes(path_, "[BulletProfile12]\nBulletNum=1\n"));
    const RecoilLibrary lib = library();
    // A profile without a name is called "Recoil" with its section plus one, so section 12 gives
    // "Recoil 13".
    EXPECT_EQ(lib.NameOf(12), "Recoil 13");
    EXPECT_EQ(lib.NameOf(-1), "text147") << "a button without a recoil profile says so";
    // Nothing has been loaded, so the first free default name is "Recoil 1"; the editor test gets
    // "Recoil 2" once "Recoil 1" exists.
    EXPECT_EQ(lib.DefaultNewName(), "Recoil 1");
}

TEST_F(RecoilLibraryTest, ExchangeFilesCarryOneProfile)
{
    RecoilLibrary lib = libraryWith({"Ninth", "Tenth"});
    const QString exchange = folders_.path("tenth.mmac");
    // An exchange file holds one [BulletProfile] section without a number, with BulletNum=-1 and
    // the profile's repeat values.
    ASSERT_TRUE(lib.ExportOne(9, exchange));
    EXPECT_EQ(ReadBytes(exchange), "[BulletProfile]\nName=Tenth\nMacro=" + Utf8(Blob(lib.eventsAt(9))) +
                                       "\nBulletNum=-1\nReaptTimes=0\nReaptType=1\n");

    // Equal to the last name listed.
    ASSERT_EQ(lib.ImportOne(exchange), RecoilLibrary::ImportResult::Appended);
    ASSERT_EQ(lib.count(), 11);
    // The imported name equals the last one listed, so "-1" is appended: Tenth comes back as
    // Tenth-1 at position 10, in section 10.
    EXPECT_EQ(lib.nameAt(10), "Tenth-1");
    EXPECT_EQ(lib.sectionNumberAt(10), 10);
    EXPECT_EQ(lib.eventsAt(10), lib.eventsAt(9));
    EXPECT_EQ(lib.repeatAt(10), lib.repeatAt(9));
    // BulletNum=-1 in the exchange file makes the count come from the moves, which gives one
    // bullet here.
    EXPECT_EQ(lib.ReadRecoil(10).bulletCount, 1);

    // A file with no [BulletProfile] section still imports, as an empty name and empty events.
    ASSERT_TRUE(WriteBytes(exchange, "[MacroProfile]\nName=Not a recoil file\n"));
    ASSERT_EQ(lib.ImportOne(exchange), RecoilLibrary::ImportResult::Appended);
    EXPECT_EQ(lib.nameAt(11), "");
    EXPECT_EQ(lib.eventsAt(11), MacroEventBlock{});
}

TEST_F(RecoilLibraryTest, LoadIntoButtonsRefreshesOnlyRecoilButtons)
{
    RecoilLibrary lib = libraryWith({});
    ProfileRecord profile;
    // Button 1 has the recoil function and button 2 the macro function, and both point at library
    // index 3.
    ButtonAssignment& recoil = profile.ButtonAssigned[1];
    ButtonAssignment& macro = profile.ButtonAssigned[2];
    recoil.functionCode = FunctionCode::Recoil;
    recoil.libraryIndex = 3;
    macro.functionCode = FunctionCode::Macro;
    macro.libraryIndex = 3;
    // Only the recoil button receives preset 3's block and an event count of 5; the macro button's
    // events stay empty.
    lib.LoadIntoButtons(profile);
    EXPECT_EQ(recoil.events, RecoilLibrary::PresetBlock(3));
    EXPECT_EQ(recoil.eventCount, 5);
    EXPECT_EQ(macro.events, MacroEventBlock{});

    // LoadIntoButton fills this assignment from its libraryIndex alone, with the function code
    // left as constructed, and returns the event count.
    ButtonAssignment single;
    single.libraryIndex = 7;
    EXPECT_EQ(lib.LoadIntoButton(single), 5);
    EXPECT_EQ(single.events, RecoilLibrary::PresetBlock(7));
}

} // namespace
} // namespace zq
