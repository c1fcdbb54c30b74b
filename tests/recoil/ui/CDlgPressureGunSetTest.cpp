/*
 * Drives the recoil profile editor dialog with real clicks and keys, on a LiveConfiguration whose
 * recoil library sits in a private folder. It checks what the dialog shows for new, preset and
 * stored profiles, how the count menu lays out bullet columns, how step buttons and typed keys
 * keep values in range, and what a save writes. Open builds a fresh editor each time, shows it and
 * starts a zero-interval timer that records and closes every visible warning. ClickOn moves the
 * manual clock and pumps events, so each click has been handled before a test looks at the dialog.
 */
#include "recoil/ui/CDlgPressureGunSet.h"

#include "core/CompanionProtocol.h"
#include "core/IniFile.h"
#include "platform/ProgramFolder.h"
#include "recoil/RecoilLibrary.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "tests/macro/LibraryTestSupport.h"
#include "tests/support/DisplayLimits.h"
#include "tests/support/LiveConfigurationSeam.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFolders.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zq {
namespace {

using Editor = CDlgPressureGunSet;
using Field = BulletFields::Field;

// Positions below this count are presets, and Open locks their name field the way the library
// panel does.
constexpr int kPresetCount = RecoilLibrary::kPresetCount;
// The three value fields of one bullet column, in the order ExpectColumnWhole checks them.
constexpr Field kFields[] = {Field::Delay, Field::Horizontal, Field::Vertical};

// An editor on a recoil library in a private folder that holds the presets and one profile of three bullets (section
// 8), with the shipped English skin and a clock moved by hand; warnings are answered at once and listed.
class CDlgPressureGunSetTest : public ::testing::Test {
protected:
    CDlgPressureGunSetTest()
    {
        // Points the program folder at the build's folder for the whole test; the destructor sets
        // it back to empty.
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        SetSkinFile(SkinFileForLanguage(1));
        EXPECT_TRUE(library_.WritePresetsIfMissing());
        // Section 8 holds kSpray under the name Spray with repeat type 2, right after the presets.
        EXPECT_TRUE(library_.WriteRecoil(8, true, "Spray", 2, kSpray));
        // Loaded so that list position 8 is Spray when a test opens the editor on it.
        library_.LoadAll();
    }
    ~CDlgPressureGunSetTest() override
    {
        // The editor is destroyed before the skin file and program folder are reset, the reverse
        // of the setup order.
        editor_.reset();
        SetSkinFile(QString());
        platform::setProgramFolderForTesting(QString());
    }

