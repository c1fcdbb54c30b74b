#pragma once
// A file system whose file times count whole seconds (ext2 with 128-byte inodes, in an image file mounted through a
// loop device) on a folder for one test, so the test can change a file without changing its times. Mounting needs root
// and the ext2 tools; where they are missing the object says why and the test skips.

#include <QString>

namespace zq::test {

class CoarseTimeFileSystem {
public:
    // Makes the image in workFolder and mounts it on workFolder/mounted, when this process may mount.
    explicit CoarseTimeFileSystem(const QString& workFolder);
    ~CoarseTimeFileSystem();
    CoarseTimeFileSystem(const CoarseTimeFileSystem&) = delete;
    CoarseTimeFileSystem& operator=(const CoarseTimeFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Why nothing is mounted; empty when it is.
    const QString& whyNot() const { return whyNot_; }
    // The top of the mounted file system.
    const QString& folder() const { return folder_; }

private:
    QString folder_;
    bool mounted_ = false;
    QString whyNot_;
};

} // namespace zq::test
