// Quit (1321) and close-all (2325) from another program while a modal dialog runs over the main window: the
// dialog's own event loop sits inside the window's, so the window's run ends only when the dialog's does.
#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/dialogs/CColorDlg.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/SensitivityPage.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace zq {
namespace {

class QuitOverDialogsTest : public test::MainWindowFixture {
protected:
    // Runs open, which shows a modal dialog; as soon as it runs, msg arrives. Whether the dialog was gone right after.
    bool EndedByMessage(const std::function<void()>& open, quint32 msg, qint64 wParam)
    {
        bool ended = false;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            const QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal || modal == window_.get())
                return;
            watcher.stop();
            platform::sendMessage(window_->handle(), msg, wParam, 0);
            ended = !modal || !modal->isVisible();
            // A dialog left open would hold the test in its loop.
            if (auto* dialog = qobject_cast<QDialog*>(modal.data()); dialog && dialog->isVisible())
                dialog->reject();
        });
        watcher.start();
        open();
        Settle();
        return ended;
    }
};

TEST_F(QuitOverDialogsTest, QuitAndCloseAllEndEveryModalDialogAndThenTheWindow)
{
    struct Dialog {
        const char* what;
        std::function<void()> open;
    };
    const Dialog dialogs[] = {
        {"colour picker",
         [this] {
             ShowPage(kPageSensitivity);
             ClickAt(window_.get(), window().sensitivityPage().ColourRect(0).center());
         }},
        // Runs from a menu pick rather than a click.
        {"macro selection",
         [this] {
             Click("MOUSE/F3");
             PickFromMenu(6);
         }},
        // Answers to the macro editor's title.
        {"recoil editor",
         [this] {
             Click("MAIN/11");
             Click("MAIN/31");
         }},
        // Stands for the file dialogs, which have no title to be found by.
        {"untitled dialog",
         [this] {
             QDialog dialog(window_.get());
             dialog.exec();
         }},
    };
    struct Message {
        quint32 msg;
        qint64 wParam;
        int result;
    };
    const Message messages[] = {{kMsgQuit, 0, 2}, {kMsgCloseAll, kCloseAllConfirm, 1}};
    for (const Dialog& d : dialogs) {
        for (const Message& m : messages) {
            SCOPED_TRACE(testing::Message() << d.what << ", message " << m.msg);
            CPeltaDlg& w = Open();
            current().DPI_Value[0] = 1;
            w.setResult(0);
            EXPECT_TRUE(EndedByMessage(d.open, m.msg, m.wParam));
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), m.result);
            EXPECT_EQ(platform::findWindow(kColorPickerTitle), 0u);
            window_.reset();
        }
    }
}

} // namespace
} // namespace zq
