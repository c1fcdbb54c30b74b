#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zq {
namespace {

// A skin with the warning dialog's lines, a background and the two button sets.
class WarnDlgTest : public testing::Test {
protected:
    WarnDlgTest()
    {
        QImage back(440, 250, QImage::Format_RGB32);
        back.fill(QColor(16, 17, 20));
        skin_.writeImage("skins/Main2.jpg", back);
        skin_.writeImage("skins/warn_btn_normal.png", test::Solid(QSize(120, 36), QColor(40, 40, 40)));
        skin_.writeImage("skins/warn_close_normal.png", test::Solid(QSize(26, 26), QColor(40, 40, 40)));
        skin_.writeSkin("[MAINSCREEN]\nMain2=Main2.jpg\n"
                        "[WARN_POS]\n1=warn_close,404,8,26,26,,\n2=warn_btn,160,190,120,36,OK,\n"
                        "3=warn_btn,94,190,120,36,OK,\n4=warn_btn,226,190,120,36,Cancel,\n"
                        "12=warn_text,92,40,324,136,Fallback text,\n"
                        "[WARN_TEXT]\n13=Library full.\\r\\nDelete one.\n17=One line only\n19=Reset?\n");
    }

    // Runs the dialog modally and, once it shows, lets `act` press something.
    int run(CWarnDlg& dialog, const std::function<void()>& act)
    {
        // The zero-delay timer fires inside exec's event loop once the dialog is up, so act can
        // click a running modal dialog; exec then returns its answer.
        QTimer::singleShot(0, &dialog, act);
        return dialog.exec();
    }

    // Rows of the message area that hold text pixels.
    static int TextRows(const QImage& shot)
    {
        int rows = 0;
        for (int y = 40; y < 176; ++y) {
            bool lit = false;
            for (int x = 92; x < 416 && !lit; ++x)
                lit = qGray(shot.pixel(x, y)) > 160;
            rows += lit;
        }
        return rows;
    }

    test::SkinFolder skin_;
};

TEST_F(WarnDlgTest, OnlyTheResetConfirmationHasTwoButtons)
{
    for (const int number : {11, 13, 14, 16, 17, 18, 19}) {
        SCOPED_TRACE(number);
        CWarnDlg dialog(skin_.file());
        dialog.SetMessageNumber(number);
        dialog.show();
        // Only the reset confirmation takes the two-button layout.
        const bool confirm = number == kWarnConfirmReset;
        ASSERT_TRUE(dialog.OkButton() && dialog.CancelButton() && dialog.CloseButton());
        EXPECT_EQ(dialog.OkButton()->geometry(), confirm ? QRect(94, 190, 120, 36) : QRect(160, 190, 120, 36));
        EXPECT_EQ(dialog.CancelButton()->isVisible(), confirm);
        EXPECT_TRUE(dialog.CloseButton()->isVisible());
        // The dialog's size is expected to match the 440×250 background picture.
        EXPECT_EQ(dialog.size(), QSize(440, 250));
        EXPECT_EQ(dialog.windowTitle(), kWarningTitle);
    }
}

TEST_F(WarnDlgTest, OkAnswersOneAndEveryOtherWayOutAnswersCancel)
{
    struct Case {
        int number;
        const char* press;
        int result;
    };
    const Case cases[] = {
        {19, "ok", kDialogOk}, {19, "cancel", kDialogCancel}, {19, "close", kDialogCancel},
        {13, "ok", kDialogOk}, {13, "close", kDialogCancel},  {19, "title", kDialogCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " " + std::to_string(c.number));
        CWarnDlg dialog(skin_.file());
        dialog.SetMessageNumber(c.number);
        const std::string press = c.press;
        const int result = run(dialog, [&] {
            if (press == "title") // what the main window does when the companion asks it to close
                platform::sendMessage(platform::findWindow(kWarningTitle), platform::kMsgClose, 0, 0);
            else
                test::Click(press == "ok"       ? dialog.OkButton()
                            : press == "cancel" ? dialog.CancelButton()
                                                : dialog.CloseButton());
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(WarnDlgTest, EscapedLineBreakShowsTwoLinesAndAMissingTextShowsTheAreaLine)
{
    const auto shot = [this](int number) {
        CWarnDlg dialog(skin_.file());
        dialog.SetMessageNumber(number);
        dialog.show();
        return test::Render(&dialog);
    };
    const int oneLine = TextRows(shot(17));
    ASSERT_GT(oneLine, 8);
    // Message 13 holds an escaped \r\n; drawn as two lines, it must light more than one and a half
    // times the rows of the one-line message 17.
    EXPECT_GT(TextRows(shot(13)), oneLine * 3 / 2);
    EXPECT_GT(TextRows(shot(99)), 8); // "Fallback text" of the area line
}

} // namespace
} // namespace zq
