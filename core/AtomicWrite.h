#pragma once
// Replaces a file with new content so that a crash or kill at any moment leaves either the old or the new
// complete file. It refuses to replace what the user made read-only; it knows nothing of file formats.

#include <QByteArray>
#include <QString>

namespace zq {

// Whether the new content is forced to disk before it replaces the old file. Without it the replacement is
// still all-or-nothing for every reader, but a power cut may lose the newest version; that suits records that
// are rewritten all the time and matter only while the system runs.
enum class SyncToDisk { Yes, No };

// Writes bytes to a temporary file beside path, flushes it (to disk, unless told otherwise) and renames it over
// path; a file that already holds exactly these bytes is left as it is. False, with path untouched, when any
// step fails or path exists but is a folder or not writable.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, SyncToDisk sync = SyncToDisk::Yes);

} // namespace zq
