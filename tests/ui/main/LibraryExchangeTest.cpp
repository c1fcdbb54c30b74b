/*
 * Tests import and export of single macro or recoil entries through the library panel. The file
 * dialogs are scripted: each one records its question and returns an answer set beforehand. Kind
 * bundles what differs between the two libraries (filter, suffix, INI section and not-saved
 * warning), so most tests loop over kKinds. Export writes the clicked row to an exchange file.
 * Import appends the file's entry, adds -1 to a name already present, saves the library and
 * selects the new row. Further tests cover a full library, cancelled dialogs, unwritable targets,
 * unreadable sources, a file of the wrong section and a library that cannot be saved. Each checks
 * which warning appears and that files and lists stay as they were.
 */
#include "core/IniFile.h"
#include "macro/ui/LibrarySelectionDialog.h"
#include "platform/UserFolders.h"
#include "recoil/RecoilLibrary.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/main/LibraryPanelFixture.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/DialogConstants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace zq {
namespace {

using namespace test;

// What sets the two libraries apart in their exchange files and dialogs.
struct Kind {
    const char* what;
    bool macros;
    const char* filter;
    const char* suffix;
    // The INI section of an exchange file's entry; the library file's own sections are this name
    // followed by an index.
    const char* section;
    int notSaved; // the warning of a library file that could not be written
};

// Each kind pairs kMacros or kRecoils with its dialog filter and suffix; the suffix also names the
// exchange files the tests write.
const Kind kMacroKind{"macros", kMacros, "Macro File(*.mac)", "mac", "MacroProfile", kWarnMacrosNotSaved};
const Kind kRecoilKind{"recoils", kRecoils, "M-Macro File(*.mmac)", "mmac", "BulletProfile", kWarnRecoilsNotSaved};
const Kind kKinds[] = {kMacroKind, kRecoilKind};

// Import and export on the library panel, with file dialogs that answer from a script.
class LibraryExchangeTest : public LibraryPanelFixture {
protected:
    // The cast gives both branches of the conditional the common EventLibrary type.
    EventLibrary& Library(bool macros) { return macros ? static_cast<EventLibrary&>(this->macros()) : recoils(); }
    QString LibraryFile(bool macros) { return Library(macros).path(); }
    // The library's entries as its file holds them.
    QStringList Stored(bool macros)
    {
        if (macros) {
            // Reads the library file into a separate object, so its names show what was saved
            // rather than what the panel holds in memory; the name callback returns empty strings.
            MacroLibrary stored(LibraryFile(kMacros), [](int) { return QString(); });
            stored.LoadAll();
            return stored.names();
        }
        RecoilLibrary stored(LibraryFile(kRecoils), [](int) { return QString(); });
        stored.LoadAll();
        return stored.names();
    }

    // An exchange file of the kind holding one entry of that name.
    QString ExchangeFile(const Kind& kind, const QString& name)
    {
        const QString path = folders_.path(QStringLiteral("in/%1.%2").arg(name, kind.suffix));
        // Writes the smallest exchange file: the kind's section with a Name key only.
        EXPECT_TRUE(WriteBytes(path, QStringLiteral("[%1]\nName=%2\n").arg(kind.section, name).toUtf8()));
        return path;
    }

    void Import(const Kind& kind, const QString& answer)
    {
        ShowList(kind.macros);
        // With no answer set, the dialog acts as cancelled, which the cancelled-dialog test relies
        // on.
        if (!answer.isEmpty())
            dialogs_.Answer(answer);
        Click("MAIN/34");
    }
    void Export(const Kind& kind, int row, const QString& answer)
    {
        ShowList(kind.macros);
        // A row must be clicked first; without one, the export button asks nothing at all.
        ClickRow(kind.macros, row);
        if (!answer.isEmpty())
            dialogs_.Answer(answer);
        Click("MAIN/35");
    }

    // The last question asked was the kind's open or save dialog, starting on the desktop.
    void ExpectAsked(const Kind& kind, bool save)
    {
        ASSERT_FALSE(dialogs_.questions().empty());
        const ScriptedFileDialogs::Question& asked = dialogs_.questions().back();
        EXPECT_EQ(asked.save, save);
        // Both the open and the save dialog must start on the desktop folder.
        EXPECT_EQ(asked.folder, platform::desktopFolder());
        EXPECT_EQ(asked.filter, kind.filter);
        EXPECT_EQ(asked.defaultSuffix, kind.suffix);
    }

    // Whether the whole height of the list's row shows.
    static bool InView(const QListWidget& list, int row)
    {
        const QRect rect = list.visualItemRect(list.item(row));
        // A row counts as in view only when both its top and bottom edges fall inside the
        // viewport.
        return rect.top() >= 0 && rect.bottom() < list.viewport()->height();
    }

