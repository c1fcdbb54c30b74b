/*
 * Tests the window directory: registerWindow binds a title to a MessageTarget, and findWindow
 * returns that target's handle for the exact title, or 0. An OtherProcesses registration also
 * opens a socket at endpointPath. Registrations are process-wide and the tests share no fixture,
 * so each test uses titles of its own. Sockets land in the temporary XDG_RUNTIME_DIR that main
 * sets for the run.
 */
#include "FrameClient.h"
#include "ScopedEnvironment.h"

#include "platform/Messages.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zq::platform;

namespace {

class EchoTarget : public MessageTarget {
public:
    // The reply is the sum of the three arguments, so it shows what arrived.
    LResult onMessage(quint32 msg, WParam wParam, LParam lParam) override { return msg + wParam + lParam; }
};

// Leaves a socket file behind with nobody listening, as a killed process does.
void leaveDeadSocket(const QString& path)
{
    // Binding creates the socket file; closing it without listen leaves a path that refuses
    // connections. The copy includes the terminating zero, so the path must be shorter than
    // sun_path.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), encoded.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// Only a Reply that carries the Ping's sequence 9 counts as an answer; another kind or another
// sequence does not.
bool answersPing(const QString& path)
{
    zq::platform::test::FrameClient client(path);
    client.write(zq::platform::test::FrameClient::frame(MessageFrame::Kind::Ping, 0, 0, 0, 9).encode());
    const std::optional<MessageFrame> reply = client.waitForReply();
    return reply && reply->kind == MessageFrame::Kind::Reply && reply->sequence == 9;
}

TEST(WindowDirectory, FindsWindowsOfThisProcessByExactTitle)
{
    EchoTarget main;
    EchoTarget other;
    ASSERT_TRUE(registerWindow(QStringLiteral("Directory Main"), &main, Reach::InProcess));
    ASSERT_TRUE(registerWindow(QStringLiteral("Directory Other"), &other, Reach::OtherProcesses));

    EXPECT_EQ(findWindow(QStringLiteral("Directory Main")), main.handle());
    EXPECT_EQ(findWindow(QStringLiteral("Directory Other")), other.handle()) << "no detour through the socket";
    // Lookup is exact and case-sensitive, and a trailing space counts as part of the title.
    EXPECT_EQ(findWindow(QStringLiteral("directory main")), 0u);
    EXPECT_EQ(findWindow(QStringLiteral("Directory Main ")), 0u);
    EXPECT_EQ(findWindow(QStringLiteral("Directory Nobody")), 0u);
}

TEST(WindowDirectory, ATitleHasOneOwner)
{
    EchoTarget first;
    EchoTarget second;
    for (const Reach reach : {Reach::InProcess, Reach::OtherProcesses}) {
        // The reach's number keeps the two loop passes on different titles.
        const QString title = QStringLiteral("Directory Owner %1").arg(static_cast<int>(reach));
        ASSERT_TRUE(registerWindow(title, &first, reach));
        EXPECT_TRUE(registerWindow(title, &first, reach)) << "registering again is harmless";
        // A second target is refused whatever reach it asks for.
        EXPECT_FALSE(registerWindow(title, &second, Reach::InProcess));
        EXPECT_FALSE(registerWindow(title, &second, Reach::OtherProcesses));

        unregisterWindow(title, &second);
        EXPECT_EQ(findWindow(title), first.handle()) << "only the owner can unregister";
        unregisterWindow(title, &first);
        EXPECT_EQ(findWindow(title), 0u);
        EXPECT_TRUE(registerWindow(title, &second, reach));
    }
}

TEST(WindowDirectory, DestroyedWindowLosesItsTitlesAndItsSocket)
{
    auto target = std::make_unique<EchoTarget>();
    ASSERT_TRUE(registerWindow(QStringLiteral("Directory Gone A"), target.get(), Reach::InProcess));
    ASSERT_TRUE(registerWindow(QStringLiteral("Directory Gone B"), target.get(), Reach::OtherProcesses));
    const QString path = endpointPath(QStringLiteral("Directory Gone B"));
    ASSERT_TRUE(QFile::exists(path));

    // Destroying the target alone, with no unregisterWindow call, drops both titles and deletes
    // the socket file.
    target.reset();
    EXPECT_EQ(findWindow(QStringLiteral("Directory Gone A")), 0u);
    EXPECT_EQ(findWindow(QStringLiteral("Directory Gone B")), 0u);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(WindowDirectory, SocketIsOpenToItsUserOnly)
{
    EchoTarget target;
    ASSERT_TRUE(registerWindow(QStringLiteral("Directory Mode"), &target, Reach::OtherProcesses));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(endpointPath(QStringLiteral("Directory Mode"))).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The 0177 mask also covers the owner's execute bit, so only owner read and write may be set.
    EXPECT_EQ(info.st_mode & 0177, 0u) << std::oct << (info.st_mode & 0777);
    EXPECT_EQ(info.st_uid, geteuid());
}

struct LeftoverCase {
    const char* name;
    std::function<void(const QString& path)> leave;
};

void PrintTo(const LeftoverCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeftoverAtEndpointPath : public testing::TestWithParam<LeftoverCase> {};

// Whatever is left at the path is replaced, and the new socket answers. The case name in the title
// gives each case its own path.
TEST_P(LeftoverAtEndpointPath, IsTakenOver)
{
    const QString title = QStringLiteral("Directory Leftover %1").arg(QString::fromLatin1(GetParam().name));
    const QString path = endpointPath(title);
    GetParam().leave(path);
    ASSERT_TRUE(QFile::exists(path));

    EchoTarget target;
    EXPECT_TRUE(registerWindow(title, &target, Reach::OtherProcesses));
    EXPECT_TRUE(answersPing(path));
}

// The leftovers are a dead socket, a plain file, and a dead socket beside an empty .lock claim.
INSTANTIATE_TEST_SUITE_P(Cases, LeftoverAtEndpointPath,
                         testing::Values(LeftoverCase{"DeadSocket", leaveDeadSocket},
                                         LeftoverCase{"PlainFile",
                                                      [](const QString& path) {
                                                          QFile file(path);
                                                          file.open(QIODevice::WriteOnly);
                                                      }},
                                         // killed after creating its claim and before writing into it
                                         LeftoverCase{"EmptyClaim",
                                                      [](const QString& path) {
                                                          leaveDeadSocket(path);
                                                          QFile claim(path + QStringLiteral(".lock"));
                                                          claim.open(QIODevice::WriteOnly);
                                                      }}),
                         [](const testing::TestParamInfo<LeftoverCase>& info) { return info.param.name; });

// With XDG_RUNTIME_DIR cleared and the fallback parent missing, there is no runtime folder. An
// OtherProcesses registration fails and leaves no title behind, while InProcess still works.
TEST(WindowDirectory, WithoutARuntimeFolderOnlyInProcessTitlesWork)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    zq::platform::test::ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", std::nullopt);
    setRuntimeFallbackParentForTesting(parent.path() + QStringLiteral("/missing"));

    EchoTarget target;
    EXPECT_FALSE(registerWindow(QStringLiteral("Directory Unreachable"), &target, Reach::OtherProcesses));
    EXPECT_EQ(findWindow(QStringLiteral("Directory Unreachable")), 0u);
    EXPECT_TRUE(registerWindow(QStringLiteral("Directory Local"), &target, Reach::InProcess));
    EXPECT_EQ(findWindow(QStringLiteral("Directory Local")), target.handle());
    // Clears the override so that later tests use the default fallback parent again.
    setRuntimeFallbackParentForTesting(std::nullopt);
}

} // namespace
