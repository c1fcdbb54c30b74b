/*
 * Runs the main window for UI tests inside a private set of user folders, pointed at the program
 * folder the build made. Open creates the window, shows it, waits for it to be exposed, starts
 * answering warnings and lets posted events run. Each click helper moves the manual clock first
 * and ends with Settle, so a test sees the window after the click has been handled. Modal warnings
 * and dialogs are caught by zero-interval timers that fire inside the nested loop the modal runs.
 */
#include "tests/ui/main/MainWindowFixture.h"

#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "session/SkinFile.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/WindowSkin.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/main/MainWindowIds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace zq::test {

// folders_ is declared before companion_, so it is already built when the path is taken from it.
MainWindowFixture::MainWindowFixture() : companion_(folders_.path(QStringLiteral("no-companion/hid")))
{
    platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
    platform::ensureConfigFolder();
}

MainWindowFixture::~MainWindowFixture()
{
    // The window goes first, so it is destroyed while the program folder is still set.
    window_.reset();
    platform::setProgramFolderForTesting(QString());
}

std::unique_ptr<CPeltaDlg> MainWindowFixture::MakeWindow() const
{
    // Any error box the window would show becomes a test failure.
    return std::make_unique<CPeltaDlg>(DataFiles::ForCurrentUser(), companion_,
                                       [](QWidget*) { ADD_FAILURE() << "error box"; });
}

CPeltaDlg& MainWindowFixture::Open()
{
    window_ = MakeWindow();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    WatchForWarnings();
    Settle();
    return *window_;
}

void MainWindowFixture::WatchForWarnings()
{
    // A warning runs modally inside the click that raised it; this answers it from within that loop.
    auto* watcher = new QTimer(window_.get());
    // With no interval the timer fires on each pass of any event loop, including a warning's modal
    // loop. It is parented to the window, so it dies with it.
    watcher->setInterval(0);
    QObject::connect(watcher, &QTimer::timeout, window_.get(), [this] {
        for (CWarnDlg* warning : window_->findChildren<CWarnDlg*>()) {
            // Skipping hidden or already seen warnings records each shown warning once, on the
            // first pass that finds it visible.
            if (!warning->isVisible() || seen_.count(warning))
                continue;
            // Warnings live on the stack of the code that raised them, so a later one may have the same address.
            seen_.insert(warning);
            // Dropping the address when the warning is destroyed lets a later warning at that
            // address be recorded.
            QObject::connect(warning, &QObject::destroyed, window_.get(), [this, warning] { seen_.erase(warning); });
            warnings_.push_back(warning->MessageNumber());
            warningDetails_.push_back(warning->Detail());
            // The answer defaults to 1. done() ends the warning's modal loop, which hands control
            // back to the click that raised it.
            if (warningAnswer_ != kLeaveOpen)
                warning->done(warningAnswer_);
        }
    });
    watcher->start();
}

void MainWindowFixture::ClickAt(QWidget* widget, const QPoint& pos)
{
    // Every click lands 600 later than the last one on the manual clock, so two clicks in a row
    // never count as one.
    clock_.advance(600);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

void MainWindowFixture::Click(const QString& name)
{
    if (QWidget* control = Control(name))
        ClickAt(control, control->rect().center());
    Settle();
}

void MainWindowFixture::DoubleClick(const QString& name)
{
    QWidget* control = Control(name);
    ASSERT_NE(control, nullptr);
    const QPoint pos = control->rect().center();
    ClickAt(control, pos);
    // The clock moves only 100 here, against 600 in ClickAt, so the double-click closely follows
    // its first press.
    clock_.advance(100);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(pos), QPointF(control->mapToGlobal(pos)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &twice);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, pos);
    Settle();
}

void MainWindowFixture::ShowPage(int page)
{
    // kPageButtons maps to MAIN/7, kPageSensitivity to MAIN/8, and any other page to MAIN/9.
    Click(QStringLiteral("MAIN/%1").arg(page == kPageButtons ? 7 : page == kPageSensitivity ? 8 : 9));
}

void MainWindowFixture::PickFromMenu(int position, int subPosition)
{
    CBtnMenu* menu = window().OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu open";
    menu->ScrollTo(position);
    // The slot index counts from the first visible row. For example, position 8 with FirstVisible
    // 5 is slot 3.
    const int slot = position - menu->FirstVisible();
    CBitmapListBtn* button = menu->Slots().at(static_cast<std::size_t>(slot));
    if (subPosition < 0) {
        ClickAt(button, button->rect().center());
    } else {
        // Pointing at a group opens its sub-list beside it.
        PointAt(button, button->rect().center());
        CBtnMenu* sub = menu->SubList();
        ASSERT_NE(sub, nullptr) << "no sub-list";
        CBitmapListBtn* item = sub->Slots().at(static_cast<std::size_t>(subPosition));
        ClickAt(item, item->rect().center());
    }
    Settle();
}

void MainWindowFixture::PointAt(QWidget* widget, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void MainWindowFixture::WatchModal(const std::function<void()>& trigger, const std::function<bool(QDialog&)>& take)
{
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // A QPointer turns null if take destroys the dialog, so the checks below never touch a
        // deleted one.
        const QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !take(*dialog))
            return;
        watcher.stop();
        // A dialog left open would hold the test in its loop.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    watcher.start();
    trigger();
    Settle();
}

void MainWindowFixture::Settle()
{
    // Events handled in one round may post more, so three rounds deliver chains of follow-up
    // events.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage MainWindowFixture::Drawn()
{
    // repaint draws at once, so Surface holds the current state rather than an older paint.
    window_->repaint();
    return window_->Surface();
}

} // namespace zq::test
