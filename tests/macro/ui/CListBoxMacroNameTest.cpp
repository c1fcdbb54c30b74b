/*
 * Tests the macro name list and its row helpers by driving it with real keys, mouse, wheel and
 * rendering. The free helpers come first: the label for an assigned button number and the row
 * layout at a given width. The fixture sets a skinned list on a solid backdrop over a recording
 * parent, and its handlers push every press, menu pick and double click into one vector. `Posted`
 * delivers queued events before filtering that vector by kind, so each check runs only after the
 * list has reported. Render checks compare exact pixel colours against the fixture's backdrop,
 * frame and separator colours.
 */
#include "macro/ui/CListBoxMacroName.h"
#include "macro/ui/NameListRow.h"
#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CPngListBtn.h"

#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace zq {
namespace {

using test::Message;

const QColor kBackdrop(40, 80, 120);
const QColor kFrame(255, 103, 97);
const QColor kSeparator(26, 26, 26);
const QRect kPlace(10, 10, 170, 222);
const QSize kButton(23, 23);

TEST(NameListRowTest, AssignedButtonsShowTheMouseNumbering)
{
    // The expected labels do not follow the input for 4 to 6 (4 gives "6", 5 gives "4", 6 gives
    // "5"), and 0, 8 and -1 all give an empty label.
    const std::pair<int, const char*> cases[] = {{0, ""},  {1, "1"}, {2, "2"}, {3, "3"}, {4, "6"},
                                                 {5, "4"}, {6, "5"}, {7, "7"}, {8, ""},  {-1, ""}};
    for (const auto& [n, label] : cases)
        EXPECT_EQ(AssignedButtonLabel(n), QString::fromLatin1(label)) << n;
}

TEST(NameListRowTest, AWideRowKeepsItsPlacesANarrowOnePullsTheButtonInside)
{
    struct Case {
        int width; // the row's room
        int buttonLeft;
        int nameRight;
    };
    // The row rectangle stays 170 wide while the width argument varies, so these places depend on
    // the width passed in and not on the row rectangle.
    const Case cases[] = {
        {420, 359, 279}, // room to spare: the places of a wide list
        {383, 356, 279}, // the button keeps a margin before the scroll bar
        {154, 127, 120}, // the shipped list less its scroll bar: the name ends a few pixels before the button
    };
    const QRect row(0, 41, 170, 41);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const NameRowLayout layout = LayOutNameRow(row, c.width, kButton);
        EXPECT_EQ(layout.button, QRect(QPoint(c.buttonLeft, 41 + 9), kButton));
        // The name box starts 12 pixels below the row top and ends at 81, the row's inclusive
        // bottom (41 + 41 - 1), while the button sits 9 pixels below the row top.
        EXPECT_EQ(layout.name, QRect(QPoint(20, 41 + 12), QPoint(c.nameRight, 81)));
    }
}

// What the list reports to its owner, recorded as messages of these kinds: the row, and the menu item of a pick.
constexpr quint32 kPress = 1;
constexpr quint32 kCommand = 2;
constexpr quint32 kDoubleClick = 3;

