/*
 * Tests MacroLibrary, which keeps macros in an INI file. The file has a [Setting] section whose
 * Total and numbered position keys name section numbers, plus [MacroProfileN] sections holding
 * Name, a hex Macro blob, ReaptTimes and ReaptType. Tests either write the file bytes themselves
 * or build entries through WriteMacro, then check the listed entries, the exact bytes on disk,
 * loading into buttons, import and export through exchange files, and the handling of damaged
 * files, failed saves and caching. Each library() call builds a new object over the same file,
 * while a kept object is checked for what it holds in memory.
 */
#include "macro/MacroLibrary.h"

#include "core/ExchangeFile.h"
#include "core/TextEncoding.h"
#include "tests/macro/LibraryTestSupport.h"
#include "tests/support/FileAccessCounter.h"
#include "tests/support/FileTimes.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zq {
namespace {

using test::Blob;
using test::Events;
using test::ReadBytes;
using test::WriteBytes;

// Three events: press of 0x14, a 120 ms delay, then release.
const MacroEventBlock kKeyA = Events({{0x14, 0, 1}, {0xFF, 0, 120}, {0x14, 0, 0}});
const MacroEventBlock kClick = Events({{0x01, 0, 1}, {0x01, 0, 0}});

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

class MacroLibraryTest : public ::testing::Test {
protected:
    // Expected display names such as "text146" come from what TestText returns for a number.
    MacroLibrary library() const { return MacroLibrary(path_, &test::TestText); }

    // Entries at sections 0 .. n-1, made the way the editor makes them, then loaded.
    MacroLibrary libraryWith(const QStringList& names) const
    {
        // Starts from no file, so entry i takes section i with repeat times i and repeat type 1.
        // Odd positions hold kClick and even ones kKeyA.
        QFile::remove(path_);
        for (int i = 0; i < names.size(); ++i)
            EXPECT_TRUE(library().WriteMacro(i, true, names[i], i, 1, i % 2 ? kClick : kKeyA));
        MacroLibrary loaded = library();
        loaded.LoadAll();
        return loaded;
    }

    QString exchangeFile(const QByteArray& content) const
    {
        // Every call writes the same file, replacing whatever an earlier call put there.
        const QString path = folders_.path("exchange.mac");
        EXPECT_TRUE(WriteBytes(path, content));
        return path;
    }

    test::TestFolders folders_;
    // path_ is initialised from folders_, which works because folders_ is declared first.
    const QString path_ = folders_.path("MacroSetting");
};

TEST_F(MacroLibraryTest, WriteMacroListsNewMacrosAndEditsSectionsInPlace)
{
    const QByteArray before = "[Setting]\r\nTotal=1\r\n0=0\r\n[MacroProfile0]\r\nName=Old\r\n[Other]\r\nx=1\r\n";
    ASSERT_TRUE(WriteBytes(path_, before));
    // Arguments are section, whether the macro is new, name, repeat times, repeat type and events.
    // A new macro adds position key 1=3, raises Total to 2 and puts its section at the end of the
    // file.
    ASSERT_TRUE(library().WriteMacro(3, true, "New", 2, 1, kKeyA));
    // Editing section 0 replaces its Name in place and adds the missing keys after it. Total is
    // left alone, the foreign [Other] section survives, and the file's CR LF line ends are kept.
    ASSERT_TRUE(library().WriteMacro(0, false, "Renamed", 0, 2, kClick));
    EXPECT_EQ(ReadBytes(path_), "[Setting]\r\nTotal=2\r\n0=0\r\n1=3\r\n"
                                "[MacroProfile0]\r\nName=Renamed\r\nReaptTimes=0\r\nReaptType=2\r\nMacro=" +
                                    Utf8(Blob(kClick)) +
                                    "\r\n[Other]\r\nx=1\r\n"
                                    "[MacroProfile3]\r\nName=New\r\nReaptTimes=2\r\nReaptType=1\r\nMacro=" +
                                    Utf8(Blob(kKeyA)) + "\r\n");

    const MacroRecord record = library().ReadMacro(3);
    EXPECT_EQ(record.name, "New");
    EXPECT_EQ(record.repeatTimes, 2);
    EXPECT_EQ(record.repeatType, 1);
    EXPECT_EQ(record.events, kKeyA);
    // eventCount counts the three leading events of kKeyA.
    EXPECT_EQ(record.eventCount(), 3);
}

TEST_F(MacroLibraryTest, WriteMacroRefusesWhatCouldNotBeListed)
{
    struct Case {
        const char* what;
        QByteArray file;
        int section;
        bool ok;
        QByteArray after; // empty: the file is unchanged
    };
    // Total 100 means the library is full, and 250 is beyond it, so both refuse. A negative Total
    // counts as 0, so the new macro takes position key 0 and Total becomes 1, written with the LF
    // line ends of the existing file.
    const Case cases[] = {
        {"negative section", "[Setting]\nTotal=0\n", -1, false, {}},
        {"library full", "[Setting]\nTotal=100\n", 5, false, {}},
        {"total beyond the capacity", "[Setting]\nTotal=250\n", 5, false, {}},
        {"negative total counts as none", "[Setting]\nTotal=-5\n", 7, true,
         "[Setting]\nTotal=1\n0=7\n[MacroProfile7]\nName=n\nReaptTimes=0\nReaptType=0\nMacro=" +
             Utf8(Blob(kClick)) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path_, c.file));
        EXPECT_EQ(library().WriteMacro(c.section, true, "n", 0, 0, kClick), c.ok);
        EXPECT_EQ(ReadBytes(path_), c.after.isEmpty() ? c.file : c.after);
    }
}