    // Opens the editor on list position (-1: a new profile) as the library panel does: a preset keeps its name.
    Editor& Open(int position = -1)
    {
        // Each call replaces any earlier editor, so references to an editor from an earlier Open
        // are no longer valid.
        editor_ = std::make_unique<Editor>(live_, nullptr);
        editor_->Prepare(position);
        // Presets 0 to 7 get a locked name field; -1 and positions from 8 on stay editable.
        if (position >= 0 && position < kPresetCount)
            editor_->SetNameEditable(false);
        editor_->show();
        editor_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor_.get()));
        // Parented to the editor, so it is destroyed with it. An interval of 0 makes it fire
        // whenever the event loop runs, so a warning is answered as soon as it shows.
        auto* watcher = new QTimer(editor_.get());
        watcher->setInterval(0);
        QObject::connect(watcher, &QTimer::timeout, editor_.get(), [this] {
            for (CWarnDlg* warning : editor_->findChildren<CWarnDlg*>()) {
                if (warning->isVisible()) {
                    warnings_.push_back(warning->MessageNumber());
                    // done(0) closes the warning so that a modal warning cannot hold up the test.
                    warning->done(0);
                }
            }
        });
        watcher->start();
        return *editor_;
    }

    static void Settle()
    {
        // Several passes let events posted while earlier events were handled get processed too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A real left click in the middle of the widget; the clock moves on, so two clicks never count as one.
    void ClickOn(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        clock_.advance(600);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        Settle();
    }
    void ChooseCount(int count)
    {
        // Opens the count menu and picks slot count - 1, so a count of 1 is the first slot; an
        // editor must already be open.
        ClickOn(editor_->Button(Editor::kCount));
        CBtnMenu* menu = editor_->CountMenu();
        ASSERT_NE(menu, nullptr);
        ClickOn(menu->Slots().at(static_cast<std::size_t>(count - 1)));
    }
    QString Text(Field field, int column) const { return editor_->ValueEdit(field, column)->text(); }
    // The shown columns, by the x of their delay fields.
    std::vector<int> ColumnsShown() const
    {
        std::vector<int> xs;
        for (int column = 0; column < Editor::kColumns; ++column)
            if (editor_->ValueEdit(Field::Delay, column)->isVisible())
                xs.push_back(editor_->ValueEdit(Field::Delay, column)->x());
        return xs;
    }
    // Every control of a column sits at the delay field's offset and shows with it.
    void ExpectColumnWhole(int column) const
    {
        SCOPED_TRACE(column);
        // This column's offset from column 0, taken from the delay field; every field and step
        // button of the column must share it.
        const int shift = editor_->ValueEdit(Field::Delay, column)->x() - editor_->ValueEdit(Field::Delay, 0)->x();
        const bool shown = editor_->ValueEdit(Field::Delay, column)->isVisible();
        for (const Field field : kFields) {
            EXPECT_EQ(editor_->ValueEdit(field, column)->isVisible(), shown);
            EXPECT_EQ(editor_->ValueEdit(field, column)->x() - editor_->ValueEdit(field, 0)->x(), shift);
        }
        // The step buttons are keys kFirstStepKey to kFirstStepKey + kStepKeys - 1, repeated in
        // each column.
        for (int key = Editor::kFirstStepKey; key < Editor::kFirstStepKey + Editor::kStepKeys; ++key) {
            CPngListBtn* button = editor_->StepButton(key, column);
            EXPECT_EQ(button->isVisible(), shown) << key;
            EXPECT_EQ(button->x() - editor_->StepButton(key, 0)->x(), shift) << key;
        }
    }

    // The three bullets the constructor writes to section 8.
    static inline const std::vector<BulletStep> kSpray{{30, -2, -10}, {45, 3, -20}, {60, 0, -50}};

    test::TestFolders folders_;
    platform::ManualClock clock_;
    // The editor works on the live configuration; the tests prepare and read its library directly.
    LiveConfiguration live_{DataFiles::InFolder(folders_.root()), test::TestText};
    // A reference into live_, so live_ must stay declared above it.
    RecoilLibrary& library_ = LiveConfigurationSeam::Recoils(live_);
    std::unique_ptr<Editor> editor_;
    // Message numbers of the warnings the watcher closed, in the order they appeared.
    std::vector<int> warnings_;
};

TEST_F(CDlgPressureGunSetTest, ANewProfileOpensWithOneColumnOfInitialTextsAndTheFirstFreeName)
{
    // Taking section 9 and the name Recoil 1 moves the new profile to section 10 and its default
    // name to Recoil 2.
    ASSERT_TRUE(library_.WriteRecoil(9, true, "Recoil 1", 0, kSpray));
    library_.LoadAll();
    Editor& editor = Open();
    EXPECT_TRUE(editor.IsNew());
    EXPECT_EQ(editor.Section(), 10);
    EXPECT_EQ(editor.NameField()->text(), "Recoil 2");
    EXPECT_TRUE(editor.NameField()->isEnabled());
    EXPECT_EQ(editor.windowTitle(), kMacroEditorTitle);
    EXPECT_EQ(editor.Button(Editor::kCount)->Caption(), "1");
    EXPECT_EQ(editor.Button(Editor::kCount)->TooltipText(), "1");
    // One column shows, at x 600 in the shipped English skin.
    EXPECT_EQ(ColumnsShown(), std::vector<int>{600});
    // A new bullet starts with a delay of 100 and no move.
    EXPECT_EQ(Text(Field::Delay, 0), "100");
    EXPECT_EQ(Text(Field::Horizontal, 0), "0");
    EXPECT_EQ(Text(Field::Vertical, 0), "0");
    // Hidden columns are checked too: they must still line up with column 0 and stay hidden as a
    // whole.
    for (int column = 0; column < Editor::kColumns; ++column)
        ExpectColumnWhole(column);
}