// A list on a plain backdrop with an owner that records what the list reports, with the shipped skin's texts and
// menus.
class CListBoxMacroNameTest : public testing::Test {
protected:
    // The program folder must be set before `SetSkin`, since the shipped skin is looked up from
    // it.
    CListBoxMacroNameTest()
        : backdrop_(test::Solid(QSize(400, 300), kBackdrop).convertToFormat(QImage::Format_ARGB32_Premultiplied))
    {
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        list_ = new CListBoxMacroName(&parent_);
        list_->SetSkin(SkinFile(SkinFileForLanguage(1)));
        list_->setGeometry(kPlace);
        // Render checks below expect `kBackdrop` wherever the list draws no row content.
        list_->CutBackground(backdrop_, kPlace);
        list_->SetRowButtonImages(test::Solid(kButton, Qt::darkGray), test::Solid(kButton, Qt::yellow),
                                  test::Solid(kButton, Qt::green), kButton);
        list_->SetMenuOpenedHandler([this] { ++menusOpened_; });
        list_->SetRowPressedHandler([this](int row) { reports_.push_back({kPress, row, 0}); });
        list_->SetRowCommandHandler([this](int row, int item) { reports_.push_back({kCommand, row, item}); });
        list_->SetDoubleClickHandler([this] { reports_.push_back({kDoubleClick, 0, 0}); });
        parent_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent_));
    }
    // The list is deleted here, while the program folder is still set, rather than being left for
    // `parent_` to destroy.
    ~CListBoxMacroNameTest() override
    {
        delete list_;
        platform::setProgramFolderForTesting(QString());
    }

    void Fill(int rows)
    {
        for (int row = 0; row < rows; ++row)
            list_->AddRow(QStringLiteral("Entry %1").arg(row));
    }
    QWidget* Rows() const { return list_->viewport(); }
    QRect RowRect(int row) const { return list_->visualRect(list_->model()->index(row, 0)); }
    // What the list reported of one kind since the last clear; the reports arrive once the event is handled.
    std::vector<Message> Posted(quint32 kind)
    {
        // Two rounds of delivery, so that anything posted while the first round runs is also
        // recorded before filtering.
        test::DeliverPosted();
        test::DeliverPosted();
        std::vector<Message> reports;
        std::copy_if(reports_.begin(), reports_.end(), std::back_inserter(reports),
                     [kind](const Message& report) { return report.msg == kind; });
        return reports;
    }

    QImage backdrop_;
    test::RecordingParent parent_;
    CListBoxMacroName* list_ = nullptr;
    int menusOpened_ = 0;
    std::vector<Message> reports_;
};

TEST_F(CListBoxMacroNameTest, DeletingARowSelectsTheSamePositionOrTheOneBeforeAndTakesItsRecordAlong)
{
    struct Case {
        int position;
        int selected;
    };
    // With row 1 current, deleting row 2 selects row 2 and not the earlier current row. Deleting
    // the last row, 4, falls back to the new last row, 3.
    const Case cases[] = {{2, 2}, {0, 0}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        list_->Clear();
        Fill(5);
        // Entry 3 carries mark 5. After deleting position 2 it sits at row 2, and the loop below
        // finds it there by its text.
        list_->SetAssignedButton(3, 5);
        list_->setCurrentRow(1);
        const QPointer<CPngListBtn> button = list_->RowButton(c.position);
        list_->DeleteRow(c.position);
        EXPECT_EQ(list_->count(), 4);
        EXPECT_EQ(list_->currentRow(), c.selected);
        EXPECT_TRUE(button.isNull()) << "the row's button goes with it";
        // The mark stays with its entry, wherever the entry now is.
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(list_->AssignedButton(row), list_->item(row)->text() == "Entry 3" ? 5 : 0) << row;
        EXPECT_EQ(list_->AssignedButton(4), -1) << "no record beyond the rows";
    }
    list_->Clear();
    Fill(1);
    // Deleting the only row leaves no selection (-1) rather than a stale index.
    list_->DeleteRow(0);
    EXPECT_EQ(list_->count(), 0);
    EXPECT_EQ(list_->currentRow(), -1);
}