// The stored form of a macro, written out by hand from the format rules: the 368 bytes in memory order as
// upper-case digits, then the checksum 0x14 + 0x01 + 0xFF + 0x78 + 0x14 = 0x1A0, of which A0 is kept.
TEST_F(MacroLibraryTest, SavedMacrosHoldTheBlobOfTheFileFormat)
{
    // Each event is four bytes: the code, a zero byte, then the 16-bit value low byte first, so
    // 120 shows as 7800. The 712 zeros are the 89 empty events of the 92, at eight digits each.
    const QByteArray keyA = "14000100"
                            "FF007800"
                            "14000000" +
                            QByteArray(712, '0') + "A0";
    // 368 bytes give 736 digits, plus two checksum digits.
    ASSERT_EQ(keyA.size(), 738);
    EXPECT_EQ(Utf8(Blob(kKeyA)), keyA) << "the helper the other tests build their files with";

    const MacroLibrary lib = libraryWith({"A"});
    ASSERT_TRUE(lib.SaveAll());
    // SaveAll writes its own key order (Name, Macro, ReaptTimes, ReaptType), unlike the order
    // WriteMacro left in the earlier test.
    EXPECT_EQ(ReadBytes(path_), "[Setting]\nTotal=1\n0=0\n[MacroProfile0]\nName=A\nMacro=" + keyA +
                                    "\nReaptTimes=0\nReaptType=1\n");
    EXPECT_EQ(library().ReadMacro(0).events, kKeyA);
}

TEST_F(MacroLibraryTest, DamagedMacroValuesReadAsEmptyEverywhere)
{
    const QString good = Blob(kKeyA);
    QString badChecksum = good;
    // The correct checksum ends in A0, so 00 makes it wrong.
    badChecksum.replace(good.size() - 2, 2, "00");
    QString notHex = good;
    notHex[10] = u'G'; // replaces a '0': a decoder reading it as 0 would find the checksum right
    struct Case {
        const char* what;
        QString value;
        bool readable;
    };
    // Only an exact 738-digit value with a matching checksum is read, in either letter case.
    // Everything else reads as an empty block.
    const Case cases[] = {
        {"valid", good, true},
        {"lower-case digits", good.toLower(), true},
        {"736 digits without checksum", good.left(736), false},
        {"checksum wrong", badChecksum, false},
        {"not hexadecimal", notHex, false},
        {"too long", good + "00", false},
        {"empty", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path_, "[Setting]\nTotal=1\n0=2\n[MacroProfile2]\nName=Keys\nMacro=" + Utf8(c.value) +
                                          "\nReaptType=1\n"));
        // A damaged value yields an all-default block, never part of the events.
        const MacroEventBlock expected = c.readable ? kKeyA : MacroEventBlock{};
        EXPECT_EQ(library().ReadMacro(2).events, expected);

        MacroLibrary loaded = library();
        loaded.LoadAll();
        ASSERT_EQ(loaded.count(), 1);
        EXPECT_EQ(loaded.nameAt(0), "Keys") << "a damaged macro still lists under its name";
        EXPECT_EQ(loaded.eventsAt(0), expected);

        // The button starts with old events and count 2, so the test sees them replaced with the
        // empty block and count 0 instead of left in place.
        ButtonAssignment button;
        button.events = kClick; // stale events from an earlier apply
        button.eventCount = 2;
        button.libraryIndex = 2;
        EXPECT_EQ(loaded.LoadIntoButton(button), c.readable ? 3 : 0);
        EXPECT_EQ(button.events, expected);
    }
}