TEST_F(CDlgPressureGunSetTest, AnExistingProfileShowsItsBulletsAndAPresetKeepsItsName)
{
    struct Case {
        const char* what;
        int position;
        std::vector<BulletStep> bullets;
        const char* name;
        bool nameEditable;
    };
    // The two presets show their single bullet from the preset file with a locked name; section 8
    // shows the three Spray bullets with an editable name.
    const Case cases[] = {
        {"the preset VECTOR", 0, {{40, 0, -27}}, "VECTOR", false},
        {"the preset M4", 7, {{40, 0, -30}}, "M4", false},
        {"a profile of three bullets", 8, kSpray, "Spray", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor& editor = Open(c.position);
        EXPECT_FALSE(editor.IsNew());
        // For these positions the list position and the section are equal.
        EXPECT_EQ(editor.Section(), c.position);
        EXPECT_EQ(editor.NameField()->text(), c.name);
        EXPECT_EQ(editor.NameField()->isEnabled(), c.nameEditable);
        const int count = static_cast<int>(c.bullets.size());
        EXPECT_EQ(editor.Button(Editor::kCount)->Caption(), QString::number(count));
        ASSERT_EQ(static_cast<int>(ColumnsShown().size()), count);
        for (int k = 0; k < count; ++k) {
            const BulletStep& bullet = c.bullets[static_cast<std::size_t>(k)];
            EXPECT_EQ(Text(Field::Delay, k), QString::number(bullet.delay));
            EXPECT_EQ(Text(Field::Horizontal, k), QString::number(bullet.horizontal));
            EXPECT_EQ(Text(Field::Vertical, k), QString::number(bullet.vertical));
        }
    }
}

TEST_F(CDlgPressureGunSetTest, APresetShowsItsWeaponAndOtherProfilesShowNone)
{
    // The weapon picture's rectangle from the skin; only this part of each grab is compared.
    const QRect weapon = ReadSkinItem("PRESSUREGUN_EDIT_PIC", "3").rect.toQRect();
    const auto drawn = [&](int position) { return Open(position).grab().toImage().copy(weapon); };
    const QImage vector = drawn(0);
    const QImage m16 = drawn(5);
    const QImage spray = drawn(8);
    const QImage fresh = drawn(-1);
    // VECTOR and M16 draw different pictures, so each preset has its own.
    EXPECT_NE(vector, m16);
    EXPECT_NE(vector, spray);
    EXPECT_EQ(spray, fresh) << "no picture for a profile after the presets";
}

TEST_F(CDlgPressureGunSetTest, TheCountMenuLaysTheColumnsOutAndHiddenColumnsKeepTheirValues)
{
    Editor& editor = Open();
    CPngListBtn* countButton = editor.Button(Editor::kCount);
    ClickOn(countButton);
    CBtnMenu* menu = editor.CountMenu();
    ASSERT_NE(menu, nullptr);
    // Eight items with ids 0 to 7 and texts " 1" to " 8", one for each bullet count.
    ASSERT_EQ(menu->ItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(menu->Item(i).text.toQString(), QStringLiteral(" %1").arg(i + 1));
        EXPECT_EQ(menu->Item(i).id, i);
    }
    // The menu opens just under the count button's lower left corner, in screen coordinates.
    EXPECT_EQ(menu->pos(), countButton->mapToGlobal(QPoint(0, countButton->height())));
    // Slot 2 picks three bullets.
    ClickOn(menu->Slots().at(2));
    EXPECT_EQ(editor.CountMenu(), nullptr) << "a pick closes the menu";
    EXPECT_EQ(countButton->Caption(), "3");
    EXPECT_EQ(countButton->TooltipText(), "3");
    // Three columns sit 130 apart from 600. With eight they sit 48 apart, and with two 195 apart,
    // so the gap shrinks as the count grows.
    EXPECT_EQ(ColumnsShown(), (std::vector<int>{600, 730, 860}));

    ChooseCount(8);
    EXPECT_EQ(ColumnsShown(), (std::vector<int>{600, 648, 696, 744, 792, 840, 888, 936}));
    for (int column = 0; column < Editor::kColumns; ++column)
        ExpectColumnWhole(column);

    // Column 2 is edited while shown, hidden by choosing two, then shown again by choosing three;
    // its text lasts through both.
    editor.ValueEdit(Field::Delay, 2)->setText("250");
    ChooseCount(2);
    EXPECT_EQ(ColumnsShown(), (std::vector<int>{600, 795}));
    EXPECT_EQ(Text(Field::Delay, 2), "250") << "a hidden column keeps its value";
    ChooseCount(3);
    EXPECT_EQ(Text(Field::Delay, 2), "250");
}

TEST_F(CDlgPressureGunSetTest, TheCountMenuClosesOnAnyCommandAndOnAClickOnTheEditor)
{
    Editor& editor = Open();
    // Two ways to close the open menu: a step button's command, and a plain click on the dialog at
    // (700, 200).
    const std::function<void()> closers[] = {
        [&] { ClickOn(editor.StepButton(Editor::kDelayPlus, 0)); },
        [&] { QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(700, 200)); },
    };
    for (const auto& close : closers) {
        ClickOn(editor.Button(Editor::kCount));
        ASSERT_NE(editor.CountMenu(), nullptr);
        close();
        Settle();
        EXPECT_EQ(editor.CountMenu(), nullptr);
        // Closing the menu picks nothing, so the count stays at 1.
        EXPECT_EQ(editor.Fields().count(), 1);
    }
    // Only the delay-plus click changed the field, from 100 to 101; the plain click on the dialog
    // did not.
    EXPECT_EQ(Text(Field::Delay, 0), "101") << "the command acted too";
}