    std::vector<int> WarningsSince(std::size_t first)
    {
        // Warnings pile up for the fixture's whole life, so tests note the size before acting and
        // compare only what came after.
        return std::vector<int>(warnings().begin() + static_cast<std::ptrdiff_t>(first), warnings().end());
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(LibraryExchangeTest, AnExportedEntryImportsIntoItsLibraryAgainWithMinusOneAppended)
{
    struct Case {
        const Kind& kind;
        int row;
        QString name;
    };
    const Case cases[] = {{kMacroKind, 1, "Spray"}, {kRecoilKind, 2, "TOMPSON"}};
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray"});
    // Assign takes a zero-based button index while AssignedButton reports one more: button 3 shows
    // as 4, and button 1 as 2.
    Assign(3, FunctionCode::Macro, 0);
    Assign(1, FunctionCode::Recoil, 2);
    w.FullRefresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.what);
        EventLibrary& library = Library(c.kind.macros);
        const int count = library.count();
        const QString file = folders_.path(QStringLiteral("out/%1.%2").arg(c.name, c.kind.suffix));
        // The target's folder must exist, because an export into a missing folder is refused.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));

        Export(c.kind, c.row, file);
        ExpectAsked(c.kind, true);
        EXPECT_EQ(IniFile(file).GetString(c.kind.section, "Name", QString()), c.name);
        EXPECT_EQ(library.count(), count) << "an export changes no library";

        Import(c.kind, file);
        ExpectAsked(c.kind, false);
        ASSERT_EQ(library.count(), count + 1);
        // The copy takes the next index, count, and since the original is still there, "Spray"
        // comes back as "Spray-1".
        EXPECT_EQ(library.nameAt(count), c.name + "-1");
        EXPECT_EQ(library.eventsAt(count), library.eventsAt(c.row));
        EXPECT_EQ(Stored(c.kind.macros), library.names()) << "saved";
        EXPECT_EQ(Rows(c.kind.macros), library.names());
        // The rebuilt list is marked again; the copy plays on no button.
        EXPECT_EQ(List(c.kind.macros)->AssignedButton(c.kind.macros ? 0 : 2), c.kind.macros ? 4 : 2);
        // The imported copy is assigned to no button.
        EXPECT_EQ(List(c.kind.macros)->AssignedButton(count), 0);
    }
    // Each kind asks one save and one open question, four in all.
    EXPECT_EQ(dialogs_.questions().size(), 4u);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LibraryExchangeTest, AnImportedEntryIsSelectedInViewAndTheSelectionDialogOpensOnIt)
{
    // Both lists hold more entries than they show, and another row was selected before.
    CPeltaDlg& w = OpenWithMacros({"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"});
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        ShowList(kind.macros);
        // Row 0 is selected first, so the test shows the import moving the selection to the new
        // row.
        ClickRow(kind.macros, 0);
        Import(kind, ExchangeFile(kind, "Fresh"));
        EventLibrary& library = Library(kind.macros);
        const int added = library.count() - 1;
        ASSERT_EQ(library.nameAt(added), "Fresh");
        CListBoxMacroName* list = List(kind.macros);
        EXPECT_EQ(list->LastClickedRow(), added);
        EXPECT_EQ(list->currentRow(), added);
        EXPECT_TRUE(InView(*list, added));

        // A button that plays no entry of the library yet is offered the new one, in view.
        int offered = -1;
        bool inView = false;
        ASSERT_TRUE(WithModal<LibrarySelectionDialog>(
            [&] {
                Click("MOUSE/F3");
                // Menu item 6 for macros and 7 for recoils must open the selection dialog that
                // WithModal waits for.
                PickFromMenu(kind.macros ? 6 : 7);
            },
            [&](LibrarySelectionDialog& dialog) {
                CListBoxEx* rows = dialog.List();
                offered = rows->currentRow();
                inView = InView(*rows, added);
                ClickAt(dialog.OkButton(), dialog.OkButton()->rect().center());
            }));
        EXPECT_EQ(offered, added);
        EXPECT_TRUE(inView);
        const ButtonAssignment& button = w.live().current().ButtonAssigned[2];
        EXPECT_EQ(button.functionCode, kind.macros ? FunctionCode::Macro : FunctionCode::Recoil);
        // The assignment stores the entry's section number as SectionAt gives it, not its row.
        EXPECT_EQ(button.libraryIndex, library.SectionAt(added));
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LibraryExchangeTest, ImportIntoAFullLibraryAsksForTheFileThenSaysItIsFullAndChangesNothing)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        CPeltaDlg& w = OpenWithMacros({});
        const QString prefix = QString::fromLatin1(kind.section);
        // Builds a full library file: Total=100, keys such as 7=7 under Setting, and a hundred
        // sections such as [MacroProfile7] with Name=Entry 7.
        QByteArray full = "[Setting]\nTotal=100\n";
        for (int i = 0; i < 100; ++i)
            full += QStringLiteral("%1=%1\n").arg(i).toLatin1();
        for (int i = 0; i < 100; ++i)
            full += QStringLiteral("[%1%2]\nName=Entry %2\n").arg(prefix).arg(i).toLatin1();
        ASSERT_TRUE(WriteBytes(LibraryFile(kind.macros), full));
        if (kind.macros)
            w.live().ReloadMacros();
        else
            w.live().ReloadRecoils();
        ASSERT_EQ(List(kind.macros)->count(), 100);
        // The file is still asked for before the full check, so questions grow by exactly one
        // while the library, list and file bytes stay as written.
        const std::size_t asked = dialogs_.questions().size();
        const std::size_t before = warnings().size();

