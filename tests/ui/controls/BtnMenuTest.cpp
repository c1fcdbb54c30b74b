#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CSkinScrollBar.h"
#include "ui/controls/ControlMessages.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace zq {
namespace {

using test::Message;

constexpr int kBand = 24;
const QSize kPicture(120, 4 * kBand);
const QColor kNormalPicture(30, 30, 30);
const QColor kHoverPicture(200, 60, 60);

// Menu pictures in a skin folder of their own and a holder that records the picks.
class BtnMenuTest : public testing::Test {
protected:
    BtnMenuTest()
    {
        QImage normal(kPicture, QImage::Format_RGB32);
        normal.fill(kNormalPicture);
        skin_.writeImage("skins/Menu/test_menu_normal.bmp", normal);
        QImage over(kPicture, QImage::Format_RGB32);
        over.fill(kHoverPicture);
        skin_.writeImage("skins/Menu/test_menu_over.bmp", over);
        owner_.show();
    }

    CBtnMenu* build(int items, int visible, int topMargin = 0)
    {
        CBtnMenu* menu = &holder_.Begin(owner_, Recorder());
        const QString normal = skin_.path("skins/Menu/test_menu_normal.bmp");
        const QString over = skin_.path("skins/Menu/test_menu_over.bmp");
        menu->SetPictures(normal, over, over, normal, QString(), false);
        menu->SetPosition(20, 30);
        menu->SetCaptionLayout(0, 5);
        menu->SetItemHeight(kBand);
        menu->SetMargins(0, topMargin);
        menu->SetVisibleCount(visible);
        for (int i = 0; i < items; ++i)
            menu->AddItem(QStringLiteral("Item %1").arg(i), 0x100 + i, 0, true);
        return menu;
    }

    QStringList shownCaptions(const CBtnMenu* menu) const
    {
        QStringList captions;
        for (const CBitmapListBtn* slot : menu->Slots())
            if (slot->isVisible())
                captions << slot->Caption();
        return captions;
    }

    static QStringList Items(int first, int last)
    {
        QStringList items;
        for (int i = first; i <= last; ++i)
            items << QStringLiteral("Item %1").arg(i);
        return items;
    }

    void scroll(CBtnMenu* menu, int request)
    {
        platform::sendMessage(menu->handle(), kMsgVScroll, MakeWParam(request, 0), 0);
    }

    // A pick: the item's id, and the sub-list item's for a pick in a sub-list.
    using Pick = std::pair<int, int>;

    MenuPickHandler Recorder()
    {
        return [this](int itemId, int subItemId) { picked_.emplace_back(itemId, subItemId); };
    }

    std::vector<Pick> picks()
    {
        test::DeliverPosted();
        test::DeliverPosted(); // a sub-list pick travels through its parent menu
        // The picks go to the holder alone.
        EXPECT_TRUE(owner_.received(kMsgMenuPick).empty());
        return picked_;
    }

