/*
 * Tests the event list of five rows, covering selection after deletion, arrow-key movement and the
 * picks it posts to its parent, and replacing all rows. The fixture fills rows whose kind is
 * `Delay` when the text starts with 'D' and `Press` otherwise. `Posted` delivers queued events,
 * then returns only `kMsgEventRowPicked` messages.
 */
#include "macro/ui/CListBoxMacro.h"

#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zq {
namespace {

using test::Message;

// An event list of five rows on a parent that keeps what the list posts to it.
class CListBoxMacroTest : public ::testing::Test {
protected:
    CListBoxMacroTest()
    {
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        list_ = new CListBoxMacro(SkinFile::kFallbackFontFace, &parent_);
        list_->setGeometry(0, 0, 300, 200);
        for (const char* text : {"A", "Delay 5 ms", "A", "Delay 9 ms", "B"})
            list_->AddRow(QString::fromLatin1(text), text[0] == 'D' ? EventRowKind::Delay : EventRowKind::Press);
        parent_.resize(300, 200);
        parent_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent_));
    }
    ~CListBoxMacroTest() override
    {
        delete list_;
        platform::setProgramFolderForTesting(QString());
    }
    std::vector<Message> Posted()
    {
        test::DeliverPosted();
        return parent_.received(kMsgEventRowPicked);
    }

    test::RecordingParent parent_;
    CListBoxMacro* list_ = nullptr;
};

TEST_F(CListBoxMacroTest, DeletingARowKeepsItsPlaceSelectedOrTheNewLastRow)
{
    struct Case {
        int deleted;
        int selected;
    };
    // Deletions run on the same shrinking list. Deleting 1 from 5 rows keeps row 1 selected, and
    // deleting 0 keeps row 0. Deleting 2, then the last of three rows, moves the selection to the
    // new last row, 1, leaving two rows.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.deleted);
        list_->DeleteRow(c.deleted);
        EXPECT_EQ(list_->SelectedRow(), c.selected);
    }
    EXPECT_EQ(list_->count(), 2);
}

TEST_F(CListBoxMacroTest, ArrowsMoveTheSelectionWhenLetGoAndTellTheParentButNotPastEitherEnd)
{
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    for (const Case c :
         {Case{0, Qt::Key_Up, 0}, Case{4, Qt::Key_Down, 4}, Case{0, Qt::Key_Down, 1}, Case{3, Qt::Key_Up, 2}}) {
        SCOPED_TRACE(c.from);
        list_->SelectRow(c.from);
        parent_.clear();
        QTest::keyPress(list_, c.key);
        EXPECT_EQ(list_->SelectedRow(), c.from);
        QTest::keyRelease(list_, c.key);
        EXPECT_EQ(list_->SelectedRow(), c.to);
        const std::vector<Message> expected =
            c.to == c.from ? std::vector<Message>{} : std::vector<Message>{{kMsgEventRowPicked, c.to, 0}};
        EXPECT_EQ(Posted(), expected);
    }
}

TEST_F(CListBoxMacroTest, SettingRowsKeepsTheRowsThereAndShowsTheNewTexts)
{
    list_->SelectRow(2);
    list_->SetRows({{"C", EventRowKind::Press}, {"Delay 7 ms", EventRowKind::Delay}, {"C", EventRowKind::Release}});
    ASSERT_EQ(list_->count(), 3);
    EXPECT_EQ(list_->TextAt(0), "C");
    EXPECT_EQ(list_->KindAt(2), EventRowKind::Release);
    // A single default `EventRow` shows as the `Placeholder` kind.
    list_->SetRows({EventRow{}});
    ASSERT_EQ(list_->count(), 1);
    EXPECT_EQ(list_->KindAt(0), EventRowKind::Placeholder);
}

} // namespace
} // namespace zq