TEST_F(MacroLibraryTest, LoadIntoButtonCopiesEventsAndCountsLeadingOnes)
{
    // Filling every slot makes the count 92, the whole block.
    MacroEventBlock full;
    full.events.fill(MacroEvent{0x14, 0, 1});
    MacroEventBlock gapFirst = kKeyA;
    gapFirst.events[0].code = 0; // later slots still hold events
    struct Case {
        const char* what;
        MacroEventBlock block;
        int count;
    };
    // The count stops at the first code 0, so gapFirst counts 0. The events are still copied
    // whole, as the next checks show.
    const Case cases[] = {{"92 events", full, 92}, {"first code 0", gapFirst, 0}, {"three events", kKeyA, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file has no [Setting] section, yet LoadIntoButton reads section 4 directly. Its
        // repeat values 15 and 1 replace the button's 9 and 3.
        ASSERT_TRUE(WriteBytes(path_, "[MacroProfile4]\nMacro=" + Utf8(Blob(c.block)) + "\nReaptTimes=15\nReaptType=1\n"));
        ButtonAssignment button;
        button.functionCode = FunctionCode::Macro;
        button.libraryIndex = 4;
        button.repeatType = 3;
        button.repeatCount = 9;
        EXPECT_EQ(library().LoadIntoButton(button), c.count);
        EXPECT_EQ(button.eventCount, c.count);
        EXPECT_EQ(button.events, c.block);
        EXPECT_EQ(button.repeatType, 1) << "the macro's repeat setting travels with its events";
        EXPECT_EQ(button.repeatCount, 15);
    }
}

// What the apply embeds for the macro of section 0, the section a fresh library gives its first macro.
TEST_F(MacroLibraryTest, LoadIntoButtonReadsSectionZeroAndItsRepeatEdits)
{
    ProfileRecord profile;
    // A reference into the profile, so LoadIntoButtons' changes are seen through it.
    ButtonAssignment& button = profile.ButtonAssigned[3];
    button.functionCode = FunctionCode::Macro;
    button.libraryIndex = 0;
    ASSERT_TRUE(library().WriteMacro(0, true, "First", 15, 1, kKeyA));
    library().LoadIntoButtons(profile);
    EXPECT_EQ(button.events, kKeyA);
    EXPECT_EQ(button.eventCount, 3);
    EXPECT_EQ(button.repeatType, 1);
    EXPECT_EQ(button.repeatCount, 15);

    // The editor turns "fixed 15" into "once": the next apply carries that, not the count chosen with the macro.
    ASSERT_TRUE(library().WriteMacro(0, false, "First", 0, 0, kClick));
    library().LoadIntoButtons(profile);
    EXPECT_EQ(button.events, kClick);
    EXPECT_EQ(button.repeatType, 0);
    EXPECT_EQ(button.repeatCount, 0);
}

TEST_F(MacroLibraryTest, LoadIntoButtonsRefreshesOnlyMacroButtons)
{
    // Only section 1 exists in the file.
    ASSERT_TRUE(WriteBytes(path_, "[MacroProfile1]\nMacro=" + Utf8(Blob(kKeyA)) + "\n"));
    ProfileRecord profile;
    ButtonAssignment& macro = profile.ButtonAssigned[2];
    ButtonAssignment& noEntry = profile.ButtonAssigned[3];
    ButtonAssignment& missing = profile.ButtonAssigned[4];
    ButtonAssignment& recoil = profile.ButtonAssigned[5];
    // Every button starts as a macro with kClick and count 2, so a button that was not refreshed
    // still shows kClick.
    for (ButtonAssignment* button : {&macro, &noEntry, &missing, &recoil}) {
        button->functionCode = FunctionCode::Macro;
        button->events = kClick;
        button->eventCount = 2;
    }
    macro.libraryIndex = 1;
    noEntry.libraryIndex = -1;
    missing.libraryIndex = 6;
    recoil.functionCode = FunctionCode::Recoil;
    recoil.libraryIndex = 1;

    library().LoadIntoButtons(profile);
    EXPECT_EQ(macro.events, kKeyA);
    EXPECT_EQ(macro.eventCount, 3);
    EXPECT_EQ(noEntry.events, MacroEventBlock{}) << "a button without a macro plays nothing";
    EXPECT_EQ(noEntry.eventCount, 0);
    // Section 6 is absent, so this button is cleared just like one with no section.
    EXPECT_EQ(missing.events, MacroEventBlock{});
    EXPECT_EQ(missing.eventCount, 0);
    EXPECT_EQ(recoil.events, kClick) << "recoil buttons are the recoil library's";
}

// Section 0 holds an entry like any other: a button playing it gets its events, alone and among the profile's buttons.
TEST_F(MacroLibraryTest, AButtonPlayingSectionZeroGetsItsEvents)
{
    ASSERT_TRUE(WriteBytes(path_, "[MacroProfile0]\nMacro=" + Utf8(Blob(kKeyA)) + "\n[MacroProfile1]\nMacro=" +
                                      Utf8(Blob(kClick)) + "\n"));
    struct Case {
        int button;
        int section;
        MacroEventBlock events;
        int count;
    };
    // Buttons 0 and 6 both play section 0, so one section can feed several buttons.
    const Case cases[] = {{0, 0, kKeyA, 3}, {3, 1, kClick, 2}, {6, 0, kKeyA, 3}};
    ProfileRecord profile;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", section " << c.section);
        ButtonAssignment& button = profile.ButtonAssigned[c.button];
        button.functionCode = FunctionCode::Macro;
        button.libraryIndex = c.section;
        // A copy, so the single-button load leaves the profile untouched for the LoadIntoButtons
        // check that follows.
        ButtonAssignment single = button;
        EXPECT_EQ(library().LoadIntoButton(single), c.count);
        EXPECT_EQ(single.events, c.events);
    }
    library().LoadIntoButtons(profile);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " among the profile's");
        EXPECT_EQ(profile.ButtonAssigned[c.button].events, c.events);
        EXPECT_EQ(profile.ButtonAssigned[c.button].eventCount, c.count);
    }
}

