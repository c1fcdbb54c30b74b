/*
 * Tests the user folder functions: the config, state, desktop, pictures and runtime folders, and
 * the file names runtimeFilePath builds in the runtime folder. The fixture points HOME into a
 * temporary root and clears the XDG variables through env_. It also moves the runtime fallback
 * into that root with setRuntimeFallbackParentForTesting, which TearDown undoes. Two parameterised
 * suites reuse the fixture. One feeds XDG_RUNTIME_DIR values that must be passed over. The other
 * plants things at the fallback path that must leave the runtime folder empty.
 */
#include "ScopedEnvironment.h"

#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zq::platform;
using zq::platform::test::ScopedEnvironment;

namespace {

// Points every XDG variable and HOME into a temporary folder, so nothing touches the real ones.
class UserFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        env_.set("HOME", QFile::encodeName(root_.path() + QStringLiteral("/home")));
        // main sets XDG_RUNTIME_DIR for the whole run, so it is cleared here along with the
        // others, and each test starts from the defaults.
        env_.set("XDG_CONFIG_HOME", std::nullopt);
        env_.set("XDG_STATE_HOME", std::nullopt);
        env_.set("XDG_RUNTIME_DIR", std::nullopt);
        QDir().mkpath(home());
        // Runtime tests then create their fallback inside the root, at the name fallbackRuntime
        // builds.
        setRuntimeFallbackParentForTesting(root_.path());
    }
    // The override points into root_, which is deleted with the fixture, so it is cleared before
    // any later test can use it.
    void TearDown() override { setRuntimeFallbackParentForTesting(std::nullopt); }

    QString home() const { return root_.path() + QStringLiteral("/home"); }
    QString at(const QString& relative) const { return root_.path() + u'/' + relative; }
    // The path ends in the effective uid and a slash, like every folder path these functions
    // return; euid 1000 gives a name ending in -1000/.
    QString fallbackRuntime() const { return at(QStringLiteral("zq4105-%1/").arg(geteuid())); }

    QTemporaryDir root_;
    ScopedEnvironment env_;
};

TEST_F(UserFoldersTest, ConfigFolderFollowsXdgConfigHomeAndIsCreatedOnDemand)
{
    EXPECT_EQ(configFolder(), home() + QStringLiteral("/.config/Quarvel/ZQ4105/"));

    env_.set("XDG_CONFIG_HOME", QFile::encodeName(at(QStringLiteral("cfg"))));
    EXPECT_EQ(configFolder(), at(QStringLiteral("cfg/Quarvel/ZQ4105/")));
    // configFolder only computes the path; ensureConfigFolder creates it, and succeeds again once
    // it exists.
    EXPECT_FALSE(QFileInfo::exists(configFolder()));
    EXPECT_TRUE(ensureConfigFolder());
    EXPECT_TRUE(QFileInfo(configFolder()).isDir());
    EXPECT_TRUE(ensureConfigFolder());
}

