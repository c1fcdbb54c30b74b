/*
 * Backs the shared fuzz helpers: every path from ScratchPath lies in one folder made on the first
 * call, and each failed open, short write or failed folder ends the run through Fail with the
 * failing property's text.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace zq::fuzz {

namespace {

QTemporaryDir& Scratch()
{
    // A function-local static, so the folder is made once, at the first call; QTemporaryDir fills
    // the XXXXXX with a unique name.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zq-fuzz-XXXXXX"));
    if (!folder.isValid())
        Fail("the scratch folder can be made", __FILE__, __LINE__);
    return folder;
}

} // namespace

void Fail(const char* property, const char* file, int line)
{
    std::fprintf(stderr, "\n%s:%d: property failed: %s\n", file, line, property);
    std::fflush(stderr);
    std::abort();
}

QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString ScratchPath(const QString& name)
{
    return Scratch().filePath(name);
}

void WriteInput(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A write of fewer bytes than given fails the check just as a failed open does.
    ZQ_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

QByteArray ReadBack(const QString& path)
{
    QFile file(path);
    ZQ_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace zq::fuzz
