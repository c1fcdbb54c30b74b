#pragma once
// A small file system of its own (tmpfs) mounted on a folder for one test, so the test can fill it and watch how
// writers behave on a full disk. Mounting needs root; where it is not allowed the object says why and the test
// skips. What is written there and what is checked is left to the tests.

#include <QString>

namespace zq::test {

class SmallFileSystem {
public:
    // Creates folder and mounts a tmpfs of sizeKiB kibibytes on it, when this process may mount.
    SmallFileSystem(QString folder, int sizeKiB);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Why nothing is mounted; empty when it is.
    const QString& whyNot() const { return whyNot_; }
    const QString& folder() const { return folder_; }

    // Takes every free byte with a file "filler" at the top of the file system; true when no further byte fits.
    bool Fill() const;

private:
    QString folder_;
    bool mounted_ = false;
    QString whyNot_;
};

} // namespace zq::test
