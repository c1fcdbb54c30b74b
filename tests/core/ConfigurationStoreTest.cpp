/*
 * Checks how the settings file loads into a ProfileSet and is saved back, through
 * LoadConfiguration, LoadSettings, SaveSettings, SaveAll, ReadConfiguration and the single-profile
 * SaveProfile and LoadProfile. Most tests write raw bytes into a fresh test folder, load them,
 * check the values kept or repaired, then save and load again to check that the set comes back
 * equal. Several also compare the file's bytes afterwards, to show that a load of an existing file
 * leaves it untouched and that a save keeps what it does not own. The last test covers the file
 * paths DataFiles builds inside a folder.
 */
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "core/TextEncoding.h"
#include "tests/core/ChangedProfile.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zq {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The build supplies ZQ_TEST_DATA_DIR as a string literal, which the compiler joins with "/"
// before the name is appended.
QString SourceData(const QString& name)
{
    return QStringLiteral(ZQ_TEST_DATA_DIR "/") + name;
}

// Each test gets its own TestFolders, so the file named GamingMouse starts absent in every test.
class ConfigurationStoreTest : public ::testing::Test {
protected:
    QString settingsPath() const { return folders_.path(QStringLiteral("GamingMouse")); }
    // The write is checked with EXPECT_TRUE and the test goes on if it fails. The result of
    // LoadConfiguration is ignored, so callers judge only the set that comes back.
    ProfileSet loadFrom(const QByteArray& content)
    {
        EXPECT_TRUE(WriteBytes(settingsPath(), content));
        ProfileSet set;
        LoadConfiguration(set, QString(), settingsPath());
        return set;
    }
    test::TestFolders folders_;
};

// With no file present, the load returns true and writes a file byte for byte equal to the shipped
// default.
TEST_F(ConfigurationStoreTest, FirstStartWritesTheCompleteDefaultFile)
{
    ProfileSet set;
    ASSERT_TRUE(LoadConfiguration(set, QString(), settingsPath()));
    EXPECT_EQ(ReadBytes(settingsPath()), ReadBytes(SourceData("default_GamingMouse")));

    // The file loads back to the same set, whose buttons carry the default functions.
    ProfileSet again;
    LoadConfiguration(again, QString(), settingsPath());
    EXPECT_EQ(again, set);
    // These are the default function codes of the seven buttons, checked here on slot 5. Each
    // button also starts with library index -1.
    const std::uint8_t codes[] = {0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0x00};
    for (int b = 0; b < 7; ++b) {
        EXPECT_EQ(again.profiles[5].ButtonAssigned[b].functionCode, codes[b]);
        EXPECT_EQ(again.profiles[5].ButtonAssigned[b].libraryIndex, -1);
    }
}

TEST_F(ConfigurationStoreTest, SectionNumberChoosesTheProfileSection)
{
    ProfileSet set;
    ASSERT_TRUE(LoadConfiguration(set, QString(), settingsPath()));
    IniFile ini(settingsPath());
    // The "Setting" key named by a slot number holds the number of the section that slot reads.
    // Swapping keys 2 and 4 makes slot 2 read Profile4Setting and slot 4 read Profile2Setting.
    ini.WriteInt("Setting", "2", 4);
    ini.WriteInt("Setting", "4", 2);
    ini.WriteString("Profile4Setting", "Profil_Name", "Four");
    ini.WriteString("Profile2Setting", "Profil_Name", "Two");
    ASSERT_TRUE(ini.Commit());

    LoadConfiguration(set, QString(), settingsPath());
    EXPECT_EQ(set.sectionNumbers[2], 4);
    EXPECT_EQ(set.profiles[2].Profil_Name.toQString(), "Four");
    EXPECT_EQ(set.profiles[4].Profil_Name.toQString(), "Two");

    set.profiles[2].Profil_Name = QStringLiteral("Renamed");
    // The save writes slot 2 back through its number into Profile4Setting, so Profile2Setting,
    // read by slot 4, keeps "Two".
    ASSERT_TRUE(SaveAll(settingsPath(), set));
    const IniFile after(settingsPath());
    EXPECT_EQ(after.GetString("Profile4Setting", "Profil_Name", ""), "Renamed");
    EXPECT_EQ(after.GetString("Profile2Setting", "Profil_Name", ""), "Two");
}

