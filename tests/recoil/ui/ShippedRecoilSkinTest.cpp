/*
 * Checks the shipped skin files for the recoil editor in both languages the suite runs with, 1 and
 * 0, reading the PRESSUREGUN_EDIT text, picture and position entries through SkinFile. Each label
 * must fit on one line in its rectangle, and each picture file must load at the size its entry
 * gives. For every bullet count, each column's picture and controls must lie on the panel without
 * touching each other, the buttons, the name field or the labels. The fixture sets the program
 * folder, picks the skin by the test parameter and writes the presets, so the editor has a library
 * to open.
 */
#include "platform/ProgramFolder.h"
#include "recoil/RecoilLibrary.h"
#include "recoil/ui/CDlgPressureGunSet.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "session/SkinItem.h"
#include "tests/macro/LibraryTestSupport.h"
#include "tests/support/LiveConfigurationSeam.h"
#include "tests/support/TestFolders.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace zq {
namespace {

using Editor = CDlgPressureGunSet;
using Field = BulletFields::Field;

const QString kPos = QStringLiteral("PRESSUREGUN_EDIT_POS");
const QString kPic = QStringLiteral("PRESSUREGUN_EDIT_PIC");
const QString kText = QStringLiteral("PRESSUREGUN_EDIT_TEXT");
// Second argument to SkinFont for the label texts; kCaptionFont plays that part for the save
// button's caption.
constexpr int kLabelFont = 19;
constexpr int kCaptionFont = 21;

// The skin files of the repository with the images the build drew for them, in both languages: the recoil editor's
// texts show whole, its pictures exist, and its bullet columns stay on the panel and clear of everything else for
// every bullet count.
class ShippedRecoilSkinTest : public testing::TestWithParam<int> {
protected:
    ShippedRecoilSkinTest()
    {
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        skin_ = SkinFile(SkinFileForLanguage(GetParam()));
        EXPECT_TRUE(library_.WritePresetsIfMissing());
        library_.LoadAll();
    }
    ~ShippedRecoilSkinTest() override { platform::setProgramFolderForTesting(QString()); }

    // The rectangle of a skin item found by section and numbered key.
    QRect Rect(const QString& section, int key) const
    {
        return skin_.Item(section, QString::number(key)).rect.toQRect();
    }

