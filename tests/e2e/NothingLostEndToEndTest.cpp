// What a user can do to the library and the profiles in the first minutes, on the built tool under Xvfb with real
// pointer and key events, loses or changes nothing: a macro another profile plays is not deleted, a delete that cannot
// be saved keeps its row and its entry, and a profile import of a file that holds no profile is refused by name.
// Screenshots of the warnings land in screenshots/.
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "core/FunctionCatalogue.h"
#include "macro/MacroLibrary.h"
#include "tests/e2e/ToolOnXvfb.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/TestFolders.h"

#include <QFile>

namespace zq {
namespace {

class NothingLostEndToEnd : public ToolOnXvfb {
protected:
    void SetUp() override
    {
        ToolOnXvfb::SetUp();
        if (IsSkipped())
            return;
        files_ = DataFiles::ForCurrentUser();
        ASSERT_NO_FATAL_FAILURE(WriteLanguage(files_));
    }
    // Waits for the warning, shoots it, and answers it with its OK button.
    void AnswerWarning(const char* screenshot)
    {
        const QRect warning = WindowTitled(kWarningTitle);
        ASSERT_FALSE(warning.isNull()) << "no warning appeared";
        Screenshot(screenshot);
        Click(At(warning, "WARN_POS", "2"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return WindowTitled(kWarningTitle).isNull(); }, 3000));
    }
    QStringList StoredMacros() const
    {
        MacroLibrary library(files_.macros, [](int) { return QStringLiteral("Macro"); });
        library.LoadAll();
        return library.names();
    }

    test::TestFolders folders_;
    DataFiles files_;
};

TEST_F(NothingLostEndToEnd, AMacroAnotherProfilePlaysStaysAndAnUnsavedDeleteKeepsItsRow)
{
    MacroLibrary macros(files_.macros, [](int) { return QStringLiteral("Macro"); });
    ASSERT_TRUE(macros.WriteMacro(0, true, "Keep", 0, 0, MacroEventBlock()));
    ASSERT_TRUE(macros.WriteMacro(1, true, "Spare", 0, 0, MacroEventBlock()));
    ProfileSet set;
    LoadConfiguration(set, QString(), files_.settings);
    set.profiles[1].ButtonAssigned[3].functionCode = FunctionCode::Macro;
    set.profiles[1].ButtonAssigned[3].libraryIndex = 0;
    ASSERT_TRUE(SaveAll(files_.settings, set));
    ASSERT_TRUE(test::StartCompanion(hid_, QStringLiteral(ZQ_HID)));
    ASSERT_NO_FATAL_FAILURE(StartTool());

    // Profile 1 is shown; profile 2's button plays "Keep".
    Click(LibraryRow(0));
    Click(On("MAIN", "33"));
    ASSERT_NO_FATAL_FAILURE(AnswerWarning("40-delete-in-use"));
    EXPECT_EQ(StoredMacros(), (QStringList{"Keep", "Spare"}));

    // The library file cannot be written: the delete says so and "Spare" stays, in the list and in the file.
    ASSERT_TRUE(QFile::setPermissions(files_.macros, QFile::ReadOwner | QFile::ReadUser));
    Click(LibraryRow(1));
    Click(On("MAIN", "33"));
    ASSERT_NO_FATAL_FAILURE(AnswerWarning("41-delete-not-saved"));
    Screenshot("42-list-after-unsaved-delete");
    ASSERT_TRUE(QFile::setPermissions(files_.macros, QFile::ReadOwner | QFile::WriteOwner));

    // An apply once the file can be written again keeps both.
    const QString state = platform::stateFolder() + QStringLiteral("device-state");
    const QByteArray stateBefore = test::ReadBytes(state);
    Click(On("MAIN", "5"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::ReadBytes(state) != stateBefore; }, 5000))
        << "the apply did not reach the companion";
    EXPECT_EQ(StoredMacros(), (QStringList{"Keep", "Spare"}));
}

TEST_F(NothingLostEndToEnd, AProfileImportOfAFileThatHoldsNoProfileIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartTool());
    QByteArray random;
    for (int i = 0; i < 4096; ++i)
        random += static_cast<char>((i * 131 + (i >> 3) * 17) & 0xFF);
    const QString file = folders_.path("garbage.ini");
    ASSERT_TRUE(test::WriteBytes(file, random));
    const QByteArray before = test::ReadBytes(files_.settings);

    Click(On("MAIN", "41"));
    ASSERT_FALSE(WindowWhere([&](const QRect& rect) { return rect != main_ && rect.width() > 300; }).isNull())
        << "the import dialog did not open";
    Type(file.toUtf8().constData());
    Key("Return");
    ASSERT_NO_FATAL_FAILURE(AnswerWarning("43-import-no-profile"));
    EXPECT_EQ(test::ReadBytes(files_.settings), before);
}

} // namespace
} // namespace zq