TEST_F(CDlgPressureGunSetTest, EachClickOfAStepButtonIsOneStepInsideTheFieldsRange)
{
    struct Case {
        int key;
        int column;
        const char* before;
        int clicks;
        const char* after;
    };
    // Ranges the cases pin: horizontal -50 to 50, vertical -50 to 0 and delay 0 to 999. A click at
    // a bound leaves the value as it is, and an empty delay counts as 0, so two plus clicks give
    // "2".
    const Case cases[] = {
        {Editor::kVerticalPlus, 0, "0", 1, "0"},
        {Editor::kVerticalMinus, 0, "0", 2, "-2"},
        {Editor::kVerticalMinus, 1, "-49", 3, "-50"},
        {Editor::kHorizontalPlus, 0, "49", 2, "50"},
        {Editor::kHorizontalMinus, 2, "-48", 3, "-50"},
        {Editor::kHorizontalMinus, 0, "3", 1, "2"},
        {Editor::kDelayMinus, 0, "0", 1, "0"},
        {Editor::kDelayPlus, 2, "999", 1, "999"},
        {Editor::kDelayPlus, 1, "", 2, "2"},
        {Editor::kDelayMinus, 0, "100", 3, "97"},
    };
    // Maps each step key to the field it changes; the loop below keeps Delay when a key is not
    // listed.
    const std::pair<int, Field> fieldOf[] = {
        {Editor::kVerticalPlus, Field::Vertical},
        {Editor::kVerticalMinus, Field::Vertical},
        {Editor::kHorizontalMinus, Field::Horizontal},
        {Editor::kHorizontalPlus, Field::Horizontal},
        {Editor::kDelayPlus, Field::Delay},
        {Editor::kDelayMinus, Field::Delay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " column " << c.column << " from '" << c.before << "'");
        // A fresh editor for each case, with three columns so that columns 0 to 2 are shown.
        Open();
        ChooseCount(3);
        Field field = Field::Delay;
        for (const auto& [key, f] : fieldOf)
            if (key == c.key)
                field = f;
        editor_->ValueEdit(field, c.column)->setText(QString::fromLatin1(c.before));
        for (int i = 0; i < c.clicks; ++i)
            ClickOn(editor_->StepButton(c.key, c.column));
        EXPECT_EQ(Text(field, c.column), QLatin1String(c.after));
        // The other columns are left alone.
        const int other = (c.column + 1) % 3;
        // A new column starts at a delay of 100 and zero moves, so the neighbouring column must
        // still read that.
        EXPECT_EQ(Text(field, other), field == Field::Delay ? "100" : "0");
    }
}

