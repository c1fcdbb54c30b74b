/*
 * Counts the read-only opens of one path and the renames onto it by replacing open, open64 and
 * rename in the process. Each replacement reports to the live counter through a global, then calls
 * the next definition found with dlsym. The global holds one counter; constructing another
 * replaces it, and destroying any clears it.
 */
#include "tests/support/FileAccessCounter.h"

#include <QFile>

#include <cstdarg>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

namespace zq::test {

namespace {

FileAccessCounter* g_counter = nullptr;

template <typename Function> Function Next(const char* name)
{
    // RTLD_NEXT finds the definition after this one, so a wrapper reaches the real call instead of
    // itself.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The mode argument is there only for calls that may create a file.
mode_t ModeOf(int flags, va_list arguments)
{
    // O_TMPFILE spans several bits, so all of them must be set before the mode is read.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

FileAccessCounter::FileAccessCounter(const QString& path) : path_(QFile::encodeName(path))
{
    g_counter = this;
}

FileAccessCounter::~FileAccessCounter()
{
    g_counter = nullptr;
}

void FileAccessCounter::Opened(const char* path, int flags)
{
    // Writable opens and other paths are skipped; the encoded path_ is compared with the raw
    // bytes.
    if ((flags & O_ACCMODE) == O_RDONLY && path && path_ == path)
        ++reads_;
}

void FileAccessCounter::Renamed(const char* to)
{
    // A rename onto the path is what counts as one write.
    if (to && path_ == to)
        ++writes_;
}

} // namespace zq::test

// Qt opens files through open64, the atomic save through open and rename.
extern "C" int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = zq::test::ModeOf(flags, arguments);
    va_end(arguments);
    if (zq::test::g_counter)
        zq::test::g_counter->Opened(path, flags);
    // Looked up once; the mode is always passed on, zero when the flags need none.
    static const auto next = zq::test::Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

extern "C" int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = zq::test::ModeOf(flags, arguments);
    va_end(arguments);
    if (zq::test::g_counter)
        zq::test::g_counter->Opened(path, flags);
    static const auto next = zq::test::Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (zq::test::g_counter)
        zq::test::g_counter->Renamed(to);
    static const auto next = zq::test::Next<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}