    test::SkinFolder skin_;
    test::RecordingParent owner_;
    std::vector<Pick> picked_;
    MenuHolder holder_; // closes the menu before its owner goes
};

TEST_F(BtnMenuTest, TwentyItemsInEightSlotsScrollToItemsTwelveToNineteen)
{
    CBtnMenu* menu = build(20, 8);
    menu->Open();
    EXPECT_EQ(menu->Slots().size(), 8u);
    EXPECT_TRUE(menu->ScrollBar()->isVisible());
    EXPECT_EQ(menu->ScrollBar()->geometry(), QRect(kPicture.width() - 12, 0, 9, 8 * kBand));
    EXPECT_EQ(menu->Slots()[0]->width(), kPicture.width() - 12);
    EXPECT_EQ(menu->size(), QSize(kPicture.width(), 8 * kBand));

    scroll(menu, kScrollPageDown);
    scroll(menu, kScrollPageDown);
    EXPECT_EQ(shownCaptions(menu), Items(12, 19));
    scroll(menu, kScrollLineDown);
    EXPECT_EQ(menu->FirstVisible(), 12);
    scroll(menu, kScrollTop);
    scroll(menu, kScrollBottom);
    EXPECT_EQ(shownCaptions(menu), Items(12, 19));
    EXPECT_EQ(menu->ScrollBar()->ScrollInfo().position, 12);

    // The wheel over a slot scrolls too.
    scroll(menu, kScrollTop);
    test::Wheel(menu->Slots()[2], -120);
    test::DeliverPosted();
    EXPECT_EQ(menu->FirstVisible(), 1);
}

TEST_F(BtnMenuTest, ThreeItemsGetThreeSlotsAndNoScrollBar)
{
    CBtnMenu* menu = build(3, 8, 5);
    menu->Open();
    EXPECT_EQ(menu->Slots().size(), 3u);
    EXPECT_EQ(menu->height(), 3 * kBand + 5);
    EXPECT_FALSE(menu->ScrollBar()->isVisible());
    EXPECT_EQ(menu->Slots()[0]->width(), kPicture.width());
    EXPECT_EQ(menu->Slots()[2]->geometry().top(), 5 + 2 * kBand);
}

TEST_F(BtnMenuTest, ClickingTheFourthSlotAtFirstVisibleTenPicksItemThirteen)
{
    CBtnMenu* menu = build(20, 8);
    menu->Open();
    menu->ScrollTo(10);
    test::Click(menu->Slots()[3]);
    EXPECT_TRUE(picked_.empty()) << "a pick arrives once the click is handled";
    EXPECT_EQ(picks(), (std::vector<Pick>{{0x10D, 0}}));
    EXPECT_EQ(menu->Highlighted(), 13);
    EXPECT_TRUE(menu->Slots()[3]->IsChecked());
    // The highlighted slot shows the pressed picture.
    EXPECT_EQ(test::Render(menu->Slots()[3]).pixelColor(100, 2), kHoverPicture);

    // Scrolling the highlight out of view unchecks it; bringing it into view scrolls back.
    menu->ScrollTo(0);
    for (const CBitmapListBtn* slot : menu->Slots())
        EXPECT_FALSE(slot->IsChecked());
    menu->SelectItem(13, true);
    EXPECT_EQ(menu->FirstVisible(), 13 - 8 + 1);
    EXPECT_TRUE(menu->Slots()[7]->IsChecked());
}

// The holder hears a pick once the click is over, and only while the menu that made it is still the one it holds.
TEST_F(BtnMenuTest, APickReachesTheHolderOnlyWhileItsMenuIsStillOpen)
{
    struct Case {
        const char* what;
        std::function<void()> betweenClickAndDelivery;
        std::vector<Pick> expected;
    };
    const Case cases[] = {
        {"nothing", [] {}, {{0x101, 0}}},
        {"Escape", [&] { QTest::keyClick(&owner_, Qt::Key_Escape); }, {}},
        {"the holder closed it", [&] { holder_.Close(); }, {}},
        {"the holder began another", [&] { build(2, 8); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picked_.clear();
        CBtnMenu* menu = build(3, 8);
        menu->Open();
        test::Click(menu->Slots()[1]);
        c.betweenClickAndDelivery();
        EXPECT_EQ(picks(), c.expected);
        holder_.Close();
    }
    // Every owner closes the menu as it handles the pick: the menu goes from under the call that reported it.
    QPointer<CBtnMenu> menu = &holder_.Begin(owner_, [this](int itemId, int) {
        EXPECT_TRUE(holder_.Close());
        picked_.emplace_back(itemId, -1);
    });
    menu->SetPictures(skin_.path("skins/Menu/test_menu_normal.bmp"), skin_.path("skins/Menu/test_menu_over.bmp"),
                      skin_.path("skins/Menu/test_menu_over.bmp"), skin_.path("skins/Menu/test_menu_normal.bmp"), {},
                      false);
    menu->AddItem("Only", 7, 0, true);
    menu->Open();
    picked_.clear();
    test::Click(menu->Slots()[0]);
    EXPECT_EQ(picks(), (std::vector<Pick>{{7, -1}}));
    EXPECT_TRUE(menu.isNull());
}

TEST_F(BtnMenuTest, DisabledItemsAndItemsWithChildrenSendNothing)
{
    CBtnMenu* menu = &holder_.Begin(owner_, Recorder());
    menu->SetPictures(skin_.path("skins/Menu/test_menu_normal.bmp"), skin_.path("skins/Menu/test_menu_over.bmp"),
                      skin_.path("skins/Menu/test_menu_over.bmp"), skin_.path("skins/Menu/test_menu_normal.bmp"), {},
                      false);
    menu->SetItemHeight(kBand);
    menu->AddItem("Off", 1, 0, false);
    menu->AddItem("Parent", 2, 0, true);
    menu->AddChildItem(1, "Child", 3, 0, true);
    menu->AddItem("", 4, 0, true);
    menu->Open();
    test::Click(menu->Slots()[0]);
    test::Click(menu->Slots()[1]);
    EXPECT_TRUE(picks().empty());
    EXPECT_FALSE(menu->Slots()[2]->isVisible()); // an empty text is not shown
    EXPECT_TRUE(menu->Slots()[1]->HasMarker());
    EXPECT_FALSE(menu->Slots()[0]->HasMarker());
}

// A menu covers exactly its pictures: anything it painted beside them would hide what lies next to the menu.
TEST_F(BtnMenuTest, TheWindowShowsOnlyThePictures)
{
    for (const int items : {3, 20}) { // without and with the scroll bar
        SCOPED_TRACE(items);
        CBtnMenu* menu = build(items, 8);
        menu->Open();
        const QImage shot = menu->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(kPicture.width(), menu->VisibleCount() * kBand));
        for (int y = 0; y < shot.height(); ++y)
            ASSERT_EQ(shot.pixelColor(shot.width() - 1, y), kNormalPicture) << "row " << y;
    }
}

// A tooltip repeating a caption that is shown whole only covers the next item; a cut caption needs one to be read.
TEST_F(BtnMenuTest, OnlyACutCaptionHasATooltipAndItFollowsTheItemShown)
{
    const QString longText = QStringLiteral("A function with a very long name ").repeated(4).trimmed();
    CBtnMenu* menu = build(20, 8);
    menu->AddItem(longText, 0x300, 0, true); // item 20
    menu->Open();
    for (const CBitmapListBtn* slot : menu->Slots())
        EXPECT_TRUE(slot->toolTip().isEmpty()) << slot->Caption().toStdString();

    scroll(menu, kScrollBottom); // items 13..20
    EXPECT_EQ(menu->Slots()[7]->Caption(), longText);
    EXPECT_EQ(menu->Slots()[7]->toolTip(), longText);
    EXPECT_TRUE(menu->Slots()[6]->toolTip().isEmpty());

    scroll(menu, kScrollLineUp); // the slot now shows an item whose caption fits
    EXPECT_TRUE(menu->Slots()[7]->toolTip().isEmpty());
}

// Escape anywhere in the tool, or the tool losing the focus to another program, closes the open menu with no pick.
TEST_F(BtnMenuTest, EscapeOrLosingTheFocusClosesTheMenuWithoutAPick)
{
    QDialog dialog; // a window under the menu that Escape would otherwise cancel
    dialog.show();
    struct Case {
        const char* what;
        std::function<void(CBtnMenu*)> dismiss;
    };
    const Case cases[] = {
        {"Escape in the window below", [&](CBtnMenu*) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"Escape in the owner", [&](CBtnMenu*) { QTest::keyClick(&owner_, Qt::Key_Escape); }},
        {"Escape on an item", [](CBtnMenu* menu) { QTest::keyClick(menu->Slots()[1], Qt::Key_Escape); }},
        {"the tool is no longer active",
         [](CBtnMenu*) {
             QEvent deactivate(QEvent::ApplicationDeactivate);
             QCoreApplication::sendEvent(qApp, &deactivate);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<CBtnMenu> menu = build(3, 8);
        menu->Open();
        QTest::keyClick(&dialog, Qt::Key_Down); // other keys leave it open
        ASSERT_TRUE(menu->isVisible());
        c.dismiss(menu);
        EXPECT_EQ(holder_.Menu(), nullptr);
        EXPECT_FALSE(!menu.isNull() && menu->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(menu.isNull());
        EXPECT_TRUE(picks().empty());
        EXPECT_TRUE(dialog.isVisible()) << "Escape went on to the dialog";
    }
}

class SubListTest : public BtnMenuTest {
protected:
    // Ten items; the item at 8 (id 0xA) has three children with ids 0xB0.., the item at 2 has two.
    CBtnMenu* buildWithChildren(QPoint at)
    {
        CBtnMenu* menu = build(10, 10);
        menu->SetPosition(at.x(), at.y());
        for (int i = 0; i < 3; ++i)
            menu->AddChildItem(8, QStringLiteral("Sub %1").arg(i), 0xB0 + i, 0, true);
        menu->AddChildItem(2, "Other", 0xC0, 0, true);
        menu->AddChildItem(2, "Other 2", 0xC1, 0, true);
        menu->Open();
        return menu;
    }
    void hover(CBtnMenu* menu, int slot) { test::Move(menu->Slots()[static_cast<std::size_t>(slot)], QPoint(10, 10)); }
};

TEST_F(SubListTest, HoverOpensTheSubListAndAPickReachesTheOwnerWithBothPositionsAndIds)
{
    CBtnMenu* menu = buildWithChildren(QPoint(20, 30));
    hover(menu, 8);
    CBtnMenu* sub = menu->SubList();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(20 + kPicture.width(), 30 + 8 * kBand));
    EXPECT_EQ(sub->Level(), 8);
    EXPECT_EQ(sub->ItemCount(), 3);
    EXPECT_TRUE(menu->Item(8).childrenOpen);

    // Item 8's id is 0x108.
    test::Click(sub->Slots()[2]);
    EXPECT_EQ(picks(), (std::vector<Pick>{{0x108, 0xB2}}));

    // Another item closes it and opens its own.
    hover(menu, 2);
    ASSERT_NE(menu->SubList(), nullptr);
    EXPECT_EQ(menu->SubList()->ItemCount(), 2);
    EXPECT_FALSE(menu->Item(8).childrenOpen);
    hover(menu, 4);
    EXPECT_EQ(menu->SubList(), nullptr);
    EXPECT_FALSE(menu->Item(2).childrenOpen);
}

// A modal window takes input away from every window that is not its own, so its menus must be its own.
TEST_F(SubListTest, UnderAModalWindowTheMenuAndItsSubListBelongToIt)
{
    bool ran = false;
    {
        QDialog modal;
        QTimer::singleShot(0, &modal, [&] {
            CBtnMenu* menu = buildWithChildren(QPoint(20, 30));
            hover(menu, 8);
            EXPECT_EQ(menu->parentWidget(), &modal);
            EXPECT_TRUE(menu->isWindow());
            ASSERT_NE(menu->SubList(), nullptr);
            EXPECT_EQ(menu->SubList()->parentWidget(), menu);
            EXPECT_TRUE(menu->SubList()->isWindow());
            ran = true;
            modal.done(0);
        });
        modal.exec();
    }
    EXPECT_TRUE(ran);
    // The modal window took its menu along; the holder keeps no dangling menu.
    EXPECT_EQ(holder_.Menu(), nullptr);
    // Without a modal window a menu is a pop-up of the window it was opened for, and a sub-list a pop-up of its menu:
    // where the window system places pop-ups itself, it places them beside those windows.
    CBtnMenu* menu = buildWithChildren(QPoint(20, 30));
    hover(menu, 8);
    EXPECT_EQ(menu->parentWidget(), &owner_);
    EXPECT_EQ(menu->windowType(), Qt::ToolTip);
    ASSERT_NE(menu->windowHandle(), nullptr);
    EXPECT_EQ(menu->windowHandle()->transientParent(), owner_.windowHandle());
    ASSERT_NE(menu->SubList(), nullptr);
    EXPECT_EQ(menu->SubList()->windowType(), Qt::ToolTip);
    EXPECT_EQ(menu->SubList()->windowHandle()->transientParent(), menu->windowHandle());
}

// The row highlights of the owner ask whether a menu hides the pointer from them.
TEST_F(SubListTest, TheMenuAndItsOpenSubListCoverThePointsUnderThem)
{
    EXPECT_FALSE(holder_.Covers(QPoint(30, 40))); // no menu
    CBtnMenu* menu = buildWithChildren(QPoint(20, 30));
    hover(menu, 8);
    ASSERT_NE(menu->SubList(), nullptr);
    const QRect sub = menu->SubList()->geometry();
    struct Case {
        const char* what;
        QPoint point;
        bool covered;
    };
    const Case cases[] = {
        {"the menu's first item", {25, 35}, true},
        {"the menu's last pixel", {20 + kPicture.width() - 1, 30 + 10 * kBand - 1}, true},
        {"just right of the menu, beside the first item", {20 + kPicture.width() + 2, 35}, false},
        {"just below the menu", {25, 30 + 10 * kBand}, false},
        {"the open sub-list", sub.center(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(holder_.Covers(c.point), c.covered) << c.what;
    holder_.Close();
    EXPECT_FALSE(holder_.Covers(QPoint(25, 35)));
}

TEST_F(SubListTest, NearTheRightEdgeTheSubListOpensToTheLeft)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint at(screen.right() - kPicture.width() - 40, 10);
    CBtnMenu* menu = buildWithChildren(at);
    hover(menu, 2);
    ASSERT_NE(menu->SubList(), nullptr);
    EXPECT_EQ(menu->SubList()->pos().x(), at.x() - kPicture.width());
}

TEST_F(BtnMenuTest, AHolderHasOneMenuAtATime)
{
    QPointer<CBtnMenu> first = build(3, 8);
    first->Open();
    CBtnMenu* second = build(4, 8);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(holder_.Menu(), second);
    holder_.Close();
    EXPECT_EQ(holder_.Menu(), nullptr);
}

} // namespace
} // namespace zq
