#include "platform/SingleInstance.h"

#include "platform/ProcessLock.h"
#include "platform/UserFolders.h"

namespace zq::platform {

SingleInstance::SingleInstance(const QString& name) : path_(runtimeFilePath(name, QStringLiteral(".lock")))
{
    if (path_.isEmpty())
        return;
    lock_ = std::make_unique<ProcessLock>(path_);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    if (!lock_)
        return false;
    return lock_->tryLock();
}

bool SingleInstance::isRunning(const QString& name)
{
    return ProcessLock::isHeld(runtimeFilePath(name, QStringLiteral(".lock")));
}

} // namespace zq::platform