    test::TestFolders folders_;
    SkinFile skin_;
    LiveConfiguration live_{DataFiles::InFolder(folders_.root()), test::TestText};
    RecoilLibrary& library_ = LiveConfigurationSeam::Recoils(live_);
};

TEST_P(ShippedRecoilSkinTest, EveryTextShowsWholeOnOneLine)
{
    for (int key = 1; key <= 6; ++key) {
        const QString line = skin_.Value(kText, QString::number(key));
        SCOPED_TRACE(line.toStdString());
        // name, x, y, w, h, text, last: a comma inside the text would cut it.
        EXPECT_EQ(line.count(u','), 6);
        const SkinItem item = skin_.Item(kText, QString::number(key));
        const QString text = item.text.toQString();
        ASSERT_FALSE(text.isEmpty());
        const QRect rect = item.rect.toQRect();
        // Laying the text out with word breaks in its rectangle must give back the text as one
        // line, so it neither wraps nor ends in an ellipsis.
        EXPECT_EQ(LayoutTextLines(SkinFont(skin_.FontFace(), kLabelFont), rect.size(),
                                  TextFlag::WordBreak | TextFlag::EndEllipsis, text),
                  QStringList{text});
        // The rectangle must also be at least one line of the label font tall.
        EXPECT_GE(rect.height(), QFontMetrics(SkinFont(skin_.FontFace(), kLabelFont)).height());
    }
    const SkinItem save = skin_.Item(kPos, QString::number(Editor::kSave));
    // The save caption plus 8 pixels must fit within the button's width.
    EXPECT_LE(QFontMetrics(SkinFont(skin_.FontFace(), kCaptionFont)).horizontalAdvance(save.text.toQString()) + 8,
              save.rect.width());
}

TEST_P(ShippedRecoilSkinTest, EveryPictureWasDrawn)
{
    for (int key = 1; key <= 10; ++key) {
        SCOPED_TRACE(key);
        const SkinItem item = skin_.Item(kPic, QString::number(key));
        // The panel and the column lie in skins\, the weapons with the other page pictures.
        const QString folder = key <= 2 ? QString() : QStringLiteral("DefaultPic\\");
        QImage picture;
        QSize size;
        // Each file must load, and the size it reports must equal its skin rectangle.
        EXPECT_TRUE(LoadAlphaImage(SkinImagePath(folder + item.text.toQString()), picture, &size));
        EXPECT_EQ(size, item.rect.toQRect().size()) << "drawn at its own size";
    }
}

TEST_P(ShippedRecoilSkinTest, TheColumnsStayOnThePanelAndClearOfEverythingElseForEveryCount)
{
    // This constructor takes skin_ directly, so the layout checked follows the parameter's
    // language.
    Editor editor(live_, skin_, nullptr);
    editor.Prepare(-1);
    editor.show();
    const QRect window(QPoint(0, 0), editor.size());
    const QRect panel = Rect(kPic, 1);
    const QRect column = Rect(kPic, 2);
    ASSERT_TRUE(window.contains(panel));
    for (const int key : {Editor::kClose, Editor::kSave, Editor::kCount}) {
        EXPECT_FALSE(editor.Button(key)->NormalImage().isNull()) << key;
        EXPECT_TRUE(window.contains(editor.Button(key)->geometry())) << key;
    }
    // Rectangles no column may touch: the save and count buttons, the name field and text keys 2
    // to 6.
    std::vector<QRect> others{editor.Button(Editor::kSave)->geometry(), editor.Button(Editor::kCount)->geometry(),
                              editor.NameField()->geometry()};
    for (int key = 2; key <= 6; ++key)
        others.push_back(Rect(kText, key));

    for (int count = 1; count <= Editor::kColumns; ++count) {
        SCOPED_TRACE(count);
        // The count menu's pick.
        editor.Button(Editor::kCount)->Click();
        ASSERT_NE(editor.CountMenu(), nullptr);
        QTest::mouseClick(editor.CountMenu()->Slots().at(static_cast<std::size_t>(count - 1)), Qt::LeftButton);
        // Posted events are delivered before the count is read back.
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(editor.Fields().count(), count);
        // Integer division, so part of the span is left over when the count does not divide it
        // evenly.
        const int step = Editor::kColumnSpan / count;
        std::vector<QRect> columns;
        for (int k = 0; k < count; ++k) {
            EXPECT_TRUE(Editor::kColumnArea.contains(column.translated(k * step, 0)))
                << "redrawn when the count changes";
            std::vector<QWidget*> controls;
            for (const Field field : {Field::Delay, Field::Horizontal, Field::Vertical})
                controls.push_back(editor.ValueEdit(field, k));
            for (int key = Editor::kFirstStepKey; key < Editor::kFirstStepKey + Editor::kStepKeys; ++key)
                controls.push_back(editor.StepButton(key, k));
            // The column picture moved to column k, grown to cover every field and step button of
            // that column.
            QRect whole = column.translated(k * step, 0);
            for (QWidget* control : controls)
                whole |= control->geometry();
            EXPECT_TRUE(panel.contains(whole));
            for (const QRect& other : others)
                EXPECT_FALSE(whole.intersects(other));
            for (const QRect& before : columns)
                EXPECT_FALSE(whole.intersects(before)) << "columns apart";
            columns.push_back(whole);
        }
    }
}

// Runs each test once for language 1 and once for language 0.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedRecoilSkinTest, testing::Values(1, 0));

} // namespace
} // namespace zq
