#pragma once
// A stand-in for the write step of WriteFileAtomically that takes a set number of bytes, in pieces of a set size,
// and then answers as a full disk does. It installs itself while it lives; what the failure should do is left to
// the tests.

#include "core/AtomicWrite.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include <unistd.h>

namespace zq::test {

class FailingFileWriter : public FileWriter {
public:
    static constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

    // Accepts room bytes in all, at most piece bytes a call; every write after that fails with ENOSPC.
    explicit FailingFileWriter(qint64 room, qint64 piece = kNoLimit) : room_(room), piece_(piece)
    {
        setFileWriterForTesting(this);
    }
    ~FailingFileWriter() override { setFileWriterForTesting(nullptr); }
    FailingFileWriter(const FailingFileWriter&) = delete;
    FailingFileWriter& operator=(const FailingFileWriter&) = delete;

    qint64 write(int fd, const char* data, qint64 size) override
    {
        const qint64 now = std::min({size, room_, piece_});
        if (now <= 0) {
            ++refusals_;
            errno = ENOSPC;
            return -1;
        }
        const qint64 written = ::write(fd, data, static_cast<size_t>(now));
        if (written > 0)
            room_ -= written;
        return written;
    }

    // How many writes were refused.
    int refusals() const { return refusals_; }

private:
    qint64 room_;
    qint64 piece_;
    int refusals_ = 0;
};

} // namespace zq::test
