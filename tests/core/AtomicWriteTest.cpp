#include "core/AtomicWrite.h"
#include "tests/support/FailingFileWriter.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

        // A file reached through a link is replaced where it lies; the link stays.
        const QString real = folders.path("real");
        const QString link = folders.path("link");
        ASSERT_TRUE(test::WriteBytes(real, "old"));
        ASSERT_TRUE(QFile::link(real, link));
        ASSERT_TRUE(WriteFileAtomically(link, "new", sync));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(test::ReadBytes(real), "new");
    }
}

// A write that stops part way, as on a full disk, leaves the old file as it was and no temporary file beside it;
// a file system that takes the bytes in small pieces still gets all of them.
TEST(AtomicWriteTest, AWriteThatStopsPartWayLeavesTheOldFile)
{
    const QByteArray small(200, 's');            // what a buffered writer would hold back until it closes
    const QByteArray large(64 * 1024 + 3, 'L'); // more than any write buffer
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 room;
        qint64 piece;
        bool written;
    };
    const Case cases[] = {
        {"small, no room at all", small, 0, test::FailingFileWriter::kNoLimit, false},
        {"small, room for half", small, 100, test::FailingFileWriter::kNoLimit, false},
        {"large, room for half", large, large.size() / 2, 4096, false},
        {"large, one byte short", large, large.size() - 1, test::FailingFileWriter::kNoLimit, false},
        {"small, taken 7 bytes at a time", small, test::FailingFileWriter::kNoLimit, 7, true},
    };
    for (const SyncToDisk sync : {SyncToDisk::Yes, SyncToDisk::No}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (sync == SyncToDisk::Yes ? ", synced" : ", not synced"));
            test::TestFolders folders;
            const QString path = folders.path("record");
            const QByteArray old = "the old content\n";
            ASSERT_TRUE(test::WriteBytes(path, old));
            {
                test::FailingFileWriter disk(c.room, c.piece);
                EXPECT_EQ(WriteFileAtomically(path, c.bytes, sync), c.written);
            }
            EXPECT_EQ(test::ReadBytes(path), c.written ? c.bytes : old);
            EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files), QStringList{"record"});
        }
    }
}

// The same on a real file system that is full: small and large files, replaced and new.
TEST(AtomicWriteTest, OnAFullFileSystemNothingIsReplacedOrLeftBehind)
{
    test::TestFolders folders;
    const test::SmallFileSystem disk(folders.path("disk"), 128);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.folder() + "/record";
    const QByteArray old = "the old content\n";
    ASSERT_TRUE(WriteFileAtomically(path, old));
    ASSERT_TRUE(disk.Fill());
    for (const SyncToDisk sync : {SyncToDisk::Yes, SyncToDisk::No}) {
        for (const QByteArray& bytes : {QByteArray(200, 's'), QByteArray(64 * 1024, 'L')}) {
            SCOPED_TRACE(testing::Message() << bytes.size() << " bytes, " << (sync == SyncToDisk::Yes ? "" : "not ")
                                            << "synced");
            EXPECT_FALSE(WriteFileAtomically(path, bytes, sync));
            EXPECT_EQ(test::ReadBytes(path), old);
            EXPECT_FALSE(WriteFileAtomically(disk.folder() + "/new", bytes, sync));
            EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files), (QStringList{"filler", "record"}));
        }
    }
}

} // namespace
} // namespace zq
