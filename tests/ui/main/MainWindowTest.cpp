#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/CTipDlg.h"
#include "ui/main/ButtonsPage.h"
#include "ui/main/LightingPage.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/SensitivityPage.h"
#include "ui/skin/ImageLoading.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <functional>
#include <set>

namespace zq {
namespace {

using test::MainWindowFixture;

// A left click on a control of a window not shown yet, delivered to the control itself.
void ClickUnshown(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    const QPointF at = QRectF(control->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, control->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }
}

class MainWindowTest : public MainWindowFixture {
protected:
    // Writes a settings file before the window opens.
    void Prepare(const std::function<void(ProfileSet&)>& edit)
    {
        ProfileSet set;
        LoadConfiguration(set, QString(), DataFiles::ForCurrentUser().settings);
        edit(set);
        ASSERT_TRUE(SaveAll(DataFiles::ForCurrentUser().settings, set));
    }
};

TEST_F(MainWindowTest, FirstStartWritesTheFilesAndLaysOutEveryControlFromTheSkin)
{
    const DataFiles files = DataFiles::ForCurrentUser();
    ASSERT_FALSE(QFileInfo::exists(files.settings));
    CPeltaDlg& w = Open();

    EXPECT_TRUE(QFileInfo::exists(files.settings));
    EXPECT_TRUE(QFileInfo::exists(files.bullets)) << "recoil presets of a first start";
    EXPECT_EQ(w.windowTitle(), "Quarvel ZQ4105");
    EXPECT_EQ(platform::findWindow(kMainWindowTitle), w.handle());
    EXPECT_EQ(QDir::current().absolutePath() + '/', platform::programFolder());
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    QSize background;
    QImage picture;
    LoadPicture(SkinImagePath("Main.jpg"), picture, &background);
    EXPECT_EQ(w.size(), background);
    EXPECT_EQ(w.Skin().Path(), SkinFileForLanguage(1));
    EXPECT_EQ(w.CurrentPage(), kPageButtons);

    QStringList names;
    for (int key : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 31, 35, 41, 42, 51, 56})
        names << QStringLiteral("MAIN/%1").arg(key);
    for (int row = 1; row <= 6; ++row)
        names << QStringLiteral("MOUSE/F%1").arg(row) << QStringLiteral("MOUSE/N%1").arg(row)
              << QStringLiteral("MOUSE/M%1").arg(row);
    names << "SENSITIVITY/1"
          << "SENSITIVITY/5"
          << "SENSITIVITY/11"
          << "SENSITIVITY/14"
          << "SENSITIVITY/61"
          << "SENSITIVITY/64 "
          << "LIGHT/1"
          << "LIGHT/2"
          << "LIGHT/3"
          << "LIGHT/5"
          << "LIGHT/6 "
          << "LIGHT/7"
          << "LIGHT/10"
          << "LIGHT/21"
          << "LIGHT/44"
          << "macroList"
          << "recoilList";
    for (const QString& name : names) {
        QWidget* control = Control(name);
        ASSERT_NE(control, nullptr);
        // Every control lies inside the window and has a size of its own.
        EXPECT_FALSE(control->geometry().isEmpty()) << name.toStdString();
        EXPECT_TRUE(w.rect().contains(control->geometry())) << name.toStdString();
    }
    // Button 7 has no row; the rows show the functions of buttons 1..6.
    EXPECT_EQ(w.findChild<QWidget*>("MOUSE/F7"), nullptr);
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F1")->Caption(), "Left click");
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F4")->Caption(), "DPI cycle");
    EXPECT_EQ(Control<CPngListBtn>("MAIN/51")->Caption(), "Profile 1");
}

TEST_F(MainWindowTest, LanguageZeroTakesTheCzechSkinAndItsDefaultNamesAreStored)
{
    Prepare([](ProfileSet& set) {
        set.lan_id = 0;
        set.profiles[3].Profil_Name = QStringLiteral("Arena");
    });
    CPeltaDlg& w = Open();
    EXPECT_EQ(w.Skin().Path(), SkinFileForLanguage(0));
    EXPECT_EQ(Control<CPngListBtn>("MAIN/7")->Caption(), "Tlačítka");
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F1")->Caption(), "Levé tlačítko");
    // Empty names get the language's default name in the profile itself, so the next apply writes it.
    EXPECT_EQ(w.live().profiles().profiles[0].Profil_Name.toQString(), "Profil 1");
    EXPECT_EQ(w.live().profiles().profiles[3].Profil_Name.toQString(), "Arena");
    EXPECT_EQ(Control<CPngListBtn>("MAIN/54")->Caption(), "Arena");
}

// The window makes the sliders' bubbles: every slider of the pages has one of its own, hidden until the pointer rests
// on the thumb.
TEST_F(MainWindowTest, EverySliderOfThePagesGetsABubbleOfItsOwnFromTheWindow)
{
    CPeltaDlg& w = Open();
    w.sensitivityPage();
    w.lightingPage();
    const QList<CPngHSliderBar*> sliders = w.findChildren<CPngHSliderBar*>();
    ASSERT_GE(sliders.size(), 3);
    std::set<const CTipDlg*> bubbles;
    for (const CPngHSliderBar* slider : sliders) {
        SCOPED_TRACE(slider->objectName().toStdString());
        const auto* tip = dynamic_cast<const CTipDlg*>(slider->Bubble());
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->IsShown());
        bubbles.insert(tip);
    }
    EXPECT_EQ(bubbles.size(), static_cast<std::size_t>(sliders.size()));
}

