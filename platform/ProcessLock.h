#pragma once

// A lock on a file that one object holds while it lives and that the system gives up with its process, however the
// process ends: a lock of a dead owner is never in the way and no lock file has to be judged stale, while a live
// owner's lock holds however long it runs. The file stays where it is; what the lock protects is the caller's.

#include <QString>

#include <utility>

namespace zq::platform {

class ProcessLock {
public:
    explicit ProcessLock(QString path) : path_(std::move(path)) {}
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Takes the lock without waiting, creating the file when needed, and writes this process's id into it. True when
    // this object holds it (also when it already did); false while another object, in this process or another, holds
    // it, or when the file cannot be opened.
    bool tryLock();

    // True while some object, in this process or another, holds the lock of `path`. Asks without taking the lock, so
    // a process starting at that moment is never kept from it.
    static bool isHeld(const QString& path);

    const QString& path() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

} // namespace zq::platform
