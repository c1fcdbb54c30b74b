/*
 * Checks CommandLog, which appends one stamped line per command to a log file and moves a full log
 * aside. The first test writes under folders that do not exist yet and shows that line breaks
 * inside a command or a result never split its line. The second fills a log with a small size
 * limit and checks three things: one older file is kept, neither file passes the limit, and the
 * two together end with the newest commands in order.
 */
#include "companion/CommandLog.h"
#include "tests/support/TestFolders.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zq::companion {
namespace {

QStringList Lines(const QString& path)
{
    return QString::fromUtf8(test::ReadBytes(path)).split(u'\n', Qt::SkipEmptyParts);
}

TEST(CommandLogTest, WritesOneStampedLinePerCommandEvenWithLineBreaksInside)
{
    test::TestFolders folders;
    CommandLog log(folders.path("state/not/yet/there/device.log"));
    ASSERT_TRUE(log.append("apply slot 2", "ok: state written"));
    ASSERT_TRUE(log.append("message\n1300", "ignored:\r\nunknown"));

    const QStringList lines = Lines(log.path());
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression stamped(
        R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d) apply slot 2: ok: state written$)");
    EXPECT_TRUE(stamped.match(lines[0]).hasMatch()) << lines[0].toStdString();
    // Each of the CR and LF becomes a space, so "ignored:\r\nunknown" turns into two spaces
    // between its words.
    EXPECT_TRUE(lines[1].endsWith(" message 1300: ignored:  unknown")) << lines[1].toStdString();
}

TEST(CommandLogTest, MovesAFullLogAsideWithoutLosingOrKeepingMoreThanOneOldLog)
{
    test::TestFolders folders;
    constexpr qint64 kLimit = 300;
    CommandLog log(folders.path("state/device.log"), kLimit);
    constexpr int kCommands = 40; // about eight times the limit
    for (int i = 0; i < kCommands; ++i)
        ASSERT_TRUE(log.append(QStringLiteral("command %1").arg(i), "ok"));

    EXPECT_LE(QFileInfo(log.path()).size(), kLimit);
    EXPECT_LE(QFileInfo(log.previousPath()).size(), kLimit);
    EXPECT_FALSE(QFileInfo::exists(log.previousPath() + ".1"));

    // The two files together end with the newest commands, in order and without a gap at the boundary.
    const QStringList lines = Lines(log.previousPath()) + Lines(log.path());
    ASSERT_FALSE(lines.isEmpty());
    // This is the oldest command still kept. With 12 lines left, first is 28 and the last line
    // must be command 39.
    const int first = kCommands - static_cast<int>(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(" command %1: ok").arg(first + i))) << lines[i].toStdString();
}

} // namespace
} // namespace zq::companion
