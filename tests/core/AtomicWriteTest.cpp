#include "core/AtomicWrite.h"
#include "tests/support/FailingFileWriter.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {
namespace {

// The temporaries as a file system without files that have no name gets them, while the object lives.
struct NamedTemporaries {
    explicit NamedTemporaries(bool named) { setNamedTemporariesForTesting(named); }
    ~NamedTemporaries() { setNamedTemporariesForTesting(false); }
    NamedTemporaries(const NamedTemporaries&) = delete;
    NamedTemporaries& operator=(const NamedTemporaries&) = delete;
};

const char* TemporariesName(bool named)
{
    return named ? "named temporaries" : "unnamed temporaries";
}

// Both ways of replacing a file leave exactly the new bytes and nothing beside them, and respect a read-only file.
TEST(AtomicWriteTest, ReplacesWholeFilesWithOrWithoutSyncToDisk)
{
    for (const auto& [named, sync] : {std::pair{false, SyncToDisk::Yes}, std::pair{false, SyncToDisk::No},
                                      std::pair{true, SyncToDisk::Yes}, std::pair{true, SyncToDisk::No}}) {
        SCOPED_TRACE(std::string(TemporariesName(named)) + (sync == SyncToDisk::Yes ? ", synced" : ", not synced"));
        const NamedTemporaries temporaries(named);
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

// A replaced file keeps its mode bits, a private one among them; a new file gets the bits the umask leaves, as any
// other new file of the user.
TEST(AtomicWriteTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask)
{
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 07777;
    };
    for (const bool named : {false, true}) {
        SCOPED_TRACE(TemporariesName(named));
        const NamedTemporaries temporaries(named);
        test::TestFolders folders;
        const QString path = folders.path("record");
        ASSERT_TRUE(test::WriteBytes(path, "old"));
        for (const mode_t mode : {0600, 0640, 0664, 0750}) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
            ASSERT_TRUE(WriteFileAtomically(path, QByteArray::number(mode)));
            EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        }
        const mode_t saved = ::umask(027);
        const bool written = WriteFileAtomically(folders.path("new"), "new");
        ::umask(saved);
        ASSERT_TRUE(written);
        EXPECT_EQ(modeOf(folders.path("new")), 0640u);
    }
}

// A write that stops part way, as on a full disk, leaves the old file as it was and no temporary file beside it;
// a file system that takes the bytes in small pieces still gets all of them.
TEST(AtomicWriteTest, AWriteThatStopsPartWayLeavesTheOldFile)
{
    const QByteArray small(200, 's');           // what a buffered writer would hold back until it closes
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
    for (const bool named : {false, true}) {
        const NamedTemporaries temporaries(named);
        for (const SyncToDisk sync : {SyncToDisk::Yes, SyncToDisk::No}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + ", " + TemporariesName(named) +
                             (sync == SyncToDisk::Yes ? ", synced" : ", not synced"));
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
}

// Stands in for the steps that write and sync the new content and notes, at each sync, what the synced file holds and
// what the target still holds. A sync may be made to fail as a disk that reports an error does.
class SyncWatcher : public FileWriter {
public:
    SyncWatcher(QString target, bool syncFails) : target_(std::move(target)), syncFails_(syncFails)
    {
        setFileWriterForTesting(this);
    }
    ~SyncWatcher() override { setFileWriterForTesting(nullptr); }
    SyncWatcher(const SyncWatcher&) = delete;
    SyncWatcher& operator=(const SyncWatcher&) = delete;

    qint64 write(int fd, const char* data, qint64 size) override
    {
        return ::write(fd, data, static_cast<size_t>(size));
    }
    int sync(int fd) override
    {
        ++syncs;
        struct stat info {};
        ::fstat(fd, &info);
        synced = QByteArray(static_cast<qsizetype>(info.st_size), '\0');
        synced.truncate(std::max<qsizetype>(::pread(fd, synced.data(), static_cast<size_t>(synced.size()), 0), 0));
        targetAtSync = test::ReadBytes(target_);
        if (syncFails_) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    }

    int syncs = 0;
    QByteArray synced;
    QByteArray targetAtSync;

private:
    QString target_;
    bool syncFails_;
};

// A synced save forces the whole new content to disk before it replaces the old file, so a power cut after the rename
// finds the new file complete; a failed sync fails the save and leaves the old file. An unsynced save never syncs.
TEST(AtomicWriteTest, ASyncedSaveSyncsTheWholeFileBeforeTheRename)
{
    const QByteArray old = "the old content\n";
    const QByteArray bytes = "the new content, longer\n";
    struct Case {
        const char* what;
        SyncToDisk sync;
        bool syncFails;
        int syncs;
        bool written;
    };
    const Case cases[] = {
        {"synced", SyncToDisk::Yes, false, 1, true},
        {"sync fails", SyncToDisk::Yes, true, 1, false},
        {"not synced", SyncToDisk::No, false, 0, true},
    };
    for (const bool named : {false, true}) {
        const NamedTemporaries temporaries(named);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + TemporariesName(named));
            test::TestFolders folders;
            const QString path = folders.path("record");
            ASSERT_TRUE(test::WriteBytes(path, old));
            SyncWatcher watcher(path, c.syncFails);
            EXPECT_EQ(WriteFileAtomically(path, bytes, c.sync), c.written);
            EXPECT_EQ(watcher.syncs, c.syncs);
            if (c.syncs > 0) {
                EXPECT_EQ(watcher.synced, bytes) << "every byte is written before the sync";
                EXPECT_EQ(watcher.targetAtSync, old) << "the sync comes before the rename";
            }
            EXPECT_EQ(test::ReadBytes(path), c.written ? bytes : old);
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
    for (const bool named : {false, true}) {
        const NamedTemporaries temporaries(named);
        for (const SyncToDisk sync : {SyncToDisk::Yes, SyncToDisk::No}) {
            for (const QByteArray& bytes : {QByteArray(200, 's'), QByteArray(64 * 1024, 'L')}) {
                SCOPED_TRACE(testing::Message() << bytes.size() << " bytes, " << TemporariesName(named) << ", "
                                                << (sync == SyncToDisk::Yes ? "" : "not ") << "synced");
                EXPECT_FALSE(WriteFileAtomically(path, bytes, sync));
                EXPECT_EQ(test::ReadBytes(path), old);
                EXPECT_FALSE(WriteFileAtomically(disk.folder() + "/new", bytes, sync));
                EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files), (QStringList{"filler", "record"}));
            }
        }
    }
}

