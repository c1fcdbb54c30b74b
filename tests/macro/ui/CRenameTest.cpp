/*
 * Tests a numeric rename popup placed over an owner window. Each case opens the popup on "50" in
 * numeric mode with a five-character limit, types keys, and then leaves by Return, by focus loss
 * or by Escape. Owner records the wParam of every kMsgRenameCommitted message it receives, so a
 * commit shows up as one entry holding the popup's handle once queued events have been processed.
 * The checks cover the filtered text, the committed number, and that Escape restores the old text
 * and posts nothing.
 */
#include "macro/ui/CRename.h"
#include "session/SkinFile.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zq {
namespace {

// The window that owns the popup and keeps the commits posted to it.
class Owner : public QWidget, public platform::MessageTarget {
public:
    // Every message returns 0; only the commit message is recorded, so other traffic to the owner
    // never shows in commits.
    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam) override
    {
        if (msg == kMsgRenameCommitted)
            commits.push_back(wParam);
        return 0;
    }
    std::vector<platform::WParam> commits;
};

class CRenameTest : public ::testing::Test {
protected:
    CRenameTest()
    {
        owner_.resize(300, 200);
        owner_.show();
        // A failed wait marks the test as failed but lets it go on, so the later checks still
        // report.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner_));
    }
    // A popup over a row holding text, open, with what the case sets up.
    std::unique_ptr<CRename> OpenOn(const QString& text, const std::function<void(CRename&)>& setUp = {})
    {
        auto popup = std::make_unique<CRename>(owner_.handle(), SkinFile::kFallbackFontFace, &owner_);
        popup->SetNumeric(true);
        popup->SetTextLimit(5);
        popup->SetText(text);
        // Runs after the numeric mode, the five-character limit and the text are set, so a case's
        // SetRange applies on top of those defaults.
        if (setUp)
            setUp(*popup);
        popup->setGeometry(40, 40, 120, 28);
        popup->show();
        popup->activateWindow();
        // Open comes after show and activateWindow; the cases then expect the old text to be
        // selected.
        popup->Open();
        return popup;
    }
    void Type(CRename& popup, const QString& keys) { QTest::keyClicks(popup.Edit(), keys); }
    Owner owner_;
};

TEST_F(CRenameTest, ReturnCommitsTheTypedNumberToTheOwner)
{
    struct Case {
        const char* typed;
        std::function<void(CRename&)> setUp;
        const char* text;
        int number;
    };
    // With no range, "ms" is kept as text but commits 0. The five-character limit stops "123456"
    // at "12345". With the range 1..12750, "20000" commits as 12750, "0" as 1, and "4x2" drops the
    // letter and gives 42.
    const Case cases[] = {
        {"250", {}, "250", 250},
        {"ms", {}, "ms", 0},
        {"123456", {}, "12345", 12345}, // a sixth character cannot be typed
        {"20000", [](CRename& p) { p.SetRange(1, 12750); }, "12750", 12750},
        {"0", [](CRename& p) { p.SetRange(1, 12750); }, "1", 1},
        {"4x2", [](CRename& p) { p.SetRange(1, 12750); }, "42", 42}, // digits only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        owner_.commits.clear();
        auto popup = OpenOn(QStringLiteral("50"), c.setUp);
        ASSERT_TRUE(popup->IsActive());
        EXPECT_EQ(popup->Edit()->selectedText(), QStringLiteral("50"))
            << "the old value is selected, so typing replaces it";
        Type(*popup, QString::fromLatin1(c.typed));
        QTest::keyClick(popup->Edit(), Qt::Key_Return);
        EXPECT_FALSE(popup->IsActive());
        EXPECT_EQ(popup->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(popup->CommittedNumber(), c.number);
        // The commit is still only queued right after Return; processEvents below delivers it to
        // the owner.
        EXPECT_TRUE(popup->CommitPending());
        QCoreApplication::processEvents();
        EXPECT_EQ(owner_.commits, std::vector<platform::WParam>{static_cast<platform::WParam>(popup->handle())});
    }
}

TEST_F(CRenameTest, LeavingTheEditCommitsAndEscapeClosesItWithoutACommit)
{
    auto leaving = OpenOn(QStringLiteral("50"));
    Type(*leaving, QStringLiteral("75"));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // sendEvent delivers the focus-out synchronously, so the number is committed before the next
    // line; the owner's message still waits for processEvents.
    QCoreApplication::sendEvent(leaving->Edit(), &focusOut);
    EXPECT_EQ(leaving->CommittedNumber(), 75);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner_.commits.size(), 1u);

    owner_.commits.clear();
    auto escaped = OpenOn(QStringLiteral("50"));
    Type(*escaped, QStringLiteral("99"));
    QTest::keyClick(escaped->Edit(), Qt::Key_Escape);
    EXPECT_FALSE(escaped->IsActive());
    EXPECT_FALSE(escaped->CommitPending());
    // Escape puts back the text the popup was opened with and discards the typed "99".
    EXPECT_EQ(escaped->Text(), QStringLiteral("50"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner_.commits.empty());
}

} // namespace
} // namespace zq