TEST_F(CDlgPressureGunSetTest, TypedKeysAreNormalisedAndHeldInRangeAtEachRelease)
{
    if (!test::DisplayHasASeat())
        GTEST_SKIP() << test::kNoSeat;
    struct Case {
        Field field;
        const char* keys;
        const char* shown;
    };
    // What the cases pin after each key: leading zeros are dropped, and a minus after a digit or a
    // letter is ignored. A value past its range turns into the bound, though "100" stops at 10
    // while "70" becomes 50. A positive vertical value becomes 0, and a minus in a delay is
    // dropped.
    const Case cases[] = {
        {Field::Horizontal, "05", "5"},    {Field::Horizontal, "5-", "5"},   {Field::Horizontal, "70", "50"},
        {Field::Horizontal, "-70", "-50"}, {Field::Horizontal, "100", "10"}, {Field::Horizontal, "-5", "-5"},
        {Field::Horizontal, "4a", "4"},    {Field::Vertical, "5", "0"},      {Field::Vertical, "-51", "-50"},
        {Field::Vertical, "-12", "-12"},   {Field::Delay, "1000", "999"},    {Field::Delay, "-25", "25"},
        {Field::Delay, "0", "0"},
    };
    Editor& editor = Open();
    ChooseCount(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Column 1 exists because the count was set to two above.
        CClrEdit* edit = editor.ValueEdit(c.field, 1);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QLatin1String(c.shown));
        EXPECT_EQ(editor.Fields().Text(1, c.field), QLatin1String(c.shown)) << "what a save reads";
    }
    // Texts arriving whole, as a paste does, are normalised at the release of the keys that pasted them.
    const std::pair<const char*, const char*> pasted[] = {{"-05", "-5"}, {"-0", "0"}, {"05", "5"}, {"-70", "-50"}};
    for (const auto& [text, shown] : pasted) {
        SCOPED_TRACE(text);
        CClrEdit* edit = editor.ValueEdit(Field::Horizontal, 0);
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        edit->setFocus();
        edit->selectAll();
        // X11 gives Ctrl+V a control character as its text.
        const QString controlV(QChar(0x16));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, controlV);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, controlV);
        // Press and release go straight to the edit through sendEvent, so both the paste and the
        // release that normalises it happen before the check.
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        EXPECT_EQ(edit->text(), QLatin1String(shown));
    }
}

TEST_F(CDlgPressureGunSetTest, EnterAndEscapeNeitherSaveNorClose)
{
    Editor& editor = Open();
    // Return, Enter and Escape are sent in turn to a value field, the name field and the dialog
    // itself.
    for (QWidget* target : {static_cast<QWidget*>(editor.ValueEdit(Field::Delay, 0)),
                            static_cast<QWidget*>(editor.NameField()), static_cast<QWidget*>(&editor)}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            SCOPED_TRACE(testing::Message() << target->objectName().toStdString() << " " << key);
            QTest::keyClick(target, key);
            Settle();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_FALSE(editor.Saved());
        }
    }
    // A save would have taken section 9, as the save test below shows, and then the next free
    // section would be 10.
    EXPECT_EQ(library_.NextFreeSection(), 9) << "nothing written";
}

