// Where the window system really shows the tool's pop-ups and dialogs, read off a screenshot of the whole output. The
// program ZQ_SCREENSHOOTER names takes it (the window tests set it where they run under a compositor that places
// windows itself); elsewhere these tests do not run. Every menu, sub-list and the value bubble must appear beside the
// window it belongs to exactly where its geometry says, as on X11; every dialog whole on the output and transient for
// the main window. The screenshots are kept in ZQ_SCREENSHOTS as wayland-<name>.png.

#include "macro/ui/CDlgMacroSet.h"
#include "macro/ui/CSelMacroDlg.h"
#include "macro/ui/CSelPressureGunDlg.h"
#include "recoil/ui/CDlgPressureGunSet.h"
#include "tests/ui/main/LibraryPanelFixture.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/SkinButtonBase.h"
#include "ui/dialogs/CColorDlg.h"
#include "ui/dialogs/CPreference.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/main/MainWindowIds.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <iostream>
#include <optional>

namespace zq::test {
namespace {

constexpr int kTolerance = 3;             // per colour channel, for the compositor's rounding
constexpr double kAgreementNeeded = 0.97; // of the compared pixels; text and edges may differ by a little more
constexpr int kStep = 2;                  // compares every second pixel of every second row

QImage Look(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// The share of the look's opaque pixels the screenshot shows at the place; a look reaching past the output (as a
// pop-up may) is compared where it is on it. 0 where too little of it is.
double Agreement(const QImage& shot, const QImage& look, QPoint at)
{
    const QRect shown = QRect(at, look.size()).intersected(shot.rect()).translated(-at);
    if (shown.width() < 8 || shown.height() < 8)
        return 0;
    long compared = 0, agreeing = 0;
    for (int y = shown.top(); y <= shown.bottom(); y += kStep) {
        const auto* want = reinterpret_cast<const QRgb*>(look.constScanLine(y));
        const auto* seen = reinterpret_cast<const QRgb*>(shot.constScanLine(at.y() + y)) + at.x();
        for (int x = shown.left(); x <= shown.right(); x += kStep) {
            if (qAlpha(want[x]) != 255)
                continue;
            ++compared;
            agreeing += Near(want[x], seen[x]) ? 1 : 0;
        }
    }
    return compared == 0 ? 0 : static_cast<double>(agreeing) / static_cast<double>(compared);
}

// Where on the screenshot the look shows, if anywhere: a few spread pixels pick the candidates, the whole look decides.
std::optional<QPoint> Find(const QImage& shot, const QImage& look)
{
    std::vector<QPoint> probes;
    for (int i = 1; i <= 7; ++i) {
        for (int j = 1; j <= 7; ++j) {
            const QPoint p(look.width() * i / 8, look.height() * j / 8);
            if (qAlpha(look.pixel(p)) == 255)
                probes.push_back(p);
        }
    }
    for (int y = 0; y + look.height() <= shot.height(); ++y) {
        for (int x = 0; x + look.width() <= shot.width(); ++x) {
            bool candidate = true;
            for (const QPoint& p : probes) {
                if (!Near(look.pixel(p), shot.pixel(x + p.x(), y + p.y()))) {
                    candidate = false;
                    break;
                }
            }
            if (candidate && Agreement(shot, look, QPoint(x, y)) >= kAgreementNeeded)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

std::string Describe(const std::optional<QPoint>& at)
{
    return at ? QStringLiteral("(%1, %2)").arg(at->x()).arg(at->y()).toStdString() : std::string("nowhere");
}

class PopupsOnScreenTest : public LibraryPanelFixture {
protected:
    void SetUp() override
    {
        screenshooter_ = qEnvironmentVariable("ZQ_SCREENSHOOTER");
        if (screenshooter_.isEmpty())
            GTEST_SKIP() << "no screenshot program for this display (ZQ_SCREENSHOOTER)";
    }

    // A screenshot of the whole output once the compositor has shown what the tool drew.
    QImage Screenshot(const QString& name)
    {
        Settle();
        QTest::qWait(300);
        QTemporaryDir folder;
        QProcess shooter;
        shooter.setWorkingDirectory(folder.path());
        shooter.start(screenshooter_, {});
        // The compositor answers through the event loop of this process too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shooter.state() == QProcess::NotRunning; }, 10000));
        const QFileInfoList taken = QDir(folder.path()).entryInfoList({QStringLiteral("*.png")}, QDir::Files);
        EXPECT_EQ(taken.size(), 1) << shooter.readAllStandardError().toStdString();
        if (taken.isEmpty())
            return {};
        const QImage shot = QImage(taken.first().filePath()).convertToFormat(QImage::Format_ARGB32);
        if (const QString kept = qEnvironmentVariable("ZQ_SCREENSHOTS"); !kept.isEmpty()) {
            QDir().mkpath(kept);
            shot.save(kept + QStringLiteral("/wayland-%1.png").arg(name));
        }
        return shot;
    }

    // Finds the main window on the output, before anything covers it.
    void LocateMainWindow()
    {
        const QImage shot = Screenshot(QStringLiteral("00-main-window"));
        const std::optional<QPoint> at = Find(shot, Look(window()));
        ASSERT_TRUE(at.has_value()) << "the main window is not on the screenshot";
        mainAt_ = *at;
    }

    // The pop-up shows on the output where its geometry puts it beside the main window.
    void ExpectBesideTheWindow(QWidget* popup, const QString& name)
    {
        ASSERT_NE(popup, nullptr) << name.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        ASSERT_NE(popup->windowHandle(), nullptr);
        EXPECT_NE(popup->windowHandle()->transientParent(), nullptr) << name.toStdString() << " has no parent window";
        const QImage shot = Screenshot(name);
        const QPoint offset = popup->mapToGlobal(QPoint(0, 0)) - window().mapToGlobal(QPoint(0, 0));
        const QImage look = Look(*popup);
        const double agreement = Agreement(shot, look, mainAt_ + offset);
        if (const QString kept = qEnvironmentVariable("ZQ_SCREENSHOTS");
            !kept.isEmpty() && agreement < kAgreementNeeded)
            look.save(kept + QStringLiteral("/wayland-%1-expected.png").arg(name));
        EXPECT_GE(agreement, kAgreementNeeded)
            << name.toStdString() << ": expected at " << Describe(mainAt_ + offset) << ", shown at "
            << Describe(Find(shot, look)) << " (main window at " << Describe(mainAt_) << ")";
    }

    // The dialog shows whole on the output and is transient for the main window; where is up to the compositor. Where
    // it shows.
    std::optional<QPoint> ExpectDialogShown(QDialog& dialog, const QString& name)
    {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus(); // no text cursor blinking between the two pictures
        EXPECT_EQ(dialog.windowHandle()->transientParent(), window().windowHandle()) << name.toStdString();
        const QImage shot = Screenshot(name);
        const std::optional<QPoint> at = Find(shot, Look(dialog));
        EXPECT_TRUE(at.has_value()) << name.toStdString() << " is not shown whole";
        if (at) {
            const QPoint centred =
                mainAt_ + QPoint((window().width() - dialog.width()) / 2, (window().height() - dialog.height()) / 2);
            std::cout << name.toStdString() << ": shown at " << Describe(at)
                      << ", centred over the main window would be " << Describe(centred) << std::endl;
        }
        return at;
    }

    // A click on the named control without the pointer, which would leave it hovered on the pictures.
    void Command(const QString& name)
    {
        if (auto* button = Control<SkinButtonBase>(name))
            button->Click();
        Settle();
    }

    QString screenshooter_;
    QPoint mainAt_;
};

TEST_F(PopupsOnScreenTest, MenusSubListsAndTheBubbleShowBesideTheirWindowAsTheirGeometrySays)
{
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray"});
    ASSERT_NO_FATAL_FAILURE(LocateMainWindow());

    // The function menu of a row, with a group's sub-list open beside it.
    Command(QStringLiteral("MOUSE/F2"));
    CBtnMenu* functions = w.OpenMenu();
    ASSERT_NE(functions, nullptr);
    ExpectBesideTheWindow(functions, QStringLiteral("01-function-menu"));
    int group = -1;
    for (int position = 0; position < functions->ItemCount() && group < 0; ++position) {
        if (functions->Item(position).hasChildren)
            group = position;
    }
    ASSERT_GE(group, 0);
    functions->ScrollTo(group);
    CBitmapListBtn* slot = functions->Slots().at(static_cast<std::size_t>(group - functions->FirstVisible()));
    PointAt(slot, slot->rect().center());
    Settle();
    ExpectBesideTheWindow(functions->SubList(), QStringLiteral("02-function-sub-list"));

    Command(QStringLiteral("MAIN/8"));
    Command(QStringLiteral("SENSITIVITY/%1").arg(11 + w.live().current().DPI_Cur));
    ExpectBesideTheWindow(w.OpenMenu(), QStringLiteral("03-dpi-menu"));

    // The value bubble over a slider's thumb.
    ClickAt(&w, QPoint(400, 650));
    CPngHSliderBar* slider = nullptr;
    for (CPngHSliderBar* candidate : w.findChildren<CPngHSliderBar*>()) {
        if (candidate->isVisible())
            slider = candidate;
    }
    ASSERT_NE(slider, nullptr);
    PointAt(slider, slider->ThumbRect().center());
    Settle();
    QWidget* bubble = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("ValueBubble") && top->isVisible())
            bubble = top;
    }
    ExpectBesideTheWindow(bubble, QStringLiteral("04-value-bubble"));
    PointAt(&w, QPoint(400, 650));

    Command(QStringLiteral("MAIN/9"));
    Command(QStringLiteral("LIGHT/6 "));
    ExpectBesideTheWindow(w.OpenMenu(), QStringLiteral("05-effect-menu"));

    Command(QStringLiteral("MAIN/7"));
    OpenRowMenu(kMacros, 1);
    ExpectBesideTheWindow(w.OpenMenu(), QStringLiteral("06-row-edit-menu"));
}

TEST_F(PopupsOnScreenTest, DialogsShowWholeAndTransientForTheMainWindowAndTheirMenusBesideThem)
{
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray"});
    ASSERT_NO_FATAL_FAILURE(LocateMainWindow());
    LiveConfiguration& live = w.live();
    {
        CPreference preferences(w.Skin(), &w);
        const std::optional<QPoint> dialogAt = ExpectDialogShown(preferences, QStringLiteral("10-preferences"));
        ASSERT_TRUE(dialogAt.has_value());
        ClickAt(preferences.LanguageButton(), preferences.LanguageButton()->rect().center());
        CBtnMenu* languages = preferences.LanguageMenu();
        ASSERT_NE(languages, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(languages));
        EXPECT_EQ(languages->windowHandle()->transientParent(), preferences.windowHandle());
        // Beside the dialog, wherever the compositor put that.
        const QImage shot = Screenshot(QStringLiteral("11-language-menu"));
        const QPoint offset = languages->mapToGlobal(QPoint(0, 0)) - preferences.mapToGlobal(QPoint(0, 0));
        EXPECT_GE(Agreement(shot, Look(*languages), *dialogAt + offset), kAgreementNeeded)
            << "the language menu is not where its geometry puts it beside the dialog";
    }
    {
        CColorDlg picker(w.Skin(), &w);
        picker.SetColor(live.current().DPI_Color[1]);
        ExpectDialogShown(picker, QStringLiteral("12-colour-picker"));
    }
    {
        AnswerWarnings(kLeaveOpen);
        CWarnDlg warning(w.Skin(), &w);
        warning.SetMessageNumber(1);
        ExpectDialogShown(warning, QStringLiteral("13-warning"));
    }
    {
        CDlgMacroSet editor(live, w.Skin(), &w);
        editor.Prepare(1);
        ExpectDialogShown(editor, QStringLiteral("14-macro-editor"));
    }
    {
        CDlgPressureGunSet editor(live, w.Skin(), &w);
        editor.Prepare(live.recoils().count() - 1);
        editor.SetMainPicture(w.surface().MainPicture());
        ExpectDialogShown(editor, QStringLiteral("15-recoil-editor"));
    }
    {
        CSelMacroDlg selection(live.macros(), w.Skin(), &w);
        selection.SetSelected(0);
        ExpectDialogShown(selection, QStringLiteral("16-macro-selection"));
    }
    {
        CSelPressureGunDlg selection(live.recoils(), w.Skin(), &w);
        selection.SetSelected(0);
        ExpectDialogShown(selection, QStringLiteral("17-recoil-selection"));
    }
}

} // namespace
} // namespace zq::test