TEST_F(CListBoxMacroNameTest, ArrowsMoveTheSelectionWhenLetGoButNotPastEitherEnd)
{
    Fill(3);
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    const Case cases[] = {{0, Qt::Key_Up, 0}, {2, Qt::Key_Down, 2}, {0, Qt::Key_Down, 1}, {2, Qt::Key_Up, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        list_->setCurrentRow(c.from);
        reports_.clear();
        QTest::keyPress(list_, c.key);
        EXPECT_EQ(list_->currentRow(), c.from) << "a press alone moves nothing";
        QTest::keyRelease(list_, c.key);
        EXPECT_EQ(list_->currentRow(), c.to);
        const std::vector<Message> expected =
            c.to == c.from ? std::vector<Message>{} : std::vector<Message>{{kPress, c.to, 0}};
        EXPECT_EQ(Posted(kPress), expected);
    }
}

TEST_F(CListBoxMacroNameTest, APressOnARowAndADoubleClickAreToldToTheParentButNotOnesBelowTheRows)
{
    Fill(3);
    // The point lies 20 pixels below the last row but inside the viewport (asserted next), so it
    // tests the empty area of the list.
    const QPoint below(20, RowRect(2).bottom() + 20);
    ASSERT_TRUE(Rows()->rect().contains(below));

    test::Click(Rows(), RowRect(1).center());
    EXPECT_EQ(Posted(kPress), (std::vector<Message>{{kPress, 1, 0}}));
    EXPECT_EQ(list_->currentRow(), 1);
    EXPECT_EQ(list_->LastClickedRow(), 1);

    reports_.clear();
    // Neither the click nor the double click in the empty area may report anything or change the
    // current row.
    test::Click(Rows(), below);
    test::SendMouse(Rows(), QEvent::MouseButtonDblClick, below, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(Posted(kPress).empty());
    EXPECT_TRUE(Posted(kDoubleClick).empty());
    EXPECT_EQ(list_->currentRow(), 1);

    test::SendMouse(Rows(), QEvent::MouseButtonDblClick, RowRect(0).center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Posted(kDoubleClick), (std::vector<Message>{{kDoubleClick, 0, 0}}));
}

TEST_F(CListBoxMacroNameTest, ARowsButtonOpensItsEditMenuAndThePickIsPostedWithThatRow)
{
    Fill(3);
    CPngListBtn* button = list_->RowButton(2);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->geometry(), list_->ButtonPlace(2));
    test::Click(button, button->rect().center());

    CBtnMenu* menu = list_->OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(list_->MenuRow(), 2);
    EXPECT_EQ(menusOpened_, 1) << "the owner hears of it, to close its other menus";
    // These ids and texts are what the shipped skin supplies for this list's edit menu.
    const std::pair<int, const char*> items[] = {{112, "Edit"}, {113, "Export"}, {114, "Delete"}};
    ASSERT_EQ(menu->ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->Item(i).id, items[i].first);
        EXPECT_EQ(menu->Item(i).text.toQString(), items[i].second);
    }
    // The right edge is inclusive, hence `width() - 1`. The button point is mapped to global
    // coordinates because the menu's geometry is compared in that space.
    EXPECT_EQ(menu->geometry().right(), button->mapToGlobal(QPoint(button->width() - 1, 0)).x())
        << "placed at the button, ending with it";

    CBitmapListBtn* exportItem = menu->Slots().at(1);
    test::Click(exportItem, exportItem->rect().center());
    EXPECT_EQ(Posted(kCommand), (std::vector<Message>{{kCommand, 2, 113}}));
    // A pick closes the menu and resets `MenuRow` to -1.
    EXPECT_EQ(list_->OpenMenu(), nullptr);
    EXPECT_EQ(list_->MenuRow(), -1);
}

TEST_F(CListBoxMacroNameTest, AClickElsewhereInTheListClosesTheEditMenuWithoutAPick)
{
    Fill(3);
    test::Click(list_->RowButton(0), QPoint(5, 5));
    ASSERT_NE(list_->OpenMenu(), nullptr);
    // A click on another row closes the menu with no command, but it still reports that row's
    // press.
    test::Click(Rows(), RowRect(1).center());
    EXPECT_EQ(list_->OpenMenu(), nullptr);
    EXPECT_TRUE(Posted(kCommand).empty());
    EXPECT_EQ(Posted(kPress), (std::vector<Message>{{kPress, 1, 0}}));
}