// A writer killed before its rename leaves its temporary, named "<file>.partial-" and six letters or digits; the
// next save of that file removes it, whether or not it then writes. Nothing else beside the file is taken for one:
// not a temporary a live writer holds (an open file description of its own with the writer's lock, as another
// process would have), not the user's copies, not the bare six-letter names an older writer left, which look
// exactly like such copies, and not another file's temporaries, which that file's saves look after.
TEST(AtomicWriteTest, ASaveRemovesOnlyTheTemporariesOfWritersThatAreGone)
{
    enum class Kind { File, HeldFile, Folder, Link };
    struct Entry {
        const char* name;
        Kind kind;
        bool removed;
    };
    const Entry entries[] = {
        {"GamingMouse.partial-aB3xY9", Kind::File, true},
        {"GamingMouse.partial-000000", Kind::File, true},
        {"GamingMouse.partial-Q7w2Ez", Kind::HeldFile, false},
        {"GamingMouse.backup", Kind::File, false},
        {"GamingMouse.aB3xY9", Kind::File, false},
        {"GamingMouse.partial-aB3xY", Kind::File, false},
        {"GamingMouse.partial-aB3xY9.old", Kind::File, false},
        {"GamingMouse.partial-aB3x-9", Kind::File, false},
        {".GamingMouse.partial-aB3xY9", Kind::File, false},
        {"MacroSetting.partial-aB3xY9", Kind::File, false},
        {"GamingMouse.partial-Folder", Kind::Folder, false},
        {"GamingMouse.partial-Link12", Kind::Link, false},
    };
    for (const bool unchanged : {false, true}) {
        SCOPED_TRACE(unchanged ? "a save of the same content" : "a save of new content");
        test::TestFolders folders;
        const QString path = folders.path("files/GamingMouse");
        ASSERT_TRUE(test::WriteBytes(path, "old\n"));
        ASSERT_TRUE(test::WriteBytes(folders.path("elsewhere"), "linked\n"));
        QFile held(folders.path("files/GamingMouse.partial-Q7w2Ez"));
        for (const Entry& e : entries) {
            const QString entry = folders.path("files/") + e.name;
            switch (e.kind) {
            case Kind::File:
                ASSERT_TRUE(test::WriteBytes(entry, "left behind\n"));
                break;
            case Kind::HeldFile:
                ASSERT_TRUE(held.open(QIODevice::WriteOnly));
                ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
                break;
            case Kind::Folder:
                ASSERT_TRUE(QDir().mkpath(entry));
                break;
            case Kind::Link:
                ASSERT_TRUE(QFile::link(folders.path("elsewhere"), entry));
                break;
            }
        }

        const QByteArray bytes = unchanged ? "old\n" : "new\n";
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        EXPECT_EQ(test::ReadBytes(path), bytes);
        for (const Entry& e : entries) {
            const QFileInfo entry(folders.path("files/") + e.name);
            EXPECT_EQ(!entry.exists() && !entry.isSymLink(), e.removed) << e.name;
        }
        EXPECT_EQ(test::ReadBytes(folders.path("elsewhere")), "linked\n");

        // Its writer gone, the held one is the next save's to remove.
        held.close();
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        EXPECT_FALSE(QFileInfo::exists(held.fileName()));
    }
}

