#pragma once

// Claims a per-user lock named after a program so that only one copy of it runs; a lock left by a process that died
// is taken over. What a second copy does when the lock is taken (activating the first one, quitting) is the caller's.

#include <QString>

#include <memory>

namespace zq::platform {

class ProcessLock;

class SingleInstance {
public:
    // The lock file is runtimeFilePath(name, ".lock"); nothing is claimed until tryAcquire(), which fails without a
    // trustworthy runtime folder.
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Claims the lock without waiting. True when this object holds it (also when it already did).
    bool tryAcquire();

    // True while a copy of the program `name` runs, this process included when it holds the lock: the lock says so
    // however busy that copy is, and asking never takes the lock from a copy that is starting.
    static bool isRunning(const QString& name);

private:
    QString path_;
    std::unique_ptr<ProcessLock> lock_;
};

} // namespace zq::platform