TEST_F(MacroLibraryTest, SaveAllReplacesTheFileWithItsOwnLayout)
{
    // A Windows file: UTF-16, CR LF, keys in another order, a comment, strays and a foreign section.
    const QString windows = "[Setting]\r\n; comment\r\nTotal=2\r\n1=0\r\n0=5\r\nStray=1\r\n"
                            "[MacroProfile5]\r\nReaptType=3\r\nName=Zweite \u00fc\r\nMacro=" +
                            Blob(kKeyA) +
                            "\r\n[MacroProfile0]\r\nName=Erste\r\nMacro=" + Blob(kClick) +
                            "\r\nReaptTimes=7\r\nReaptType=1\r\n[Junk]\r\nk=v\r\n";
    // Position key 1 appears before key 0, but positions decide the order: section 5, then section
    // 0.
    ASSERT_TRUE(WriteBytes(path_, EncodeText(windows, TextEncoding::Utf16LE)));
    MacroLibrary loaded = library();
    loaded.LoadAll();
    ASSERT_TRUE(loaded.SaveAll());
    // Exactly what deleting the file and writing a new one gave: a new file is UTF-8 with LF.
    EXPECT_EQ(ReadBytes(path_), "[Setting]\nTotal=2\n0=5\n1=0\n"
                                "[MacroProfile5]\nName=Zweite \xC3\xBC\nMacro=" +
                                    Utf8(Blob(kKeyA)) +
                                    "\nReaptTimes=0\nReaptType=3\n"
                                    "[MacroProfile0]\nName=Erste\nMacro=" +
                                    Utf8(Blob(kClick)) + "\nReaptTimes=7\nReaptType=1\n");

    // This object never loaded, so its save replaces the two-entry file with an empty list.
    const MacroLibrary empty = library();
    ASSERT_TRUE(empty.SaveAll());
    EXPECT_EQ(ReadBytes(path_), "[Setting]\nTotal=0\n");
}

TEST_F(MacroLibraryTest, FailedSavesLeaveTheOldFileWhole)
{
    MacroLibrary loaded = libraryWith({"A", "B"});
    const QByteArray before = ReadBytes(path_);
    // A read-only file makes every write below fail.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadUser);

    EXPECT_FALSE(loaded.SaveAll());
    EXPECT_FALSE(loaded.RemoveAt(0));
    EXPECT_EQ(loaded.names(), QStringList({"A", "B"})) << "memory is what the file still holds";
    // An empty path is expected to end in NotSaved, with nothing added to the list.
    EXPECT_EQ(loaded.ImportOne(QString()), MacroLibrary::ImportResult::NotSaved);
    EXPECT_EQ(loaded.names(), QStringList({"A", "B"}));
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_FALSE(loaded.WriteMacro(0, false, "C", 0, 0, kClick));
    EXPECT_EQ(ReadBytes(path_), before);

    QFile::remove(path_);
    // A folder now stands at the file's path. The failed save must leave it a folder.
    ASSERT_TRUE(QDir().mkpath(path_));
    EXPECT_FALSE(loaded.SaveAll());
    EXPECT_TRUE(QFileInfo(path_).isDir());
}