// The tool and zq4105-ctl may save the same file at the same moment. A save made while another one writes (here
// from inside its first write) leaves the other's temporary alone: both succeed and the later rename wins. Without
// a name on file systems that allow it, the temporary being written is not even in the folder.
TEST(AtomicWriteTest, ASaveNeverRemovesTheTemporaryOfAWriterStillWriting)
{
    struct SaveMeanwhile : FileWriter {
        QString path;
        QStringList namesWhileWriting;
        bool saved = false;
        bool done = false;
        qint64 write(int fd, const char* data, qint64 size) override
        {
            if (!done) {
                done = true;
                namesWhileWriting = QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden);
                setFileWriterForTesting(nullptr);
                saved = WriteFileAtomically(path, "the other writer's\n");
                setFileWriterForTesting(this);
            }
            return ::write(fd, data, static_cast<size_t>(size));
        }
    };
    for (const bool named : {false, true}) {
        SCOPED_TRACE(TemporariesName(named));
        const NamedTemporaries temporaries(named);
        test::TestFolders folders;
        const QString path = folders.path("GamingMouse");
        ASSERT_TRUE(test::WriteBytes(path, "old\n"));
        SaveMeanwhile other;
        other.path = path;
        setFileWriterForTesting(&other);
        const bool saved = WriteFileAtomically(path, "the first writer's\n");
        setFileWriterForTesting(nullptr);

        EXPECT_TRUE(saved);
        EXPECT_TRUE(other.saved);
        EXPECT_EQ(test::ReadBytes(path), "the first writer's\n");
        EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"GamingMouse"});
        ASSERT_EQ(other.namesWhileWriting.size(), named ? 2 : 1) << other.namesWhileWriting.join(' ').toStdString();
        if (named) {
            EXPECT_TRUE(other.namesWhileWriting[1].startsWith("GamingMouse.partial-"));
        }
    }
}

} // namespace
} // namespace zq