// Layouts of the slot-to-section keys: each slot loads what its section holds, even when another slot names the
// same section, and from the first save on every slot has a section of its own, so no edit lands in another slot.
TEST_F(ConfigurationStoreTest, SectionLayoutsLoadUnchangedAndEverySlotSavesIntoItsOwnSection)
{
    struct Case {
        const char* what;
        QByteArray keys;                    // the slot keys in "Setting", Totle 3
        std::array<int, 3> numbers;         // the sections of slots 0..2 after the load
        std::array<const char*, 3> loaded;  // what they then hold, by the name of the section read
    };
    // The table follows one rule. A slot whose key is missing takes its own index. A number below
    // 0 or above 5, such as 7 or -4, loads no section, so that slot's name is empty. Numbers past
    // Totle, up to 5, are kept. When two slots share a number, both read the shared section, the
    // first keeps the number, and the later one is handed the lowest number no slot holds. For
    // example, 0=5, 1=5, 2=4 gives {5, 0, 4}.
    const Case cases[] = {
        {"keys missing", "", {0, 1, 2}, {"S0", "S1", "S2"}},
        {"distinct numbers are kept", "0=2\n1=0\n2=1\n", {2, 0, 1}, {"S2", "S0", "S1"}},
        {"swapped pair", "0=1\n1=0\n", {1, 0, 2}, {"S1", "S0", "S2"}},
        {"two slots name one section", "0=1\n1=1\n", {1, 0, 2}, {"S1", "S1", "S2"}},
        {"a number repaired to 0 that another slot holds", "1=7\n", {0, 1, 2}, {"S0", "", "S2"}},
        {"a number repaired beside a taken 0", "0=0\n1=0\n2=-4\n", {0, 1, 2}, {"S0", "S0", ""}},
        {"numbers past Totle", "0=5\n1=5\n2=4\n", {5, 0, 4}, {"S5", "S5", "S4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Six profile sections are written although Totle is 3, so that numbers 3 to 5 name
        // sections that exist.
        QByteArray content = "[Setting]\nTotle=3\n" + c.keys;
        for (int section = 0; section < 6; ++section)
            content += "[Profile" + QByteArray::number(section) + "Setting]\nProfil_Name=S" +
                       QByteArray::number(section) + "\n";
        ProfileSet set = loadFrom(content);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(set.sectionNumbers[slot], c.numbers[slot]) << "slot " << slot;
            EXPECT_EQ(set.profiles[slot].Profil_Name.toQString(), c.loaded[slot]) << "slot " << slot;
        }
        // Loading alone writes nothing.
        EXPECT_EQ(ReadBytes(settingsPath()), content);
        // Saving only the settings gives each slot its own number and keeps what every slot reads.
        ASSERT_TRUE(SaveSettings(settingsPath(), set));
        // For the reload to equal the set, a slot handed a new number must find its loaded content
        // in that section after this save. In the shared-section case, slot 1 moves to section 0
        // yet must still read "S1".
        EXPECT_EQ(loadFrom(ReadBytes(settingsPath())), set);

        for (int slot = 0; slot < 3; ++slot)
            set.profiles[slot].Profil_Name = QStringLiteral("Edited %1").arg(slot);
        ASSERT_TRUE(SaveAll(settingsPath(), set));
        const ProfileSet reloaded = loadFrom(ReadBytes(settingsPath()));
        EXPECT_EQ(reloaded, set);
        const IniFile after(settingsPath());
        // After a full save, each slot key holds the number the load handed out.
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(after.GetInt("Setting", QString::number(slot), -1), c.numbers[slot]) << "slot " << slot;
    }
}

TEST_F(ConfigurationStoreTest, ASetWhoseSlotsShareASectionIsSavedIntoDistinctSections)
{
    // A set made in memory, never validated: the save itself keeps the slots apart.
    ProfileSet set;
    set.sectionNumbers = {2, 2, 2, 3, 4, 5};
    for (int slot = 0; slot < 6; ++slot)
        set.profiles[slot].Profil_Name = QStringLiteral("Slot %1").arg(slot);
    ASSERT_TRUE(SaveAll(settingsPath(), set));
    const ProfileSet reloaded = loadFrom(ReadBytes(settingsPath()));
    // Slot 0 keeps section 2. Slots 1 and 2 take 0 and 1, the lowest numbers no other slot holds,
    // and 3 to 5 stay as given.
    EXPECT_EQ(reloaded.sectionNumbers, (std::array<std::int32_t, 6>{2, 0, 1, 3, 4, 5}));
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(reloaded.profiles[slot].Profil_Name.toQString(), QStringLiteral("Slot %1").arg(slot));
}

TEST_F(ConfigurationStoreTest, LibraryIndexOfAButtonIsCheckedAsItLoads)
{
    ProfileSet stored;
    stored.profiles[0].ButtonAssigned[1].functionCode = FunctionCode::Macro;
    // The save writes the index unchanged. Its little-endian bytes show as FFFFFF7F inside the
    // button blob.
    stored.profiles[0].ButtonAssigned[1].libraryIndex = 0x7FFFFFFF;
    stored.profiles[0].ButtonAssigned[2].functionCode = FunctionCode::Recoil;
    stored.profiles[0].ButtonAssigned[2].libraryIndex = 7;
    ASSERT_TRUE(SaveAll(settingsPath(), stored));
    ASSERT_TRUE(ReadBytes(settingsPath()).contains("FFFFFF7F")) << "the file holds the index as it was";

    const ProfileSet set = loadFrom(ReadBytes(settingsPath()));
    EXPECT_EQ(set.profiles[0].ButtonAssigned[1].functionCode, FunctionCode::Macro);
    // Only the bad index is replaced with -1. The function code and the other button's index of 7
    // load as stored.
    EXPECT_EQ(set.profiles[0].ButtonAssigned[1].libraryIndex, -1);
    EXPECT_EQ(set.profiles[0].ButtonAssigned[2].libraryIndex, 7);
    // ReadConfiguration applies the same check as LoadConfiguration.
    EXPECT_EQ(ReadConfiguration(settingsPath()).profiles[0].ButtonAssigned[1].libraryIndex, -1);
}

// Only the checksum tells this damage apart: the changed digit turns one valid function code into another.
TEST_F(ConfigurationStoreTest, DamagedButtonBlobLoadsAsTheButtonDefault)
{
    ProfileSet set;
    set.profiles[0].ButtonAssigned[3].functionCode = 0xB2;
    ASSERT_TRUE(SaveAll(settingsPath(), set));
    QByteArray bytes = ReadBytes(settingsPath());
    // sizeof counts the terminating NUL, so subtracting 1 leaves the key's length and at points at
    // the first character of the value.
    const qsizetype at = bytes.indexOf("ButtonAssigned3=") + int(sizeof "ButtonAssigned3=") - 1;
    ASSERT_EQ(bytes.mid(at, 4), "04B2"); // button number, function code
    bytes[at + 3] = '3';                 // 0xB3, next track, as valid as 0xB2; the checksum stays as it was

    set = loadFrom(bytes);
    // 0xC2 is the default code of button 3, the same as in the first-start table above, and the
    // library index returns to -1.
    EXPECT_EQ(set.profiles[0].ButtonAssigned[3].functionCode, 0xC2);
    EXPECT_EQ(set.profiles[0].ButtonAssigned[3].libraryIndex, -1);
}

TEST_F(ConfigurationStoreTest, TotleOutsideRange)
{
    struct Case {
        const char* totle;
        int slotsRead;
    };
    // Totle values of 0 and -3 read no slot, and 99 reads all six. After the load, Totle is 1 in
    // all three cases.
    for (const Case c : {Case{"0", 0}, Case{"99", 6}, Case{"-3", 0}}) {
        QByteArray content = QByteArray("[Setting]\nTotle=") + c.totle + "\n";
        for (int i = 0; i < 6; ++i)
            content += QByteArray("[Profile") + QByteArray::number(i) + "Setting]\nMouse_Speed=9\n";
        ProfileSet set;
        // The preset 2 shows that slot 0 is overwritten either way: 9 from the file when read, 5
        // otherwise.
        set.profiles[0].Mouse_Speed = 2;
        EXPECT_TRUE(WriteBytes(settingsPath(), content));
        LoadConfiguration(set, QString(), settingsPath());
        EXPECT_EQ(set.Totle, 1) << c.totle;
        // A slot that was not read holds the substitutes of its unset marks.
        EXPECT_EQ(set.profiles[0].Mouse_Speed, c.slotsRead > 0 ? 9 : 5) << c.totle;
    }
}

// Each global setting is stored under its own key, and one the file does not hold loads as its default.
TEST_F(ConfigurationStoreTest, EachGlobalSettingHasItsKeyAndItsDefault)
{
    struct Case {
        const char* key;
        // A pointer to member lets one loop check each global key against its own field.
        std::int32_t ProfileSet::*member;
        std::int32_t initial;
    };
    const Case cases[] = {
        {"Totle", &ProfileSet::Totle, 6},       {"Current", &ProfileSet::Current, 0},
        {"Active", &ProfileSet::Active, 0},     {"Show_TrayIcon", &ProfileSet::Show_TrayIcon, 1},
        {"Show_OSD", &ProfileSet::Show_OSD, 1}, {"lan_id", &ProfileSet::lan_id, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(WriteBytes(settingsPath(), QByteArray("[Setting]\n") + c.key + "=-7\n"));
        ProfileSet loaded;
        LoadSettings(settingsPath(), loaded);
        // LoadSettings keeps -7 as it stands. The range repairs in the out-of-range test come from
        // LoadConfiguration.
        EXPECT_EQ(loaded.*c.member, -7);

        ASSERT_TRUE(WriteBytes(settingsPath(), "[Setting]\nFuture=1\n"));
        ProfileSet missing;
        missing.*c.member = 3;
        LoadSettings(settingsPath(), missing);
        // The preset 3 must not survive a file that lacks the key. The field takes the same value
        // a new set starts with.
        EXPECT_EQ(missing.*c.member, c.initial);
        EXPECT_EQ(ProfileSet().*c.member, c.initial) << "a new set";

        ProfileSet saved;
        saved.*c.member = 2;
        ASSERT_TRUE(SaveSettings(settingsPath(), saved));
        EXPECT_TRUE(ReadBytes(settingsPath()).contains(QByteArray("\n") + c.key + "=2\n"));
    }
    ASSERT_TRUE(WriteBytes(settingsPath(), "[Setting]\nBGFilesPath= /pictures/a b.png \n"));
    ProfileSet loaded;
    LoadSettings(settingsPath(), loaded);
    // Blanks around the value are trimmed, and the blank inside the path is kept.
    EXPECT_EQ(loaded.BGFilesPath.toQString(), "/pictures/a b.png");
}

TEST_F(ConfigurationStoreTest, OutOfRangeValuesAreRepairedInMemoryOnly)
{
    const QByteArray content = "[Setting]\nTotle=6\nCurrent=9\nlan_id=7\n0=8\n"
                               "[Profile0Setting]\nDPI_Value2=77\nlight_speed=0\nGroupID=-4\n";
    // Each value here is outside its range and is replaced: Current 9 becomes 0, lan_id 7 becomes
    // 1, section number 8 becomes 0, DPI_Value2 77 becomes 3, light_speed 0 becomes 3 and GroupID
    // -4 becomes 0.
    const ProfileSet set = loadFrom(content);
    EXPECT_EQ(set.Current, 0);
    EXPECT_EQ(set.lan_id, 1);
    EXPECT_EQ(set.sectionNumbers[0], 0);
    EXPECT_EQ(set.profiles[0].DPI_Value[2], 3);
    EXPECT_EQ(set.profiles[0].light_speed, 3);
    EXPECT_EQ(set.profiles[0].GroupID, 0);
    // The repairs stay in memory, and the file keeps its bytes.
    EXPECT_EQ(ReadBytes(settingsPath()), content);
}

// A text is cut to its field; where the cut ends on a blank, the blank goes too, as the next load after a save would
// trim it away.
TEST_F(ConfigurationStoreTest, StringsLongerThanTheirFieldAreCutAsASaveGivesThemBack)
{
    struct Case {
        const char* what;
        QByteArray value; // of BGFilesPath, Profil_Name and ExeName3, each cut to its field
        int kept;         // characters kept of the 259 of a path
        int keptOfName;   // and of the 49 of a name
    };
    // The 49th character is a blank, so a name cut to 49 ends on it and keeps 48. For a path, the
    // cut at 259 ends on a 'p', so all 259 are kept.
    const QByteArray blankAt49 = QByteArray(48, 'n') + " " + QByteArray(300, 'p');
    // Characters 258 to 260 are blanks, so a path cut to 259 ends on two of them and keeps the 257
    // 'p's. A name cut at 49 lands inside the 'p's.
    const QByteArray blanksAt259 = QByteArray(257, 'p') + "  \t" + QByteArray(10, 'p');
    const Case cases[] = {
        {"longer", QByteArray(300, 'n'), 259, 49},
        {"a blank where a name is cut", blankAt49, 259, 48},
        {"blanks where a path is cut", blanksAt259, 257, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProfileSet set = loadFrom("[Setting]\nTotle=1\nBGFilesPath=" + c.value +
                                        "\n[Profile0Setting]\nProfil_Name=" + c.value + "\nExeName3=" + c.value + "\n");
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(set.BGFilesPath.toQString(), value.left(c.kept));
        EXPECT_EQ(set.profiles[0].ExeName[3].toQString(), value.left(c.kept));
        EXPECT_EQ(set.profiles[0].Profil_Name.toQString(), value.left(c.keptOfName));
        ASSERT_TRUE(SaveAll(settingsPath(), set));
        // Saving the cut values and loading them again gives the same set, so nothing trimmed on
        // reload differs from what the first load kept.
        EXPECT_EQ(loadFrom(ReadBytes(settingsPath())), set);
    }
}

TEST_F(ConfigurationStoreTest, SaveKeepsUnknownKeysSectionsAndLines)
{
    // The file holds a comment, an unknown key, a line without "=", a repeated section and an
    // unknown section. Only the first Profile1Setting is read, which is why "Mine" appears and not
    // "Shadowed".
    const QByteArray content = "; written by hand\n"
                               "[Setting]\nTotle=2\nFuture=yes\nstray line\n"
                               "[Profile1Setting]\nProfil_Name=Mine\nExtra=42\n"
                               "[Profile1Setting]\nProfil_Name=Shadowed\n"
                               "[Vendor]\nblob=zz\n";
    ProfileSet set = loadFrom(content);
    EXPECT_EQ(set.profiles[1].Profil_Name.toQString(), "Mine");
    ASSERT_TRUE(SaveAll(settingsPath(), set));
    const QByteArray after = ReadBytes(settingsPath());
    for (const char* kept : {"; written by hand\n", "Future=yes\n", "stray line\n", "Extra=42\n",
                             "[Profile1Setting]\nProfil_Name=Shadowed\n", "[Vendor]\nblob=zz\n"})
        EXPECT_TRUE(after.contains(kept)) << kept;
    ProfileSet reloaded;
    LoadConfiguration(reloaded, QString(), settingsPath());
    // Unknown content kept in the file does not change what the next load reads.
    EXPECT_EQ(reloaded, set);
}

TEST_F(ConfigurationStoreTest, BadFilesLoadDefaultsAndAreNeverCutOnSave)
{
    QByteArray random;
    std::uint32_t state = 7;
    // A fixed seed gives the same 64 KiB on every run. The top byte of each state becomes one byte
    // of the file.
    for (int i = 0; i < 65536; ++i) {
        state = state * 1664525 + 1013904223;
        random += static_cast<char>(state >> 24);
    }
    // Building the array with an explicit length keeps the embedded NULs. Only the literal's
    // terminating NUL is dropped.
    static const char kNulsInValues[] = "[Setting]\nTotle=3\0\0 9\n[Profile0Setting]\nProfil_Name=ab\0cd\n";
    struct Case {
        const char* what;
        QByteArray content;
    };
    const Case cases[] = {
        {"random bytes", random},
        {"NUL bytes", QByteArray(5000, '\0')},
        {"NULs inside a value", QByteArray(kNulsInValues, sizeof kNulsInValues - 1)},
        {"100000-character line", "[Setting]\nTotle=2\n" + QByteArray(100000, 'x') + "\n"},
        {"lines without =", "[Setting]\nTotle\nCurrent\n[Profile0Setting\nGroupID 3\n"},
        {"blob of wrong length", "[Profile0Setting]\nButtonAssigned0=00A1\n"},
        {"blob not hexadecimal", "[Profile0Setting]\nButtonAssigned0=" + QByteArray(762, 'Z') + "\n"},
        {"UTF-16 without content", "\xFF\xFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSet set = loadFrom(c.content);
        EXPECT_GE(set.Totle, 1);
        EXPECT_LE(set.Totle, 6);
        // Whatever the damage, button 0 of slot 0 comes out as its default code 0xA0.
        EXPECT_EQ(set.profiles[0].ButtonAssigned[0].functionCode, 0xA0);
        ASSERT_TRUE(SaveAll(settingsPath(), set));
        ProfileSet reloaded;
        LoadConfiguration(reloaded, QString(), settingsPath());
        EXPECT_EQ(reloaded, set);
        // Nothing of the original is lost: all that a save does is add or replace keys.
        const QByteArray after = ReadBytes(settingsPath());
        // A save adds or replaces keys, so the file can only grow or stay the same size.
        EXPECT_GE(after.size(), c.content.size());
    }
}

TEST_F(ConfigurationStoreTest, HugeFileLoadsAndSurvivesSave)
{
    // 50 MB of unknown keys behind a small valid configuration.
    QByteArray content = "[Setting]\nTotle=2\nCurrent=1\n[Junk]\n";
    const QByteArray line = "k=" + QByteArray(98, 'j') + "\n";
    // Reserving once avoids growing the 50 MB buffer step by step in the loop below.
    content.reserve(50 * 1024 * 1024 + 100);
    while (content.size() < 50 * 1024 * 1024)
        content += line;
    ProfileSet set = loadFrom(content);
    EXPECT_EQ(set.Totle, 2);
    EXPECT_EQ(set.Current, 1);
    ASSERT_TRUE(SaveAll(settingsPath(), set));
    // The file grows, because the save adds the keys the small configuration lacked.
    EXPECT_GT(QFileInfo(settingsPath()).size(), content.size());
}

TEST_F(ConfigurationStoreTest, FolderOrReadOnlyFileInsteadOfSettings)
{
    ASSERT_TRUE(QDir().mkpath(settingsPath()));
    ProfileSet set;
    // A folder where the file should be loads as the defaults, and Totle 6 shows it.
    LoadConfiguration(set, QString(), settingsPath());
    EXPECT_EQ(set.Totle, 6);
    EXPECT_FALSE(SaveAll(settingsPath(), set));
    // The failed save leaves the folder in place.
    EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
    QDir(settingsPath()).removeRecursively();

    const QByteArray content = "[Setting]\nTotle=3\n";
    ASSERT_TRUE(WriteBytes(settingsPath(), content));
    // This result is not checked. The failed save and the unchanged bytes below rely on the file
    // being read-only.
    QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::ReadUser);
    LoadConfiguration(set, QString(), settingsPath());
    EXPECT_EQ(set.Totle, 3);
    EXPECT_FALSE(SaveAll(settingsPath(), set));
    EXPECT_EQ(ReadBytes(settingsPath()), content);
}

TEST_F(ConfigurationStoreTest, SingleProfileSectionRoundTrip)
{
    const QString exchange = folders_.path("Game.ini");
    ProfileRecord record;
    record.Profil_Name = QStringLiteral("Game \u0159");
    record.DPI_Value = {0, 4, 4, 1};
    record.ButtonAssigned[5].functionCode = 0xD3;
    record.ExeName[6] = QStringLiteral("game.exe");
    // The exchange file holds one section named ProfileSetting whatever number is passed. The load
    // below therefore reads it back with 0.
    ASSERT_TRUE(SaveProfile(exchange, record, 3, true));
    EXPECT_TRUE(ReadBytes(exchange).startsWith("[ProfileSetting]\nGroupID=0\nDPI_Cur=1\nDPI_Value0=0\nDPI_Color0=65280\n"));
    ProfileRecord loaded;
    LoadProfile(exchange, loaded, 0, true);
    EXPECT_EQ(loaded, record);
}

// A profile exchange file in UTF-16 may hold half of a surrogate pair in a name or a path. The profile keeps U+FFFD in
// its place, so the UTF-8 settings file it is saved into stays UTF-8 and gives the profile back as it is.
TEST_F(ConfigurationStoreTest, AnImportedTextWithALoneSurrogateKeepsAReplacementCharacter)
{
    const QString high = QString(QChar(0xD83C));
    const QString low = QString(QChar(0xDFAE));
    const QString exchange = folders_.path("Game.ini");
    // The file is encoded as UTF-16LE with CRLF line ends. It holds a lone high surrogate at the
    // end of the name, a lone low surrogate in the path, and a whole pair followed by a lone high
    // surrogate in the exe name.
    ASSERT_TRUE(WriteBytes(exchange, EncodeText("[ProfileSetting]\r\nProfil_Name=Game " + high + "\r\nExePath2=C:\\" +
                                                    low + "x\\game.exe\r\nExeName2=g" + high + low + high + ".exe\r\n",
                                                TextEncoding::Utf16LE)));
    ProfileRecord imported;
    LoadProfile(exchange, imported, 0, true);
    EXPECT_EQ(imported.Profil_Name.toQString(), QStringLiteral("Game \uFFFD"));
    EXPECT_EQ(imported.ExePath[2].toQString(), QStringLiteral("C:\\\uFFFDx\\game.exe"));
    EXPECT_EQ(imported.ExeName[2].toQString(), "g" + high + low + QStringLiteral("\uFFFD.exe"))
        << "a whole pair stays";

    ProfileSet set;
    ASSERT_TRUE(LoadConfiguration(set, QString(), settingsPath()));
    set.profiles[0] = imported;
    ASSERT_TRUE(SaveAll(settingsPath(), set));
    // Once the lone halves are replaced, the saved settings file still decodes as UTF-8.
    EXPECT_EQ(DecodeText(ReadBytes(settingsPath())).encoding, TextEncoding::Utf8);
    ProfileSet reloaded;
    LoadAll(settingsPath(), reloaded);
    EXPECT_EQ(reloaded.profiles[0], imported);
}

TEST_F(ConfigurationStoreTest, EveryFieldOfAProfileSurvivesSaveAndLoad)
{
    const ProfileRecord record = test::ChangedProfile();
    const QString exchange = folders_.path("Every.ini");
    // The same record goes through the settings file under section 4 and through an exchange file,
    // where the number passed does not pick the section.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "exchange file" : "settings file");
        const QString path = single ? exchange : settingsPath();
        ASSERT_TRUE(SaveProfile(path, record, 4, single));
        ProfileRecord loaded;
        LoadProfile(path, loaded, 4, single);
        EXPECT_EQ(loaded, record);
    }
}

TEST(DataFilesTest, PathsInsideTheFolder)
{
    // The folder's trailing slash is not doubled when each file name is joined on.
    const DataFiles files = DataFiles::InFolder("/home/u/.config/Quarvel/ZQ4105/");
    EXPECT_EQ(files.settings, "/home/u/.config/Quarvel/ZQ4105/GamingMouse");
    EXPECT_EQ(files.macros, "/home/u/.config/Quarvel/ZQ4105/MacroSetting");
    EXPECT_EQ(files.bullets, "/home/u/.config/Quarvel/ZQ4105/BulletSetting");
    // An empty folder gives empty paths rather than file names in the current folder.
    EXPECT_TRUE(DataFiles::InFolder(QString()).settings.isEmpty());
}

} // namespace
} // namespace zq
