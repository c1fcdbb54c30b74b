/*
 * Gives each test its own XDG configuration, state and runtime folders inside a temporary
 * directory. The constructor saves the earlier environment values, and the destructor restores
 * them after optionally copying the test's files out. WriteBytes and ReadBytes are the whole-file
 * helpers the tests use.
 */
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zq::test {

TestFolders::TestFolders()
    : savedConfig_(qgetenv("XDG_CONFIG_HOME")), savedState_(qgetenv("XDG_STATE_HOME")),
      savedRuntime_(qgetenv("XDG_RUNTIME_DIR"))
{
    QDir(root()).mkpath(QStringLiteral("config"));
    QDir(root()).mkpath(QStringLiteral("state"));
    QDir(root()).mkpath(QStringLiteral("runtime"));
    // Owner-only access, the mode the XDG base directory specification requires of a runtime
    // directory.
    QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", path(QStringLiteral("state")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("runtime")).toLocal8Bit());
}

namespace {

// With ZQ_KEEP_TEST_FILES set to a folder, what a test left in its home is copied there under the test's name, so two
// builds' runs of the same tests can be compared file by file.
void KeepFilesOf(const QString& root)
{
    const QString keep = qEnvironmentVariable("ZQ_KEEP_TEST_FILES");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (keep.isEmpty() || !test)
        return;
    // For example, keep /tmp/k, suite Store and parameterized test Load/0 give
    // /tmp/k/Store.Load_0; the slash would otherwise make a subfolder.
    const QString target = keep + QLatin1Char('/') + QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') +
                           QString::fromUtf8(test->name()).replace(u'/', u'_');
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (QFileInfo(file).isFile())
            WriteBytes(target + file.mid(root.size()), ReadBytes(file));
    }
}

} // namespace

TestFolders::~TestFolders()
{
    // Copies first, while the folder still exists; dir_ removes it only after this body has run.
    KeepFilesOf(root());
    const auto restore = [](const char* name, const QByteArray& value) {
        // A variable that was unset or empty before is unset again, since the saved value cannot
        // tell those two cases apart.
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("XDG_CONFIG_HOME", savedConfig_);
    restore("XDG_STATE_HOME", savedState_);
    restore("XDG_RUNTIME_DIR", savedRuntime_);
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zq::test