TEST_F(CListBoxMacroNameTest, RowsShowTheBackdropAndTheSelectedOneIsFramedOnceARowWasClicked)
{
    Fill(3);
    list_->setCurrentRow(1);
    // `RowRect` is in viewport coordinates, while `Render` draws the whole list including its
    // frame, so the rectangle is shifted by the viewport's position.
    const QRect row = RowRect(1).translated(Rows()->pos());
    const int y = row.center().y();
    const auto pixel = [](const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); };

    const QImage unclicked = test::Render(list_);
    EXPECT_EQ(pixel(unclicked, row.left() + 1, y), kBackdrop) << "selected, but nothing clicked yet";
    EXPECT_EQ(pixel(unclicked, 5, RowRect(2).bottom() + 30), kBackdrop) << "the erase below the rows";
    EXPECT_EQ(pixel(unclicked, row.left() + 20, row.bottom()), kSeparator);
    // The separator runs along the row's bottom line: 5 pixels in is still backdrop, 20 pixels in
    // is separator.
    EXPECT_EQ(pixel(unclicked, row.left() + 5, row.bottom()), kBackdrop) << "the separator starts 10 pixels in";

    test::Click(Rows(), RowRect(1).center());
    const QImage clicked = test::Render(list_);
    EXPECT_EQ(pixel(clicked, row.left(), y), kBackdrop);
    // The frame is two pixels thick, at left + 1 and left + 2, with backdrop on either side; the
    // top edge is checked at top + 2.
    EXPECT_EQ(pixel(clicked, row.left() + 1, y), kFrame);
    EXPECT_EQ(pixel(clicked, row.left() + 2, y), kFrame);
    EXPECT_EQ(pixel(clicked, row.left() + 3, y), kBackdrop);
    EXPECT_EQ(pixel(clicked, row.left() + 30, row.top() + 2), kFrame);
    EXPECT_EQ(pixel(clicked, row.left() + 1, RowRect(0).center().y()), kBackdrop) << "only the selected row";
}

TEST_F(CListBoxMacroNameTest, TheAssignedButtonsNumberStandsGreyAtTheRightEndOfTheName)
{
    list_->AddRow(QStringLiteral("A"));
    list_->AddRow(QStringLiteral("B"));
    list_->SetAssignedButton(0, 4);
    const QImage drawn = test::Render(list_);
    // Where the short names do not reach, only the number draws anything.
    const auto greyIn = [&drawn, this](int row) {
        const QRect box = list_->NameBox(row).translated(Rows()->pos());
        int grey = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.center().x(); x <= box.right(); ++x)
                grey += QColor(drawn.pixel(x, y)) == QColor(135, 135, 135);
        return grey;
    };
    EXPECT_GT(greyIn(0), 0);
    EXPECT_EQ(greyIn(1), 0);
}

TEST_F(CListBoxMacroNameTest, TheHoverRowLightsItsButtonUntilThePointerLeavesOrPressesIt)
{
    Fill(3);
    test::Move(Rows(), RowRect(1).center());
    EXPECT_EQ(list_->HoverRow(), 1);
    EXPECT_TRUE(list_->RowButton(1)->IsHovered());
    EXPECT_FALSE(list_->RowButton(0)->IsHovered());

    test::Move(Rows(), RowRect(2).center());
    EXPECT_EQ(list_->HoverRow(), 2);
    EXPECT_FALSE(list_->RowButton(1)->IsHovered());
    EXPECT_TRUE(list_->RowButton(2)->IsHovered());

    test::Leave(Rows());
    EXPECT_EQ(list_->HoverRow(), -1);
    EXPECT_FALSE(list_->RowButton(2)->IsHovered());

    test::Move(Rows(), RowRect(0).center());
    test::Press(Rows(), RowRect(0).center());
    // A press on the hovered row clears the hover row, so its button stops lighting.
    EXPECT_EQ(list_->HoverRow(), -1) << "the clicked row is no longer the hover row";
    EXPECT_FALSE(list_->RowButton(0)->IsHovered());
}

TEST_F(CListBoxMacroNameTest, ScrollingCarriesTheButtonsWithTheRowsAndTheWheelOverAButtonScrollsToo)
{
    Fill(10);
    EXPECT_FALSE(list_->RowButton(9)->isVisible()) << "out of view";
    QScrollBar* bar = list_->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // One wheel notch over a row button moves the bar by one step, but only after posted events
    // are delivered. A notch over the rows themselves moves it further.
    test::Wheel(list_->RowButton(0), -120);
    test::DeliverPosted();
    EXPECT_EQ(bar->value(), 1);
    test::Wheel(Rows(), -120);
    EXPECT_GT(bar->value(), 1);
    // Each row's button is visible only while its row intersects the viewport, and a visible
    // button sits at that row's `ButtonPlace` after scrolling.
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        const bool inView = Rows()->rect().intersects(RowRect(row));
        EXPECT_EQ(list_->RowButton(row)->isVisible(), inView);
        if (inView) {
            EXPECT_EQ(list_->RowButton(row)->geometry(), list_->ButtonPlace(row));
        }
    }
}

} // namespace
} // namespace zq