        Import(kind, ExchangeFile(kind, "One more"));
        EXPECT_EQ(dialogs_.questions().size(), asked + 1);
        EXPECT_EQ(WarningsSince(before), std::vector<int>{kWarnLibraryFull});
        EXPECT_EQ(Library(kind.macros).count(), 100);
        EXPECT_EQ(List(kind.macros)->count(), 100);
        EXPECT_EQ(ReadBytes(LibraryFile(kind.macros)), full);
    }
}

TEST_F(LibraryExchangeTest, ACancelledDialogAndAnExportWithoutARowChangeNothing)
{
    CPeltaDlg& w = OpenWithMacros({"Reload"});
    // Both library files are read first, so any write by a cancelled action would show up as a
    // change in bytes.
    const QByteArray macros = ReadBytes(w.live().files().macros);
    const QByteArray recoils = ReadBytes(w.live().files().bullets);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        const std::size_t asked = dialogs_.questions().size();
        ShowList(kind.macros);
        // No row of this list has been clicked yet, so export must not even ask.
        Click("MAIN/35");
        EXPECT_EQ(dialogs_.questions().size(), asked) << "no row clicked, no export";

        const int rows = List(kind.macros)->count();
        Import(kind, QString());
        ExpectAsked(kind, false);
        Export(kind, 0, QString());
        ExpectAsked(kind, true);
        EXPECT_EQ(dialogs_.questions().size(), asked + 2);
        EXPECT_EQ(List(kind.macros)->count(), rows);
    }
    EXPECT_EQ(ReadBytes(w.live().files().macros), macros);
    EXPECT_EQ(ReadBytes(w.live().files().bullets), recoils);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LibraryExchangeTest, AnExportThatCannotBeWrittenSaysSoAndNamesTheFile)
{
    OpenWithMacros({"Reload"});
    const QString readOnly = folders_.path("out/locked.mac");
    ASSERT_TRUE(WriteBytes(readOnly, "[MacroProfile]\nName=Kept\n"));
    // Read-only for owner and user, so writing fails while the file can still be read back.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser));
    struct Case {
        const char* what;
        const Kind& kind;
        QString target;
    };
    const Case cases[] = {
        {"a folder that does not exist", kMacroKind, folders_.path("missing/Reload.mac")},
        {"a read-only file", kMacroKind, readOnly},
        {"a folder of that name", kRecoilKind, folders_.path("out")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = warnings().size();
        Export(c.kind, 0, c.target);
        EXPECT_EQ(WarningsSince(before), std::vector<int>{kWarnEntryExportNotSaved});
        // The warning's detail names the target with native separators.
        EXPECT_EQ(warningDetails().back(), QDir::toNativeSeparators(c.target));
    }
    // A failed export creates no missing folder, leaves the read-only file's bytes unchanged and
    // keeps the folder a folder.
    EXPECT_FALSE(QFileInfo::exists(folders_.path("missing")));
    EXPECT_EQ(ReadBytes(readOnly), "[MacroProfile]\nName=Kept\n");
    EXPECT_TRUE(QFileInfo(folders_.path("out")).isDir());
}

TEST_F(LibraryExchangeTest, AFileThatIsNoReadableTextIsRefusedWithItsNameAndChangesNothing)
{
    CPeltaDlg& w = OpenWithMacros({"Reload"});
    const QString picture = folders_.path("in/picture.mac");
    // Binary bytes come ahead of a readable section, and the whole file must be refused rather
    // than read for that section.
    ASSERT_TRUE(WriteBytes(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "[MacroProfile]\nName=X\n"));
    const QString folder = folders_.path("in/folder.mmac");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray macros = ReadBytes(w.live().files().macros);
    const QByteArray recoils = ReadBytes(w.live().files().bullets);
    struct Case {
        const char* what;
        const Kind& kind;
        QString file;
    };
    const Case cases[] = {
        {"binary", kMacroKind, picture},
        {"a folder", kRecoilKind, folder},
        {"gone since it was chosen", kMacroKind, folders_.path("in/gone.mac")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = warnings().size();
        const QStringList rows = Rows(c.kind.macros);
        Import(c.kind, c.file);
        EXPECT_EQ(WarningsSince(before), std::vector<int>{kWarnExchangeUnreadable});
        EXPECT_EQ(warningDetails().back(), QDir::toNativeSeparators(c.file));
        EXPECT_EQ(Rows(c.kind.macros), rows);
        EXPECT_EQ(Library(c.kind.macros).names(), rows);
    }
    EXPECT_EQ(ReadBytes(w.live().files().macros), macros);
    EXPECT_EQ(ReadBytes(w.live().files().bullets), recoils);
}

TEST_F(LibraryExchangeTest, AFileWithoutTheSectionImportsAnEmptyEntryWithoutAName)
{
    OpenWithMacros({"Reload"});
    const QString file = folders_.path("in/other.mac");
    // A recoil section in a .mac file; imported as a macro it has no MacroProfile section, so the
    // entry arrives with an empty name, no events and a default repeat pair.
    ASSERT_TRUE(WriteBytes(file, "[BulletProfile]\nName=Wrong kind\nMacro=00\n"));
    Import(kMacroKind, file);
    Import(kMacroKind, file);
    // The second empty name clashes with the first and gets only the suffix, "-1".
    EXPECT_EQ(Rows(kMacros), (QStringList{"Reload", "", "-1"})) << "the second empty name is told apart";
    EXPECT_EQ(Stored(kMacros), Rows(kMacros));
    EXPECT_EQ(Library(kMacros).eventsAt(1), MacroEventBlock{});
    EXPECT_EQ(Library(kMacros).repeatAt(1), EventLibrary::RepeatPair{});
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LibraryExchangeTest, AnImportThatCannotBeSavedSaysSoAndTheListKeepsWhatTheFileHolds)
{
    OpenWithMacros({"Reload"});
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        const QString library = LibraryFile(kind.macros);
        const QStringList rows = Rows(kind.macros);
        const std::size_t before = warnings().size();
        // Making the library file read-only makes the save after the import fail.
        ASSERT_TRUE(QFile::setPermissions(library, QFile::ReadOwner | QFile::ReadUser));

        Import(kind, ExchangeFile(kind, "Unsaved"));
        EXPECT_EQ(WarningsSince(before), std::vector<int>{kind.notSaved});
        EXPECT_EQ(Rows(kind.macros), rows);
        EXPECT_EQ(Library(kind.macros).names(), rows);
        // The next free section is expected at 1 for macros and 9 for recoils, matching the
        // libraries as their files hold them.
        EXPECT_EQ(Library(kind.macros).NextFreeSection(), kind.macros ? 1 : 9);
        // Write access is given back before the next kind's round.
        ASSERT_TRUE(QFile::setPermissions(library, QFile::ReadOwner | QFile::WriteOwner));
    }
}

TEST_F(LibraryExchangeTest, ARowsEditMenuExportsFromTheLibraryOfItsOwnList)
{
    CPeltaDlg& w = OpenWithMacros({"Reload"});
    const QString recoilFile = folders_.path("out/row.mmac");
    const QString macroFile = folders_.path("out/row.mac");
    ASSERT_TRUE(QDir().mkpath(folders_.path("out")));

    ShowList(kRecoils);
    // Row 1 of the recoil list is expected to export under the name UZI.
    OpenRowMenu(kRecoils, 1);
    dialogs_.Answer(recoilFile);
    PickFromMenu(kMenuExport);
    ExpectAsked(kRecoilKind, true);
    EXPECT_EQ(IniFile(recoilFile).GetString("BulletProfile", "Name", QString()), "UZI");

    ShowList(kMacros);
    OpenRowMenu(kMacros, 0);
    dialogs_.Answer(macroFile);
    PickFromMenu(kMenuExport);
    ExpectAsked(kMacroKind, true);
    EXPECT_EQ(IniFile(macroFile).GetString("MacroProfile", "Name", QString()), "Reload");
    // Picking the export item leaves no menu open.
    EXPECT_EQ(w.OpenMenu(), nullptr);
    EXPECT_TRUE(warnings().empty());
}

} // namespace
} // namespace zq
