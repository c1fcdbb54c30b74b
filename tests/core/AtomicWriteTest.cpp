#include "core/AtomicWrite.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zq {
namespace {

// Both ways of replacing a file leave exactly the new bytes and nothing beside them, and respect a read-only file.
TEST(AtomicWriteTest, ReplacesWholeFilesWithOrWithoutSyncToDisk)
{
    for (const SyncToDisk sync : {SyncToDisk::Yes, SyncToDisk::No}) {
        test::TestFolders folders;
        const QString path = folders.path("record");
        ASSERT_TRUE(WriteFileAtomically(path, "first", sync));
        ASSERT_TRUE(WriteFileAtomically(path, "second, longer", sync));
        EXPECT_EQ(test::ReadBytes(path), "second, longer");
        EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files), QStringList{"record"}) << "no temporary file is left";

        QFile::setPermissions(path, QFile::ReadOwner);
        EXPECT_FALSE(WriteFileAtomically(path, "third", sync));
        EXPECT_EQ(test::ReadBytes(path), "second, longer");

        EXPECT_FALSE(WriteFileAtomically(folders.path("missing/folder/file"), "x", sync));
        EXPECT_FALSE(WriteFileAtomically(QString(), "x", sync));
    }
}

} // namespace
} // namespace zq
