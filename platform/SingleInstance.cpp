#include "platform/SingleInstance.h"

#include "platform/UserFolders.h"

#include <QLockFile>

namespace zq::platform {

SingleInstance::SingleInstance(const QString& name) : path_(runtimeFilePath(name, QStringLiteral(".lock")))
{
    if (path_.isEmpty())
        return;
    lock_ = std::make_unique<QLockFile>(path_);
    // A running owner holds the lock however long it runs; only a dead owner's lock counts as stale.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    if (!lock_)
        return false;
    return lock_->isLocked() || lock_->tryLock(0);
}

bool SingleInstance::isAcquired() const
{
    return lock_ && lock_->isLocked();
}

QString SingleInstance::lockFilePath() const
{
    return path_;
}

} // namespace zq::platform
