#include "core/CachedIniFile.h"
#include "tests/support/CoarseTimeFileSystem.h"
#include "tests/support/FileTimes.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace zq {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// A settings-like file whose copy is kept. Files are left to settle before they are read, as a file the tool finds at
// start has: a file changed within the last clock ticks is read again at every use. The test clock lets the time pass.
class CachedIniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = folders_.path("GamingMouse");
        ASSERT_TRUE(WriteBytes(path_, "[S]\nK=old\n"));
        Settle();
    }
    void Settle() { test::AdvancePastFileTimes(clock_, path_, 60); }

    platform::ManualClock clock_;
    test::TestFolders folders_;
    QString path_;
};

// A write that is not committed stays in the copy: what the next use sees tells a kept copy from a new read. A commit
// leaves the copy holding what the file holds.
TEST_F(CachedIniFileTest, AnUnchangedFileIsReadOnceAndACommitWritesTheCopy)
{
    CachedIniFile file(path_);
    EXPECT_EQ(file.Current().GetString("S", "K", ""), "old");
    file.Current().WriteString("S", "Pending", "1");
    EXPECT_EQ(file.Current().GetString("S", "Pending", ""), "1");

    file.Current().WriteString("S", "K", "new");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes(path_), "[S]\nK=new\nPending=1\n");
    EXPECT_EQ(file.Current().GetString("S", "K", ""), "new");
    EXPECT_EQ(file.Current().GetString("S", "Pending", ""), "1");
}

TEST_F(CachedIniFileTest, AFileChangedByAnotherWriterIsReadAgain)
{
    struct Case {
        const char* name;
        std::function<bool(const QString&)> change;
        const char* seen;
    };
    const std::vector<Case> cases{
        {"replaced", [](const QString& path) { return QFile::remove(path) && WriteBytes(path, "[S]\nK=other\n"); },
         "other"},
        {"rewritten in place, longer", [](const QString& path) { return WriteBytes(path, "[S]\nK=longer\n"); },
         "longer"},
        {"rewritten in place, same size", [](const QString& path) { return WriteBytes(path, "[S]\nK=odd\n"); }, "odd"},
        // Only the change time shows this one.
        {"rewritten in place, same size, modification time put back",
         [](const QString& path) {
             const test::FileTimes before = test::TimesOf(path);
             return WriteBytes(path, "[S]\nK=odd\n") && test::SetModificationTime(path, before.modifiedNs) &&
                    test::TimesOf(path).modifiedNs == before.modifiedNs;
         },
         "odd"},
        {"removed", [](const QString& path) { return QFile::remove(path); }, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(path_, "[S]\nK=old\n"));
        Settle();
        CachedIniFile file(path_);
        ASSERT_EQ(file.Current().GetString("S", "K", "default"), "old");
        Settle();
        ASSERT_TRUE(c.change(path_));
        EXPECT_EQ(file.Current().GetString("S", "K", "default"), c.seen);
    }
}

// On a file system that counts file times in whole seconds, a change in place, to the same size and within the second
// of the last one, leaves every time as it was: a copy read in that second, or written then, is no copy of the file.
TEST(CachedIniFileOnWholeSecondsTest, AChangeWithinTheSecondOfTheLastOneIsSeen)
{
    platform::ManualClock clock;
    test::TestFolders folders;
    const test::CoarseTimeFileSystem coarse(folders.path("ext2"));
    if (!coarse.mounted())
        GTEST_SKIP() << coarse.whyNot().toStdString();
    const QString path = coarse.folder() + "/GamingMouse";
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "copy committed" : "copy read");
        // The steps must fall within one second, which a busy machine may miss now and then.
        bool sameSecond = false;
        for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt) {
            ASSERT_TRUE(WriteBytes(path, "[S]\nK=old\n"));
            CachedIniFile file(path);
            test::WaitForNewSecond();
            if (committed) {
                test::AdvancePastFileTimes(clock, path, 100); // settled, had the file system finer times
                file.Current().WriteString("S", "K", "new");
                ASSERT_TRUE(file.Commit());
            } else {
                ASSERT_TRUE(WriteBytes(path, "[S]\nK=new\n"));
                test::AdvancePastFileTimes(clock, path, 100); // settled, had the file system finer times
                ASSERT_EQ(file.Current().GetString("S", "K", ""), "new");
            }
            const test::FileTimes before = test::TimesOf(path);
            ASSERT_TRUE(WriteBytes(path, "[S]\nK=odd\n"));
            sameSecond = test::TimesOf(path) == before;
            EXPECT_EQ(file.Current().GetString("S", "K", ""), "odd");
        }
        EXPECT_TRUE(sameSecond) << "no attempt changed the file within one second";
    }
}

// Nothing that did not reach the file may be seen as its content afterwards.
TEST_F(CachedIniFileTest, AFailedCommitDropsTheCopy)
{
    CachedIniFile file(path_);
    file.Current().WriteString("S", "K", "lost");
    ASSERT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Current().GetString("S", "K", ""), "old");
    EXPECT_EQ(ReadBytes(path_), "[S]\nK=old\n");
}

} // namespace
} // namespace zq