TEST_F(MainWindowTest, TabsShowOnlyTheirPagesControls)
{
    CPeltaDlg& w = Open();
    struct Case {
        int page;
        const char* tab;
    };
    const Case cases[] = {{kPageSensitivity, "MAIN/8"}, {kPageLighting, "MAIN/9"}, {kPageButtons, "MAIN/7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Click(c.tab);
        EXPECT_EQ(w.CurrentPage(), c.page);
        for (const char* tab : {"MAIN/7", "MAIN/8", "MAIN/9"})
            EXPECT_EQ(Control<CPngListBtn>(tab)->IsChecked(), QString(tab) == c.tab);
        EXPECT_EQ(Control("MOUSE/F3")->isVisible(), c.page == kPageButtons);
        EXPECT_EQ(Control("MOUSE/M3")->isVisible(), c.page == kPageButtons);
        EXPECT_EQ(Control("SENSITIVITY/2")->isVisible(), c.page == kPageSensitivity);
        EXPECT_EQ(Control("SENSITIVITY/61")->isVisible(), c.page == kPageSensitivity);
        EXPECT_EQ(Control("LIGHT/1")->isVisible(), c.page == kPageLighting);
        EXPECT_EQ(Control("LIGHT/30")->isVisible(), c.page == kPageLighting);
        EXPECT_EQ(Control("LIGHT/3")->isVisible(), c.page == kPageLighting) << "steady effect shows the edits";
        EXPECT_EQ(Control("LIGHT/7")->isVisible(), c.page == kPageLighting) << "cycling is off: 7 turns it on";
        EXPECT_FALSE(Control("LIGHT/8")->isVisible());
        // The DPI value buttons only mark where the DPI menu opens.
        EXPECT_FALSE(Control("SENSITIVITY/12")->isVisible());
        // The library panel, the profiles and the window's own buttons stay.
        for (const char* always : {"MAIN/10", "MAIN/33", "MAIN/13", "MAIN/5", "LIGHT/9", "LIGHT/10"})
            EXPECT_TRUE(Control(always)->isVisible()) << always;
        EXPECT_EQ(w.buttonsPage().IsTimerRunning(kTimerRowHover), c.page == kPageButtons);
    }
}

// Pixels of the composed surface, where the look is the behaviour.
TEST_F(MainWindowTest, PagesDrawTheirContentOverTheDarkenedMainPicture)
{
    CPeltaDlg& w = Open();
    current().DPI_Color[2] = MakeColorRef(10, 200, 30);
    current().light_Color[0] = MakeColorRef(250, 40, 90);

    ShowPage(kPageSensitivity);
    QImage drawn = Drawn();
    EXPECT_EQ(drawn.pixelColor(kSeparatorRect.center()), QColor(77, 77, 77));
    SensitivityPage& page = w.sensitivityPage();
    EXPECT_EQ(drawn.pixelColor(page.ColourRect(2).center()), QColor(10, 200, 30));
    // The shown stage's colour is framed in white, grown by one pixel.
    const QRect framed = page.ColourRect(page.ShownStage()).adjusted(-1, -1, 1, 1);
    EXPECT_EQ(drawn.pixelColor(framed.center().x(), framed.top()), QColor(Qt::white));

    ShowPage(kPageLighting);
    drawn = Drawn();
    const QRect preview = w.Skin().Item("LIGHT", "11").rect.toQRect();
    EXPECT_EQ(drawn.pixelColor(preview.center()), QColor(250, 40, 90));
    EXPECT_EQ(drawn.pixelColor(preview.center().x(), preview.top()), QColor(Qt::white)) << "the preview's outline";
    EXPECT_EQ(w.lightingPage().Edit(0)->text(), "250");
    EXPECT_EQ(w.lightingPage().Edit(2)->text(), "90");
    EXPECT_NE(drawn.pixelColor(kSeparatorRect.center()), QColor(77, 77, 77)) << "the separator is the other page's";
}

TEST_F(MainWindowTest, UnselectedStageAndPollingLabelsAreDrawnDim)
{
    CPeltaDlg& w = Open();
    current().POLLRATE_VALUE = 3;
    current().DPI_Value[0] = 0;
    ShowPage(kPageSensitivity);
    const QImage drawn = Drawn();
    const auto brightest = [&drawn](const QRect& rect) {
        int most = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                most = std::max(most, qGray(drawn.pixel(x, y)));
        return most;
    };
    SensitivityPage& page = w.sensitivityPage();
    EXPECT_GT(brightest(page.PollLabelRect(3)), 200) << "1000Hz is selected";
    for (int index : {0, 1, 2})
        EXPECT_LE(brightest(page.PollLabelRect(index)), 60) << index;
    EXPECT_GT(brightest(page.StageLabelRect(page.ShownStage())), 200);
    EXPECT_LE(brightest(page.StageLabelRect(0)), 60);
    // Every stage's value is white, on or off.
    EXPECT_GT(brightest(page.ValueRect(0)), 200);
}

TEST_F(MainWindowTest, MainPictureIsDecodedOnceAndEveryControlCutsItsBackgroundFromIt)
{
    CPeltaDlg& w = Open();
    const QString photo = folders_.path("photo.jpg");
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    ASSERT_TRUE(red.save(photo, "JPEG", 100));
    w.SetMainPicture(photo);
    Settle();
    const QImage before = Drawn();
    EXPECT_EQ(w.surface().MainPicturePath(), photo);

    // Painting again touches no file: the picture is gone from disk and still shows.
    ASSERT_TRUE(QFile::remove(photo));
    const QImage after = Drawn();
    EXPECT_EQ(after.pixel(700, 100), before.pixel(700, 100));
    EXPECT_GT(qRed(after.pixel(700, 100)), 2 * qGreen(after.pixel(700, 100)));

    // The controls were re-skinned from backdrops of the new picture: a tab's private background is the page
    // backdrop at its place, and the spots on the mouse picture cut from the mouse backdrop.
    CPngListBtn* tab = Control<CPngListBtn>("MAIN/8");
    EXPECT_EQ(tab->Background().pixel(5, 5),
              w.surface().PageBackdrop().pixel(tab->geometry().topLeft() + QPoint(5, 5)));
    EXPECT_GT(qRed(tab->Background().pixel(5, 5)), qGreen(tab->Background().pixel(5, 5)));
    CPngListBtn* spot = Control<CPngListBtn>("MOUSE/M4");
    EXPECT_EQ(spot->Background(), w.surface().MouseBackdrop().copy(spot->geometry()));
    EXPECT_NE(w.surface().MouseBackdrop().copy(spot->geometry()), w.surface().PageBackdrop().copy(spot->geometry()));

    // A picture that no longer exists falls back to the default one, and so does no picture at all.
    w.SetMainPicture(photo);
    EXPECT_TRUE(w.surface().MainPicturePath().endsWith("skins/DefaultPic/BGDef.jpg"))
        << w.surface().MainPicturePath().toStdString();
    w.SetMainPicture(QString());
    EXPECT_TRUE(w.surface().MainPicturePath().endsWith("skins/DefaultPic/BGDef.jpg"));
}

TEST_F(MainWindowTest, LightTextSevenFollowsItsFlagAtTheNextPaint)
{
    CPeltaDlg& w = Open();
    ShowPage(kPageLighting);
    const QRect text = w.Skin().Item("LIGHT_TEXT", "7").rect.toQRect();
    const auto whiteIn = [&text](const QImage& image) {
        int count = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                count += qGray(image.pixel(x, y)) > 200;
        return count;
    };
    EXPECT_GT(whiteIn(Drawn()), 20);
    w.lightingPage().SetLightTextShown(false);
    EXPECT_EQ(whiteIn(Drawn()), 0);
    ShowPage(kPageButtons);
    w.lightingPage().SetLightTextShown(true);
    ShowPage(kPageLighting);
    EXPECT_GT(whiteIn(Drawn()), 20);
}

// The sensitivity and lighting pages are not shown at start, so their controls are made just after the first paint;
// whatever needs them sooner (a tab, a call) has them made at once. Either way they come out as in a complete
// layout: shown with their page only, on backgrounds cut from the finished backdrops.
TEST_F(MainWindowTest, PagesNotShownAtStartAreMadeAfterTheFirstPaintOrWhenFirstNeeded)
{
    struct Case {
        const char* name;
        std::function<void(CPeltaDlg&)> beforeShow;
        int page;
        int lightType;
    };
    const int startType = 0;
    const Case cases[] = {
        {"nothing", [](CPeltaDlg&) {}, kPageButtons, startType},
        {"tab click", [](CPeltaDlg& w) { ClickUnshown(w.findChild<QWidget*>("MAIN/9")); }, kPageLighting, startType},
        {"effect pick",
         [](CPeltaDlg& w) {
             ClickUnshown(w.lightingPage().EffectButton());
             ASSERT_NE(w.OpenMenu(), nullptr);
             ClickUnshown(w.OpenMenu()->Slots().at(2));
         },
         kPageButtons, 2},
        {"refresh", [](CPeltaDlg& w) { w.FullRefresh(); }, kPageButtons, startType},
        {"switch", [](CPeltaDlg& w) { w.SwitchPage(kPageSensitivity); }, kPageSensitivity, startType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.reset();
        window_ = MakeWindow();
        CPeltaDlg& w = *window_;
        ASSERT_EQ(w.live().current().light_type, startType);
        EXPECT_NE(w.findChild<QWidget*>("MOUSE/F3"), nullptr);
        c.beforeShow(w);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        Settle();

        EXPECT_EQ(w.CurrentPage(), c.page);
        EXPECT_EQ(w.live().current().light_type, c.lightType);
        EXPECT_EQ(Control("MOUSE/F3")->isVisible(), c.page == kPageButtons);
        EXPECT_EQ(Control("SENSITIVITY/2")->isVisible(), c.page == kPageSensitivity);
        EXPECT_EQ(Control("LIGHT/1")->isVisible(), c.page == kPageLighting);
        for (const char* name : {"SENSITIVITY/61", "LIGHT/7"}) {
            auto* button = Control<CPngListBtn>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->Background(), w.surface().PageBackdrop().copy(button->geometry())) << name;
        }
    }
}

} // namespace
} // namespace zq
