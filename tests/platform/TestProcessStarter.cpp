/*
 * Tests startDetached by copying a helper program into a folder whose name holds spaces, quotes, $
 * and ;. The helper is started with a "marker" argument followed by test arguments, and writes
 * marker.txt in its working folder. The file's lines must be that folder followed by each
 * argument, exactly as given. A missing program or a missing working folder must be reported as
 * failure.
 */
#include "platform/ProcessStarter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::platform;

namespace {

TEST(ProcessStarter, PassesFolderAndArgumentsWithSpacesAndQuotesUntouched)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Shell characters in the name make any quoting or expansion of the path change it.
    const QString folder = root.path() + QStringLiteral("/odd 'folder\" $HOME; name");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/helper copy");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_PLATFORM_TEST_HELPER), program));

    const QStringList args = {QStringLiteral("two words"), QStringLiteral("quo\"te"), QStringLiteral("it's"),
                              QStringLiteral("$(true)"), QString()};
    ASSERT_TRUE(startDetached(program, QStringList{QStringLiteral("marker")} + args, folder));

    QFile marker(folder + QStringLiteral("/marker.txt"));
    // The process is detached, so the test waits up to 5 s for a non-empty marker file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker.exists() && marker.size() > 0; }, 5000));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // The empty last argument shows up as the empty final line after the split.
    EXPECT_EQ(QString::fromUtf8(marker.readAll()).split(u'\n'), QStringList{folder} + args);
}

TEST(ProcessStarter, ReportsAProgramThatCannotStart)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    EXPECT_FALSE(startDetached(root.path() + QStringLiteral("/missing program"), {}, root.path()));
    EXPECT_FALSE(
        startDetached(QStringLiteral(ZQ_PLATFORM_TEST_HELPER), {}, root.path() + QStringLiteral("/no folder")));
}

} // namespace