// A delete that could not be saved must not free the section of the macro still in the file: a macro made once the
// file can be written again would take it and overwrite that macro.
TEST_F(MacroLibraryTest, AFailedRemoveLeavesTheSectionsToTheirMacros)
{
    MacroLibrary lib = libraryWith({"A", "B", "C"});
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadUser);
    EXPECT_FALSE(lib.RemoveAt(0));
    // Restoring write permission lets the next write succeed, which is what the test needs.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);

    // Section 0 still belongs to A because the remove failed, so the next free section is 3, not
    // 0.
    ASSERT_EQ(lib.NextFreeSection(), 3);
    ASSERT_TRUE(lib.WriteMacro(lib.NextFreeSection(), true, "D", 0, 0, kClick));
    lib.LoadAll();
    EXPECT_EQ(lib.names(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(lib.eventsAt(0), kKeyA);
    // Four entries are now listed in the file.
    EXPECT_EQ(IniFile(path_).GetInt("Setting", "Total", 0), 4);
}

TEST_F(MacroLibraryTest, RemovingKeepsSectionNumbersAndLeavesAGap)
{
    MacroLibrary lib = libraryWith({"A", "B", "C"});
    // Positions shift while section numbers stay: B now stands at position 0 with section 1.
    // Section 0 becomes the lowest free section.
    ASSERT_TRUE(lib.RemoveAt(0));
    MacroLibrary reloaded = library();
    reloaded.LoadAll();
    for (const MacroLibrary* l : {&lib, &reloaded}) {
        ASSERT_EQ(l->names(), QStringList({"B", "C"}));
        EXPECT_EQ(l->sectionNumberAt(0), 1);
        EXPECT_EQ(l->sectionNumberAt(1), 2);
        EXPECT_EQ(l->eventsAt(0), kClick);
        // RepeatPair holds type then times. Section 1 was written with times 1 and section 2 with
        // times 2, both of type 1.
        EXPECT_EQ(l->repeatAt(0), (MacroLibrary::RepeatPair{1, 1}));
        EXPECT_EQ(l->repeatAt(1), (MacroLibrary::RepeatPair{1, 2}));
        EXPECT_EQ(l->sectionNumberAt(2), -1);
        EXPECT_EQ(l->NextFreeSection(), 0);
    }
    EXPECT_EQ(lib.SectionAt(0), 1);
    EXPECT_EQ(lib.SectionAt(1), 2);
    EXPECT_EQ(lib.SectionAt(2), -1);
    EXPECT_EQ(lib.SectionAt(-1), -1);

    const QByteArray saved = ReadBytes(path_);
    // Positions outside 0..1 report success, yet change neither the list nor the file bytes.
    for (const int outside : {-1, 2, 99})
        EXPECT_TRUE(lib.RemoveAt(outside));
    EXPECT_EQ(lib.count(), 2);
    EXPECT_EQ(ReadBytes(path_), saved);

    // The gap is filled by the next new macro, which is listed last.
    ASSERT_TRUE(lib.WriteMacro(lib.NextFreeSection(), true, "D", 0, 0, kKeyA));
    lib.LoadAll();
    EXPECT_EQ(lib.names(), QStringList({"B", "C", "D"}));
    // D takes the freed section 0 but stands last, at position 2.
    EXPECT_EQ(lib.sectionNumberAt(2), 0);
}

// Where a section stands inside the list: a key past "Total" finds nothing, and a position whose section is missing
// or taken is no longer where the file put it.
TEST_F(MacroLibraryTest, PositionOfSectionFindsTheListedPositionHoldingIt)
{
    // Total is 4, so key 4 is ignored. Position 2 has no key, so it names section 2, which is
    // absent and is dropped. Position 3 repeats section 9.
    ASSERT_TRUE(WriteBytes(path_, "[Setting]\nTotal=4\n0=4\n1=9\n3=9\n4=6\n"
                                  "[MacroProfile4]\n[MacroProfile9]\n[MacroProfile6]\n"));
    MacroLibrary lib = library();
    lib.LoadAll();
    ASSERT_EQ(lib.count(), 3) << "position 2 names section 2, which the file lacks";
    struct Case {
        int section;
        int position;
    };
    // The repeated 9 at position 3 gets the lowest free number, 0, and stands third. Section 6
    // appears only past Total, and section 2 never loaded.
    const Case cases[] = {{4, 0}, {9, 1}, {0, 2}, {6, -1}, {2, -1}, {-1, -1}};
    for (const Case c : cases)
        EXPECT_EQ(lib.PositionOfSection(c.section), c.position) << c.section;

    // After the first of three is removed, the third stands at position 1.
    lib = libraryWith({"A", "B", "C"});
    ASSERT_TRUE(lib.RemoveAt(0));
    // With A removed, C (section 2) moves up to position 1 and section 0 is no longer listed.
    EXPECT_EQ(lib.PositionOfSection(2), 1);
    EXPECT_EQ(lib.PositionOfSection(0), -1);
}

TEST_F(MacroLibraryTest, ImportedNamesGetASuffixForEveryEqualName)
{
    // A suffix on 49 characters would exceed the 49-character limit, so the name is cut to 47 and
    // then gets "-1".
    const QString long49(49, u'x');
    struct Case {
        QStringList listed;
        QString imported;
        QString stored;
    };
    // Each listed name equal to the name so far adds "-1", compared case-sensitively, so "a"
    // leaves "A" as it is.
    const Case cases[] = {
        {{"A", "B", "C"}, "A", "A-1"},
        {{"A", "B", "C"}, "C", "C-1"},
        {{"A", "A-1"}, "A", "A-1-1"},
        {{"A-1", "A"}, "A", "A-1"}, // compared in list order, so the earlier name is not seen again
        {{"a"}, "A", "A"},
        {{long49}, long49, QString(47, u'x') + "-1"},
        {{}, "A", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.join(',').toStdString() + " + " + c.imported.toStdString());
        MacroLibrary lib = libraryWith(c.listed);
        // Taken before the import, to check that the import uses the next free section.
        const int section = lib.NextFreeSection();
        const QString exchange = exchangeFile("[MacroProfile]\nName=" + Utf8(c.imported) + "\nMacro=" +
                                              Utf8(Blob(kKeyA)) + "\nReaptTimes=4\nReaptType=1\n");
        ASSERT_EQ(lib.ImportOne(exchange), MacroLibrary::ImportResult::Appended);
        const int last = lib.count() - 1;
        EXPECT_EQ(last, c.listed.size());
        EXPECT_EQ(lib.nameAt(last), c.stored);
        EXPECT_EQ(lib.sectionNumberAt(last), section);
        EXPECT_EQ(lib.eventsAt(last), kKeyA);
        EXPECT_EQ(lib.repeatAt(last), (MacroLibrary::RepeatPair{1, 4}));
        // NameOf reads the section's stored name, showing that the import was saved under it.
        EXPECT_EQ(lib.NameOf(section), c.stored) << "saved";
    }
}

TEST_F(MacroLibraryTest, ExportedMacroImportsAsACopy)
{
    MacroLibrary lib = libraryWith({"First", "Second"});
    // ExportOne writes into the unnumbered [MacroProfile] section after its existing key and keeps
    // [Mine] untouched.
    const QString exchange = exchangeFile("[Mine]\nkeep=1\n[MacroProfile]\nOld=1\n");
    ASSERT_TRUE(lib.ExportOne(1, exchange));
    EXPECT_EQ(ReadBytes(exchange), "[Mine]\nkeep=1\n[MacroProfile]\nOld=1\nName=Second\nMacro=" +
                                       Utf8(Blob(kClick)) + "\nReaptTimes=1\nReaptType=1\n");
    ASSERT_EQ(lib.ImportOne(exchange), MacroLibrary::ImportResult::Appended);
    EXPECT_EQ(lib.nameAt(2), "Second-1");
    EXPECT_EQ(lib.eventsAt(2), kClick);
    // The copy keeps the repeat pair of the exported macro.
    EXPECT_EQ(lib.repeatAt(2), lib.repeatAt(1));

    const QString nowhere = folders_.path("nowhere.mac");
    // After the import there are three positions, 0..2, so -1 and 3 are outside. Nothing is
    // exported and no file is created.
    for (const int outside : {-1, 3})
        EXPECT_FALSE(lib.ExportOne(outside, nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(MacroLibraryTest, ExchangeFilesWithoutTheMacroImportAsAnEmptyEntry)
{
    struct Case {
        const char* what;
        QByteArray content;
    };
    // Only an unnumbered [MacroProfile] section counts, so [MacroProfile0] contributes nothing.
    // Each file yields an entry with an empty name, an empty block and a default repeat pair.
    const Case cases[] = {
        {"empty", ""},
        {"only other sections", "[Setting]\nTotal=3\n[MacroProfile0]\nName=Wrong\n"},
        {"UTF-16 mark only", "\xFF\xFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroLibrary lib = libraryWith({"A"});
        ASSERT_EQ(lib.ImportOne(exchangeFile(c.content)), MacroLibrary::ImportResult::Appended);
        ASSERT_EQ(lib.count(), 2);
        EXPECT_EQ(lib.nameAt(1), "");
        EXPECT_EQ(lib.eventsAt(1), MacroEventBlock{});
        EXPECT_EQ(lib.repeatAt(1), MacroLibrary::RepeatPair{});
    }
}
TEST_F(MacroLibraryTest, ExchangeFilesThatCannotBeReadAsTextAreRefused)
{
    QByteArray binary;
    // Cycles through all byte values, NUL included, so the content is not text.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    const QString folder = folders_.path("folder.mac");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"binary", exchangeFile(binary)},
        // Binary with the section in it: still no file anyone wrote as text.
        {"binary around the section", exchangeFile(QByteArray("\0\1\n[MacroProfile]\nName=X\n\0", 26))},
        {"a folder", folder},
        {"missing", folders_.path("absent.mac")},
        // Text, but larger than any exchange file: refused before it is read whole.
        {"far too large", exchangeFile("[MacroProfile]\nName=X\n;" + QByteArray(kMaxExchangeFileSize, 'x') + "\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroLibrary lib = libraryWith({"A"});
        const QByteArray before = ReadBytes(path_);
        EXPECT_EQ(lib.ImportOne(c.path), MacroLibrary::ImportResult::Unreadable);
        EXPECT_EQ(lib.names(), QStringList{"A"});
        // A refused import takes no section, so section 1 stays free.
        EXPECT_EQ(lib.NextFreeSection(), 1);
        EXPECT_EQ(ReadBytes(path_), before);
    }
}

TEST_F(MacroLibraryTest, FullLibraryRefusesImportsAndHasNoDefaultName)
{
    QByteArray content = "[Setting]\nTotal=100\n";
    // 100 position keys and 100 sections, each named "Macro i+1", fill the library.
    for (int i = 0; i < 100; ++i)
        content += QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    for (int i = 0; i < 100; ++i)
        content += "[MacroProfile" + QByteArray::number(i) + "]\nName=Macro " + QByteArray::number(i + 1) + "\n";
    ASSERT_TRUE(WriteBytes(path_, content));
    MacroLibrary lib = library();
    lib.LoadAll();
    ASSERT_EQ(lib.count(), 100);
    // A full library has no free section and no default name, refuses imports and leaves the file
    // byte for byte as it was.
    EXPECT_EQ(lib.NextFreeSection(), -1);
    EXPECT_EQ(lib.DefaultNewName(), "");
    EXPECT_EQ(lib.ImportOne(exchangeFile("[MacroProfile]\nName=X\n")), MacroLibrary::ImportResult::Refused);
    EXPECT_EQ(lib.count(), 100);
    EXPECT_EQ(ReadBytes(path_), content);
}

TEST_F(MacroLibraryTest, DisplayAndDefaultNames)
{
    // The entries take sections 0..3, and section 3's name is empty.
    MacroLibrary lib = libraryWith({"Macro 1", "macro 2", "Macro 3", ""});
    EXPECT_EQ(lib.NameOf(-1), "text146") << "a button without a macro says so";
    EXPECT_EQ(lib.NameOf(0), "Macro 1");
    // An empty name shows as "Macro " plus the section number plus one.
    EXPECT_EQ(lib.NameOf(3), "Macro 4") << "empty name";
    EXPECT_EQ(lib.NameOf(9), "Macro 10") << "missing section";
    // "Macro 1" is listed, and "macro 2" differs only in case, so "Macro 2" is the first free
    // default name.
    EXPECT_EQ(lib.DefaultNewName(), "Macro 2") << "names compare case-sensitively";
}

// Bad library files load into at most 100 entries with distinct section numbers, and a save keeps every
// entry that loaded.
TEST_F(MacroLibraryTest, BadLibraryFilesLoadSoundlyAndSurviveASave)
{
    QByteArray over = "[Setting]\nTotal=150\n";
    for (int i = 0; i < 150; ++i)
        over += "[MacroProfile" + QByteArray::number(i) + "]\nName=M" + QByteArray::number(i) + "\n";
    const QByteArray keyA = Utf8(Blob(kKeyA));
    struct Case {
        const char* what;
        QByteArray content;
        QStringList names;
        QList<int> sections;
    };
    // With no position keys, positions name their own numbers. So an enormous Total still yields
    // only A (position 0) and B (position 3), in that order. A repeated 4 gets the lowest free 1
    // and copies A, while -1 and 250 are given 0.
    const Case cases[] = {
        {"negative total", "[Setting]\nTotal=-3\n0=0\n[MacroProfile0]\nName=A\n", {}, {}},
        {"total not a number", "[Setting]\nTotal=many\n", {}, {}},
        {"missing sections", "[Setting]\nTotal=2\n0=7\n1=8\n[MacroProfile8]\n", {""}, {8}},
        {"total far too large", "[Setting]\nTotal=2147483647\n[MacroProfile3]\nName=B\n[MacroProfile0]\nName=A\n",
         {"A", "B"}, {0, 3}},
        {"repeated section", "[Setting]\nTotal=3\n0=4\n1=4\n2=0\n[MacroProfile4]\nName=A\nMacro=" + keyA +
             "\n[MacroProfile0]\nName=B\n",
         {"A", "A", "B"}, {4, 1, 0}},
        {"negative section", "[Setting]\nTotal=2\n0=-1\n1=1\n[MacroProfile-1]\nName=N\nMacro=" + keyA +
             "\n[MacroProfile1]\n",
         {"N", ""}, {0, 1}},
        {"section beyond 99", "[Setting]\nTotal=1\n0=250\n[MacroProfile250]\nName=Far\n", {"Far"}, {0}},
        {"no file content", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path_, c.content));
        MacroLibrary lib = library();
        lib.LoadAll();
        EXPECT_EQ(lib.names(), c.names);
        for (int i = 0; i < c.sections.size(); ++i)
            EXPECT_EQ(lib.sectionNumberAt(i), c.sections[i]) << i;
        // The file lists what memory holds from the load on, so the editors' writes land where memory says.
        const IniFile onDisk(path_);
        EXPECT_EQ(onDisk.GetInt("Setting", "Total", 0), lib.count());
        for (int i = 0; i < lib.count(); ++i)
            EXPECT_EQ(onDisk.GetInt("Setting", QString::number(i), -1), lib.sectionNumberAt(i)) << i;

        // A save followed by a fresh load must give back the same names, sections and events.
        ASSERT_TRUE(lib.SaveAll());
        MacroLibrary reloaded = library();
        reloaded.LoadAll();
        ASSERT_EQ(reloaded.names(), lib.names());
        for (int i = 0; i < lib.count(); ++i) {
            EXPECT_EQ(reloaded.sectionNumberAt(i), lib.sectionNumberAt(i)) << i;
            EXPECT_EQ(reloaded.eventsAt(i), lib.eventsAt(i)) << i;
        }
    }

    SCOPED_TRACE("total over 100");
    // 150 sections, with Total 150. Only positions 0–99 load, so the last entry is M99 in section
    // 99.
    ASSERT_TRUE(WriteBytes(path_, over));
    MacroLibrary lib = library();
    lib.LoadAll();
    ASSERT_EQ(lib.count(), 100);
    EXPECT_EQ(lib.nameAt(99), "M99");
    ASSERT_TRUE(lib.SaveAll());
    EXPECT_EQ(lib.SectionAt(99), 99);
    EXPECT_EQ(IniFile(path_).GetInt("Setting", "Total", 0), 100);
}

// A section number no button could hold, up to the largest int, is replaced where it enters, and the entry keeps
// what it was loaded with; display names are made for any number without overflow.
TEST_F(MacroLibraryTest, SectionNumbersOutsideTheLibraryGetAFreeNumber)
{
    const QByteArray keyA = Utf8(Blob(kKeyA));
    // Each number lies outside 0..99 and is replaced by 1, the lowest free number, since position
    // 1 holds section 0. The entry keeps its name and events.
    for (const QByteArray number : {"100", "250", "2147483647", "-2147483648"}) {
        SCOPED_TRACE(number.toStdString());
        ASSERT_TRUE(WriteBytes(path_, "[Setting]\nTotal=2\n0=" + number + "\n1=0\n[MacroProfile" + number +
                                          "]\nName=Far\nMacro=" + keyA + "\n[MacroProfile0]\nName=Zero\n"));
        MacroLibrary lib = library();
        lib.LoadAll();
        EXPECT_EQ(lib.names(), (QStringList{"Far", "Zero"}));
        EXPECT_EQ(lib.sectionNumberAt(0), 1);
        EXPECT_EQ(lib.sectionNumberAt(1), 0);
        EXPECT_EQ(lib.eventsAt(0), kKeyA);
        ASSERT_TRUE(lib.SaveAll());
        EXPECT_EQ(lib.SectionAt(0), 1);
        EXPECT_EQ(lib.NameOf(1), "Far");
    }
    struct Case {
        int section;
        const char* name;
    };
    // The display number is the section plus one, so INT_MAX must give 2147483648 without
    // overflowing int.
    for (const Case c : {Case{2147483647, "Macro 2147483648"}, Case{-2147483647 - 1, "Macro -2147483647"}})
        EXPECT_EQ(library().NameOf(c.section), c.name);
}

TEST_F(MacroLibraryTest, NamesAreStoredSoTheyReadBackUnchanged)
{
    const QString emoji = QStringLiteral("\U0001F600");
    struct Case {
        const char* what;
        QString given;
        QString stored;
    };
    // Blanks are trimmed before the cut, then the name is cut to 49 UTF-16 units and trimmed
    // again. A half surrogate pair is dropped, CR and LF each become a space, text stops at NUL,
    // and a lone surrogate becomes U+FFFD.
    const Case cases[] = {
        {"outer blanks", "  padded \t", "padded"},
        {"INI punctuation", "a=b;c[d]", "a=b;c[d]"},
        {"a section header", "[Setting]", "[Setting]"},
        {"comment mark first", ";x", ";x"},
        {"non-ASCII", QStringLiteral("\u017Dlu\u0165ou\u010Dk\u00FD \u4E2D\u6587 ") + emoji,
         QStringLiteral("\u017Dlu\u0165ou\u010Dk\u00FD \u4E2D\u6587 ") + emoji},
        {"line breaks", "two\nlines\r\nhere", "two lines  here"},
        {"NUL", QStringLiteral("cut") + QChar(0) + "rest", "cut"},
        {"5000 characters", QString(5000, u'n'), QString(49, u'n')},
        {"outer blanks before the cut", "   " + QString(60, u'n'), QString(49, u'n')},
        {"cut inside a surrogate pair", QString(48, u'x') + emoji, QString(48, u'x')},
        {"blank at the cut", QString(48, u'x') + " y", QString(48, u'x')},
        {"lone surrogate", QStringLiteral("a") + QChar(0xD800) + "b", QStringLiteral("a\uFFFDb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path_);
        ASSERT_TRUE(library().WriteMacro(0, true, c.given, 0, 0, kKeyA));
        EXPECT_EQ(library().ReadMacro(0).name, c.stored);
        MacroLibrary lib = library();
        lib.LoadAll();
        ASSERT_EQ(lib.count(), 1);
        EXPECT_EQ(lib.nameAt(0), c.stored);
        EXPECT_EQ(lib.NameOf(0), c.stored);
        ASSERT_TRUE(lib.SaveAll());
        lib.LoadAll();
        // Names like "[Setting]" or ones holding line breaks must not add sections or keys to the
        // file.
        ASSERT_EQ(lib.count(), 1) << "the name added no lines";
        EXPECT_EQ(lib.nameAt(0), c.stored);
        EXPECT_EQ(lib.eventsAt(0), kKeyA);
    }

    // Written by someone else: cut and trimmed on load as well.
    ASSERT_TRUE(WriteBytes(path_, "[Setting]\nTotal=1\n[MacroProfile0]\nName=   " + QByteArray(5000, 'w') + "\n"));
    MacroLibrary lib = library();
    lib.LoadAll();
    EXPECT_EQ(lib.nameAt(0), QString(49, u'w'));
    EXPECT_EQ(lib.NameOf(0), QString(49, u'w')) << "lists and display names must match";
}

} // namespace
} // namespace zq

namespace zq {
namespace {

// The library file is kept in memory: asked again and again, an unchanged file is read once; changed underneath by
// another program, with a new time, it is read again and the library shows what it now holds.
TEST_F(MacroLibraryTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> change;
        const char* name;
        MacroEventBlock events;
        int repeatTimes;
    };
    // The clock and AdvancePastFileTimes keep later file times distinct from the times the first
    // writes left.
    platform::ManualClock clock;
    const std::vector<Case> cases{
        {"an editor's save through another library",
         [](const QString& path) {
             // A second library object writes the file, so the first sees the change only through
             // the file.
             return MacroLibrary(path, &test::TestText).WriteMacro(0, false, "Edited", 7, 1, kClick);
         },
         "Edited", kClick, 7},
        {"a text editor's save in place, same size",
         [](const QString& path) {
             QByteArray bytes = ReadBytes(path);
             // Burst and Blast are the same length, so the file size stays the same and only the
             // modification time can reveal the change.
             return bytes.contains("Name=Burst") && WriteBytes(path, bytes.replace("Name=Burst", "Name=Blast"));
         },
         "Blast", kKeyA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path_);
        ASSERT_TRUE(library().WriteMacro(0, true, "Burst", 0, 1, kKeyA));
        ASSERT_TRUE(library().WriteMacro(1, true, "Spray", 0, 1, kClick));
        test::AdvancePastFileTimes(clock, path_, 60); // the file's times show any later change
        MacroLibrary lib = library();
        ButtonAssignment button;
        button.functionCode = FunctionCode::Macro;
        button.libraryIndex = 0;
        {
            // Counts reads and writes of the library file within this block. Three rounds of four
            // calls must read the file once and write it never.
            test::FileAccessCounter file(path_);
            for (int i = 0; i < 3; ++i) {
                lib.LoadAll();
                EXPECT_EQ(lib.NameOf(0), "Burst");
                EXPECT_EQ(lib.ReadMacro(0).events, kKeyA);
                EXPECT_EQ(lib.LoadIntoButton(button), kKeyA.EventCount());
            }
            EXPECT_EQ(file.reads(), 1);
            EXPECT_EQ(file.writes(), 0);
        }
        const test::FileTimes read = test::TimesOf(path_);
        ASSERT_TRUE(c.change(path_));
        // The change gets a time of its own, as one a while later would.
        ASSERT_TRUE(test::SetModificationTime(path_, read.modifiedNs + 100 * 1000 * 1000));
        lib.LoadAll();
        EXPECT_EQ(lib.nameAt(0), c.name);
        EXPECT_EQ(lib.NameOf(0), c.name);
        EXPECT_EQ(lib.eventsAt(0), c.events);
        EXPECT_EQ(lib.ReadMacro(0).repeatTimes, c.repeatTimes);
        // The reloaded file feeds the button too: new events and the new repeat count.
        lib.LoadIntoButton(button);
        EXPECT_EQ(button.events, c.events);
        EXPECT_EQ(button.repeatCount, c.repeatTimes);
    }
}

} // namespace
} // namespace zq
