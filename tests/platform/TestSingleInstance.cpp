#include "HelperProcess.h"
#include "HelperProtocol.h"
#include "ScopedEnvironment.h"

#include "platform/SingleInstance.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace zq::platform;
using zq::platform::test::HelperProcess;

namespace {

// Where SingleInstance keeps the lock of the program name.
QString LockFilePath(const QString& name)
{
    return runtimeFilePath(name, QStringLiteral(".lock"));
}

TEST(SingleInstance, SecondClaimInTheSameProcessFailsUntilTheFirstIsGone)
{
    auto first = std::make_unique<SingleInstance>(QStringLiteral("single-same-process"));
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->tryAcquire());

    SingleInstance second(QStringLiteral("single-same-process"));
    EXPECT_FALSE(second.tryAcquire());

    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, LockOfALiveProcessHoldsAndALockLeftByAKilledOneIsTakenOver)
{
    const QString name = QStringLiteral("single-cross-process");
    HelperProcess holder({QStringLiteral("lock"), name});
    ASSERT_TRUE(holder.waitForLine(QStringLiteral("acquired")));

    SingleInstance instance(name);
    EXPECT_FALSE(instance.tryAcquire());
    // However long the owner has been running, its lock holds.
    QFile lockFile(LockFilePath(name));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_FALSE(instance.tryAcquire());

    holder.kill();
    ASSERT_TRUE(QFile::exists(LockFilePath(name))) << "a killed process leaves its lock file behind";
    EXPECT_TRUE(instance.tryAcquire());

    HelperProcess latecomer({QStringLiteral("lock"), name});
    EXPECT_EQ(latecomer.waitForExit(), zq::platform::test::kExitRefused);
}

// A process killed after creating its lock file and before writing anything into it leaves the file empty, with no
// owner to ask about; the lock is taken over all the same, and still holds against a live owner.
TEST(SingleInstance, ALockFileLeftEmptyByAProcessKilledWhileTakingItIsTakenOver)
{
    const QString name = QStringLiteral("single-left-empty");
    SingleInstance instance(name);
    QFile lockFile(LockFilePath(name));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.close();

    EXPECT_TRUE(instance.tryAcquire());
    HelperProcess latecomer({QStringLiteral("lock"), name});
    EXPECT_EQ(latecomer.waitForExit(), zq::platform::test::kExitRefused);
}

// Whether a program runs is read from its lock, whoever holds it, and asking never takes the lock: a copy starting at
// that moment must still get it.
TEST(SingleInstance, IsRunningWhileAnyProcessHoldsTheLockAndAskingTakesNothing)
{
    const QString name = QStringLiteral("single-is-running");
    EXPECT_FALSE(SingleInstance::isRunning(name)) << "no lock file yet";

    auto own = std::make_unique<SingleInstance>(name);
    ASSERT_TRUE(own->tryAcquire());
    EXPECT_TRUE(SingleInstance::isRunning(name));
    {
        HelperProcess latecomer({QStringLiteral("lock"), name});
        EXPECT_EQ(latecomer.waitForExit(), zq::platform::test::kExitRefused)
            << "asking in the holder's process leaves its lock alone";
    }
    own.reset();
    EXPECT_FALSE(SingleInstance::isRunning(name)) << "a lock file without a holder";

    HelperProcess holder({QStringLiteral("lock"), name});
    ASSERT_TRUE(holder.waitForLine(QStringLiteral("acquired")));
    EXPECT_TRUE(SingleInstance::isRunning(name));
    holder.kill();
    EXPECT_FALSE(SingleInstance::isRunning(name));

    // Asked many times while another copy starts: that copy gets the lock all the same.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        HelperProcess starting({QStringLiteral("lock"), name});
        const QDeadlineTimer deadline(5000);
        while (starting.lines().isEmpty() && !deadline.hasExpired()) {
            (void)SingleInstance::isRunning(name);
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(starting.lines().isEmpty());
        EXPECT_EQ(starting.lines().first(), QStringLiteral("acquired"));
        starting.kill();
    }
}

TEST(SingleInstance, FailsWithoutATrustworthyRuntimeFolder)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    ::chmod(QFile::encodeName(parent.path()).constData(), 0755);
    zq::platform::test::ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(parent.path())); // open to others
    setRuntimeFallbackParentForTesting(parent.path());
    QDir().mkdir(parent.path() + QStringLiteral("/zq4105-%1").arg(geteuid()));
    ::chmod(QFile::encodeName(parent.path() + QStringLiteral("/zq4105-%1").arg(geteuid())).constData(), 0755);

    SingleInstance instance(QStringLiteral("single-no-folder"));
    EXPECT_TRUE(runtimeFilePath(QStringLiteral("single-no-folder"), QStringLiteral(".lock")).isEmpty());
    EXPECT_FALSE(instance.tryAcquire());
    setRuntimeFallbackParentForTesting(std::nullopt);
}

} // namespace