TEST_F(UserFoldersTest, ConfigFolderThatCannotBeCreatedIsReported)
{
    // A regular file where XDG_CONFIG_HOME points leaves no way to make folders below it.
    QFile blocker(at(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    env_.set("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName()));
    EXPECT_FALSE(ensureConfigFolder());
}

TEST_F(UserFoldersTest, StateFolderIgnoresRelativeXdgStateHome)
{
    EXPECT_EQ(stateFolder(), home() + QStringLiteral("/.local/state/Quarvel/ZQ4105/"));
    // A relative value is passed over for the default; the absolute one after it is used.
    env_.set("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(stateFolder(), home() + QStringLiteral("/.local/state/Quarvel/ZQ4105/"));
    env_.set("XDG_STATE_HOME", QFile::encodeName(at(QStringLiteral("state"))));
    EXPECT_EQ(stateFolder(), at(QStringLiteral("state/Quarvel/ZQ4105/")));
    EXPECT_TRUE(ensureStateFolder());
    EXPECT_TRUE(QFileInfo(stateFolder()).isDir());
}

TEST_F(UserFoldersTest, DesktopAndPicturesFallBackToHomeWhenMissing)
{
    const std::pair<std::function<QString()>, QString> folders[] = {{desktopFolder, QStringLiteral("Desktop")},
                                                                    {picturesFolder, QStringLiteral("Pictures")}};
    for (const auto& [folder, name] : folders) {
        // While the folder is missing, home itself is returned; once it is created, the subfolder
        // is returned.
        EXPECT_EQ(folder(), home() + u'/') << qPrintable(name);
        QDir().mkpath(home() + u'/' + name);
        EXPECT_EQ(folder(), home() + u'/' + name + u'/') << qPrintable(name);
    }
}

TEST_F(UserFoldersTest, RuntimeFolderUsesAPrivateXdgRuntimeDir)
{
    const QString xdg = at(QStringLiteral("run"));
    // The folder is absolute, exists and gets mode 0700; each rejected case below breaks one of
    // these.
    QDir().mkpath(xdg);
    ::chmod(QFile::encodeName(xdg).constData(), 0700);
    env_.set("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
    EXPECT_EQ(runtimeFolder(), xdg + u'/');
}

// One XDG_RUNTIME_DIR value that runtimeFolder must not use; make builds it from the test's root
// and may create files on the way.
struct UntrustedXdgCase {
    const char* name;
    std::function<QString(const QString& root)> make; // returns the value for XDG_RUNTIME_DIR
};

void PrintTo(const UntrustedXdgCase& c, std::ostream* os)
{
    *os << c.name;
}

class UntrustedXdgRuntimeDir : public UserFoldersTest, public testing::WithParamInterface<UntrustedXdgCase> {};

TEST_P(UntrustedXdgRuntimeDir, FallsBackToAPrivateFolder)
{
    env_.set("XDG_RUNTIME_DIR", QFile::encodeName(GetParam().make(root_.path())));
    // A rejected value sends runtimeFolder to the fallback, which it creates. lstat keeps a
    // symlink from passing, and the 07777 mask requires the special bits to be clear as well.
    EXPECT_EQ(runtimeFolder(), fallbackRuntime());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(fallbackRuntime()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// The cases are a missing path, a relative name, a 0755 directory that others can read, and a
// regular file; the last lambda names each test.
INSTANTIATE_TEST_SUITE_P(
    Cases, UntrustedXdgRuntimeDir,
    testing::Values(UntrustedXdgCase{"Missing", [](const QString& root) { return root + QStringLiteral("/none"); }},
                    UntrustedXdgCase{"Relative", [](const QString&) { return QStringLiteral("run"); }},
                    UntrustedXdgCase{"OpenToOthers",
                                     [](const QString& root) {
                                         const QString dir = root + QStringLiteral("/open");
                                         QDir().mkpath(dir);
                                         ::chmod(QFile::encodeName(dir).constData(), 0755);
                                         return dir;
                                     }},
                    UntrustedXdgCase{"RegularFile",
                                     [](const QString& root) {
                                         QFile file(root + QStringLiteral("/plain"));
                                         // Opening for writing creates the file, which is closed
                                         // when file leaves the lambda; only its name is returned.
                                         file.open(QIODevice::WriteOnly);
                                         return file.fileName();
                                     }}),
    [](const testing::TestParamInfo<UntrustedXdgCase>& info) { return info.param.name; });

struct UnsafeFallbackCase {
    const char* name;
    std::function<void(const QString& path)> plant; // puts something at the fallback path beforehand
};

void PrintTo(const UnsafeFallbackCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnsafeFallback : public UserFoldersTest, public testing::WithParamInterface<UnsafeFallbackCase> {};

TEST_P(UnsafeFallback, IsNotUsed)
{
    // With the slash removed, plant can put a file or a symlink at the name itself.
    QString path = fallbackRuntime();
    path.chop(1);
    GetParam().plant(path);
    // An unfit fallback that already exists is neither used nor replaced: runtimeFolder returns an
    // empty string, and runtimeFilePath follows with an empty path.
    EXPECT_EQ(runtimeFolder(), QString());
    EXPECT_EQ(runtimeFilePath(QStringLiteral("x"), QStringLiteral(".sock")), QString());
}

// Mode 0750 opens the folder to its group. The symlink's target would pass on its own, so it is
// the link itself that is refused.
INSTANTIATE_TEST_SUITE_P(Cases, UnsafeFallback,
                         testing::Values(UnsafeFallbackCase{"OpenToOthers",
                                                            [](const QString& path) {
                                                                QDir().mkpath(path);
                                                                ::chmod(QFile::encodeName(path).constData(), 0750);
                                                            }},
                                         UnsafeFallbackCase{"SymlinkToPrivateFolder",
                                                            [](const QString& path) {
                                                                const QString target = path + QStringLiteral("-target");
                                                                QDir().mkpath(target);
                                                                ::chmod(QFile::encodeName(target).constData(), 0700);
                                                                QFile::link(target, path);
                                                            }},
                                         UnsafeFallbackCase{"RegularFile",
                                                            [](const QString& path) {
                                                                QFile file(path);
                                                                file.open(QIODevice::WriteOnly);
                                                            }}),
                         [](const testing::TestParamInfo<UnsafeFallbackCase>& info) { return info.param.name; });

TEST_F(UserFoldersTest, FallbackOwnedBySomeoneElseIsNotUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder away";
    QString path = fallbackRuntime();
    path.chop(1);
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0700);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    // Mode 0700 is not enough; the folder must also belong to the effective uid.
    EXPECT_EQ(runtimeFolder(), QString());
}

TEST_F(UserFoldersTest, RuntimeFileNamesKeepOddTitlesOffTheFileSystem)
{
    // Some titles come in pairs that a character-replacing or truncating mapping would merge:
    // space or slash against underscore, and 300 x against 300 x plus y.
    const QStringList titles = {QStringLiteral("Quarvel ZQ4105"),
                                QStringLiteral("Quarvel ZQ4105_Hid"),
                                QStringLiteral("a/b"),
                                QStringLiteral("a_b"),
                                QStringLiteral("../../etc/passwd"),
                                QStringLiteral("line\nbreak"),
                                QString::fromUtf8("Zvýraznění"),
                                QString(300, u'x'),
                                QString(300, u'x') + u'y'};
    const QRegularExpression safeName(QStringLiteral("^zq-[A-Za-z0-9_-]+\\.sock$"));
    QSet<QString> seen;
    for (const QString& title : titles) {
        const QString path = runtimeFilePath(title, QStringLiteral(".sock"));
        // XDG_RUNTIME_DIR is cleared in SetUp, so every file lands in the fallback folder.
        ASSERT_TRUE(path.startsWith(fallbackRuntime())) << qPrintable(path);
        const QString name = path.mid(fallbackRuntime().size());
        EXPECT_TRUE(safeName.match(name).hasMatch()) << qPrintable(name);
        EXPECT_LE(name.size(), 60) << "socket paths are limited to 108 bytes";
        // The mapping is deterministic, so a lookup by title finds the file a registration made.
        EXPECT_EQ(path, runtimeFilePath(title, QStringLiteral(".sock")));
        seen.insert(name);
    }
    // Nine distinct names for nine titles means no two titles collide.
    EXPECT_EQ(seen.size(), titles.size());
}

} // namespace