TEST_F(CDlgPressureGunSetTest, SavingWritesTheShownBulletsIntoTheProfilesSection)
{
    Editor& editor = Open();
    ChooseCount(3);
    editor.NameField()->setText("Burst");
    editor.ValueEdit(Field::Horizontal, 1)->setText("7");
    editor.ValueEdit(Field::Vertical, 1)->setText("-33");
    editor.ValueEdit(Field::Delay, 2)->setText("500");
    // Columns 1 and 2 were edited, then the count drops to two; only shown columns are saved, so
    // column 2's delay of 500 is lost.
    ChooseCount(2);
    ClickOn(editor.Button(Editor::kSave));
    EXPECT_TRUE(editor.Saved());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), kDialogOk);

    library_.LoadAll();
    // The presets, Spray at 8 and Burst at 9.
    ASSERT_EQ(library_.count(), 10);
    EXPECT_EQ(library_.nameAt(9), "Burst");
    EXPECT_EQ(library_.sectionNumberAt(9), 9);
    const RecoilProfile saved = library_.ReadRecoil(9);
    EXPECT_EQ(saved.bulletCount, 2);
    EXPECT_EQ(saved.bullets(), (std::vector<BulletStep>{{100, 0, 0}, {100, 7, -33}}));
    // The saved new profile presses 0x01, like the profiles past the presets in the library test.
    EXPECT_EQ(saved.events.events[0].code, 0x01);

    // A preset keeps its place and its name, and presses its own code.
    Editor& preset = Open(2);
    preset.ValueEdit(Field::Vertical, 0)->setText("-40");
    ClickOn(preset.Button(Editor::kSave));
    EXPECT_TRUE(preset.Saved());
    const RecoilProfile tompson = library_.ReadRecoil(2);
    EXPECT_EQ(tompson.name, "TOMPSON");
    EXPECT_EQ(tompson.bullets(), (std::vector<BulletStep>{{40, 0, -40}}));
    // TOMPSON is preset 2, so it presses 0x04 (2 + 2), and the edit leaves Total at 10.
    EXPECT_EQ(tompson.events.events[0].code, 0x04);
    EXPECT_EQ(IniFile(library_.path()).GetInt("Setting", "Total", 0), 10);
}

TEST_F(CDlgPressureGunSetTest, CloseAndACloseRequestLeaveTheFileAsItWas)
{
    const QByteArray before = test::ReadBytes(library_.path());
    // The close button, and a close message sent to the window's handle; each runs after the name
    // has been changed.
    const std::function<void(Editor&)> closers[] = {
        [this](Editor& editor) { ClickOn(editor.Button(Editor::kClose)); },
        [](Editor& editor) { platform::sendMessage(editor.handle(), platform::kMsgClose, 0, 0); },
    };
    for (const auto& close : closers) {
        Editor& editor = Open(8);
        editor.NameField()->setText("Lost");
        close(editor);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_FALSE(editor.Saved());
    }
    // Neither way writes anything: the file keeps the same bytes after both.
    EXPECT_EQ(test::ReadBytes(library_.path()), before);
}

TEST_F(CDlgPressureGunSetTest, AFailedSaveSaysSoAndKeepsTheEditorOpen)
{
    Editor& editor = Open(8);
    // A folder where the library file should be: nothing can be written.
    ASSERT_TRUE(QFile::remove(library_.path()));
    ASSERT_TRUE(QDir().mkpath(library_.path()));
    ClickOn(editor.Button(Editor::kSave));
    Settle();
    // The watcher closed exactly one warning, the one for recoils not saved.
    EXPECT_EQ(warnings_, std::vector<int>{kWarnRecoilsNotSaved});
    EXPECT_FALSE(editor.Saved());
    EXPECT_TRUE(editor.isVisible());
}

} // namespace
} // namespace zq
