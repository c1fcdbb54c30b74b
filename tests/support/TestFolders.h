#pragma once
// A private temporary home for one test: configuration, state and runtime folders point into it while the
// object lives, so no test touches the real user's files or collides with a running tool.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zq::test {

class TestFolders {
public:
    TestFolders();
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    QString root() const { return dir_.path(); }
    // A path below the root.
    QString path(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    QByteArray savedConfig_, savedState_, savedRuntime_;
};

// Writes bytes to path, creating parent folders; false on failure.
bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

} // namespace zq::test
