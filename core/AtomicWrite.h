#pragma once
// Replaces a file with new content so that a crash, a kill or a full disk at any moment leaves either the old or
// the new complete file. It refuses to replace what the user made read-only; it knows nothing of file formats.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zq {

// Whether the new content is forced to disk before it replaces the old file. Without it the replacement is
// still all-or-nothing for every reader, but a power cut may lose the newest version; that suits records that
// are rewritten all the time and matter only while the system runs.
enum class SyncToDisk { Yes, No };

// Writes bytes to a temporary file beside path, checks that every byte reached the file system (and the disk,
// unless told otherwise) and renames it over path; a file that already holds exactly these bytes is left as it
// is. False, with path untouched and no temporary file left, when any step fails (a full disk among them) or
// path exists but is a folder or not writable.
// Where the file system allows, the temporary has no name while it is written and is named "<file>.partial-XXXXXX"
// only for the rename. A writer killed before the rename leaves at most that name behind; every call first removes
// such temporaries of the file that writers now gone left, never one that a live writer, in this process or
// another, is still writing.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, SyncToDisk sync = SyncToDisk::Yes);

// The steps that hand bytes to an open file and force them to disk, so tests can make them fail part way as a full
// disk does, and watch when the file is synced.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Writes at most size bytes to the file descriptor fd, like ::write: the count written, or -1 with errno set.
    virtual qint64 write(int fd, const char* data, qint64 size) = 0;
    // Forces what was written to fd to disk, like ::fsync: 0, or -1 with errno set.
    virtual int sync(int fd);
};

// Makes writer the one WriteFileAtomically uses; nullptr restores the plain system call. The caller keeps
// ownership.
void setFileWriterForTesting(FileWriter* writer);

// Makes WriteFileAtomically name its temporaries from the start, as it does where the file system has no files
// without a name; false restores the normal choice.
void setNamedTemporariesForTesting(bool named);

} // namespace zq
