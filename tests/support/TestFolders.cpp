#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zq::test {

TestFolders::TestFolders()
    : savedConfig_(qgetenv("XDG_CONFIG_HOME")), savedState_(qgetenv("XDG_STATE_HOME")),
      savedRuntime_(qgetenv("XDG_RUNTIME_DIR"))
{
    QDir(root()).mkpath(QStringLiteral("config"));
    QDir(root()).mkpath(QStringLiteral("state"));
    QDir(root()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", path(QStringLiteral("state")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("runtime")).toLocal8Bit());
}

TestFolders::~TestFolders()
{
    const auto restore = [](const char* name, const QByteArray& value) {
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
