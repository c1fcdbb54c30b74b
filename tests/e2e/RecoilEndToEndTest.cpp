// Recoil profiles and exchange files the way a user handles them, on the built tool under Xvfb with real key and
// pointer events: a preset opens with its name fixed; a new profile of three bullets is typed (one value out of
// range), saved, given to button 6 through the selection dialog and applied, and found in the settings file and in
// the companion's state; a macro goes out to a .mac file and comes back in through the file dialogs. Screenshots of
// the recoil editor with one and eight columns, a preset and the library panel land in screenshots/.
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "core/FunctionCatalogue.h"
#include "macro/MacroLibrary.h"
#include "recoil/RecoilLibrary.h"
#include "tests/e2e/ToolOnXvfb.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/TestFolders.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace zq {
namespace {

constexpr int kCountSlot = 24;
constexpr int kRecoilItem = 7;
constexpr int kSelectionRow = 40;
constexpr int kColumnSpan = 390;

class RecoilEndToEnd : public ToolOnXvfbInLanguage {
protected:
    // A field of bullet column `column` of `count` in the recoil editor.
    QPoint Field(const QRect& editor, const char* key, int column, int count) const
    {
        return At(editor, "PRESSUREGUN_EDIT_POS", key) + QPoint(column * (kColumnSpan / count), 0);
    }
    // Replaces the text of the field under the point.
    void Retype(const QPoint& field, const char* text)
    {
        Click(field);
        Key("ctrl+a");
        Type(text);
    }
    void ChooseCount(const QRect& editor, int count)
    {
        Click(At(editor, "PRESSUREGUN_EDIT_POS", "4"));
        const QRect button = skin_.Item("PRESSUREGUN_EDIT_POS", "4").rect.toQRect().translated(editor.topLeft());
        const QRect menu =
            WindowWhere([&](const QRect& rect) { return rect.left() == button.left() && rect != editor; });
        ASSERT_FALSE(menu.isNull()) << "the count menu did not open";
        Click(menu.topLeft() + QPoint(30, (count - 1) * kCountSlot + kCountSlot / 2));
    }
    bool Closed(const QString& title)
    {
        return QTest::qWaitFor([&] { return WindowTitled(title).isNull(); }, 3000);
    }
    // The rows of a list on the screen whose frame shows them selected, counted from the top of its visible part.
    static std::vector<int> FramedRows(const QRect& list, int rowHeight)
    {
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, list.x(), list.y(), list.width(), list.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        std::vector<int> framed;
        for (int row = 0; (row + 1) * rowHeight <= list.height(); ++row) {
            int accent = 0;
            for (int y = row * rowHeight; y < (row + 1) * rowHeight; ++y)
                for (int x = 0; x < list.width(); ++x)
                    accent += shot.pixel(x, y) == qRgb(255, 103, 97);
            if (accent > rowHeight)
                framed.push_back(row);
        }
        return framed;
    }
};

TEST_P(RecoilEndToEnd, APresetKeepsItsNameAndANewProfileReachesButton6TheFileAndTheCompanion)
{
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    const DataFiles files = DataFiles::ForCurrentUser();
    ASSERT_NO_FATAL_FAILURE(WriteLanguage(files));
    ASSERT_TRUE(test::StartCompanion(hid_, QStringLiteral(ZQ_HID)));
    ASSERT_NO_FATAL_FAILURE(StartTool());

    // The preset VECTOR, by a double-click on its row: its name cannot be typed over.
    Click(On("MAIN", "11"));
    DoubleClick(LibraryRow(0));
    QRect editor = WindowTitled(kMacroEditorTitle);
    ASSERT_FALSE(editor.isNull()) << "the recoil editor did not open on the preset";
    Retype(At(editor, "PRESSUREGUN_EDIT_POS", "11"), "Renamed");
    Screenshot("26-recoil-preset");
    Click(At(editor, "PRESSUREGUN_EDIT_POS", "3"));
    ASSERT_TRUE(Closed(kMacroEditorTitle)) << "the preset's save did not close the editor";
    RecoilLibrary recoils(files.bullets, [](int) { return QStringLiteral("Recoil"); });
    recoils.LoadAll();
    EXPECT_EQ(recoils.nameAt(0), "VECTOR");

    // A new profile: one column first, eight, then three with typed values.
    Click(On("MAIN", "31"));
    editor = WindowTitled(kMacroEditorTitle);
    ASSERT_FALSE(editor.isNull()) << "the recoil editor did not open for a new profile";
    Screenshot("27-recoil-editor-1");
    ASSERT_NO_FATAL_FAILURE(ChooseCount(editor, 8));
    Screenshot("28-recoil-editor-8");
    ASSERT_NO_FATAL_FAILURE(ChooseCount(editor, 3));
    Retype(Field(editor, "12", 0, 3), "1000"); // held to 999
    Retype(Field(editor, "14", 0, 3), "70");   // held to 50
    Retype(Field(editor, "13", 0, 3), "-51");  // held to -50
    Retype(Field(editor, "12", 1, 3), "120");
    Retype(Field(editor, "14", 1, 3), "-7");
    Retype(Field(editor, "13", 1, 3), "-20");
    Retype(Field(editor, "12", 2, 3), "80");
    Retype(Field(editor, "14", 2, 3), "3");
    Retype(Field(editor, "13", 2, 3), "-9");
    Retype(At(editor, "PRESSUREGUN_EDIT_POS", "11"), "Spray");
    Screenshot("29-recoil-editor-typed");
    Click(At(editor, "PRESSUREGUN_EDIT_POS", "3"));
    ASSERT_TRUE(Closed(kMacroEditorTitle)) << "the save did not close the editor";
    recoils.LoadAll();
    ASSERT_EQ(recoils.count(), 9);
    EXPECT_EQ(recoils.nameAt(8), "Spray");
    // The new profile, below the presets, is the selected row and scrolled into view: the last whole row shown.
    const QRect panel = skin_.Item("MAIN", "24").rect.toQRect().translated(main_.topLeft());
    Point(main_.topLeft() + QPoint(600, 660));
    Screenshot("29a-recoil-panel-new-profile");
    EXPECT_EQ(FramedRows(panel, kNameRow), std::vector<int>{panel.height() / kNameRow - 1});

    // Button 6 plays it: the ninth row of the selection, one wheel notch down.
    ASSERT_NO_FATAL_FAILURE(PickFunction(5, kRecoilItem));
    const QRect selection = WindowTitled(QStringLiteral("Quarvel ZQ4105_SelRecoil"));
    ASSERT_FALSE(selection.isNull()) << "the recoil selection did not open";
    const QRect list = skin_.Item("MACRO_SEL_POS", "6").rect.toQRect().translated(selection.topLeft());
    // It opens on the new profile, the one selected in the library panel, in view at the bottom of the list.
    Screenshot("29b-recoil-selection-new-profile");
    EXPECT_EQ(FramedRows(list, kSelectionRow), std::vector<int>{list.height() / kSelectionRow - 1});
    Point(list.center());
    Xdotool({"click", "5"});
    Click(QPoint(list.center().x(), list.top() + 7 * kSelectionRow + kSelectionRow / 2));
    Click(At(selection, "MACRO_SEL_POS", "2"));
    Point(LibraryRow(8));
    Screenshot("30-recoil-library-panel");

    Click(On("MAIN", "5"));
    const QString state = CompanionStateWith("button-6: 0xA7");
    EXPECT_TRUE(state.contains("button-6: 0xA7 recoil")) << state.toStdString();
    EXPECT_TRUE(state.contains("3 bullets\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("bullet 1: delay 999 ms, horizontal 50, vertical -50\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("bullet 2: delay 120 ms, horizontal -7, vertical -20\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("bullet 3: delay 80 ms, horizontal 3, vertical -9\n")) << state.toStdString();

    ProfileSet stored;
    LoadConfiguration(stored, QString(), files.settings);
    const ButtonAssignment& button6 = stored.profiles[stored.Current].ButtonAssigned[5];
    EXPECT_EQ(button6.functionCode, FunctionCode::Recoil);
    EXPECT_EQ(button6.libraryIndex, recoils.SectionAt(8));
    EXPECT_EQ(button6.events, recoils.eventsAt(8));
}

TEST_P(RecoilEndToEnd, AMacroExportedThroughTheFileDialogImportsBackWithMinusOne)
{
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    const DataFiles files = DataFiles::ForCurrentUser();
    ASSERT_NO_FATAL_FAILURE(WriteLanguage(files));
    MacroLibrary macros(files.macros, [](int) { return QStringLiteral("Macro"); });
    MacroEventBlock events;
    events.events[0] = {0x14, 0, 1};
    events.events[1] = {0x14, 0, 0};
    ASSERT_TRUE(macros.WriteMacro(0, true, "Tap", 0, 0, events));
    ASSERT_NO_FATAL_FAILURE(StartTool());

    const QString file = folders.path("tap.mac");
    Click(LibraryRow(0));
    Click(On("MAIN", "35"));
    ASSERT_FALSE(WindowWhere([&](const QRect& rect) { return rect != main_ && rect.width() > 300; }).isNull())
        << "the export dialog did not open";
    Screenshot("31-export-dialog");
    Type(file.toUtf8().constData());
    Key("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 5000)) << "nothing was exported";

    Click(On("MAIN", "34"));
    ASSERT_FALSE(WindowWhere([&](const QRect& rect) { return rect != main_ && rect.width() > 300; }).isNull())
        << "the import dialog did not open";
    Type(file.toUtf8().constData());
    Key("Return");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            macros.LoadAll();
            return macros.count() == 2;
        },
        5000));
    EXPECT_EQ(macros.names(), (QStringList{"Tap", "Tap-1"}));
    EXPECT_EQ(macros.eventsAt(1), events);
    Screenshot("32-library-after-import");
}

INSTANTIATE_TEST_SUITE_P(Languages, RecoilEndToEnd, testing::Values(Language{1, "en"}, Language{0, "cs"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.tag); });

} // namespace
} // namespace zq
