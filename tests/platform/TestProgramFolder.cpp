#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::platform;

namespace {

// A program folder laid out like the real one, plus a folder whose entries differ only in case.
class ProgramFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        for (const char* file : {"skins/Menu/a.png", "Lan/skin_En.ini", "Help/Help.pdf", "Mixed/file.txt",
                                 "Mixed/FILE.txt", "Mixed/File.txt"}) {
            const QString path = folder_.filePath(QString::fromLatin1(file));
            QDir().mkpath(QFileInfo(path).path());
            QFile(path).open(QIODevice::WriteOnly);
        }
        setProgramFolderForTesting(folder_.path());
    }
    void TearDown() override { setProgramFolderForTesting({}); }

    QString inFolder(const QString& relative) const { return folder_.path() + u'/' + relative; }

    QTemporaryDir folder_;
};

TEST_F(ProgramFolderTest, EndsWithSlashAndFollowsTheOverride)
{
    EXPECT_EQ(programFolder(), folder_.path() + u'/');
    setProgramFolderForTesting({});
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath() + u'/');
}

struct ResolveCase {
    const char* input;
    const char* expected; // relative to the program folder; nullptr when the path must be rejected
};

void PrintTo(const ResolveCase& c, std::ostream* os)
{
    // Shown with slashes: test names with backslashes do not survive the trip through CTest.
    *os << QString::fromUtf8(c.input).replace(u'\\', u'/').toStdString();
}

class ResolveProgramPath : public ProgramFolderTest, public testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveProgramPath, MatchesNamesWithoutRegardToCase)
{
    const ResolveCase& c = GetParam();
    const QString resolved = resolveProgramPath(QString::fromUtf8(c.input));
    if (c.expected)
        EXPECT_EQ(resolved, inFolder(QString::fromUtf8(c.expected))) << c.input;
    else
        EXPECT_TRUE(resolved.isEmpty()) << c.input << " gave " << qPrintable(resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveProgramPath,
    testing::Values(ResolveCase{"skins\\Menu\\a.png", "skins/Menu/a.png"},
                    ResolveCase{"Skins\\MENU\\A.PNG", "skins/Menu/a.png"},
                    ResolveCase{"lan\\SKIN_EN.INI", "Lan/skin_En.ini"}, ResolveCase{"help\\help.pdf", "Help/Help.pdf"},
                    // Missing parts are kept as written, after the parts that exist.
                    ResolveCase{"SKINS\\Menu\\New.png", "skins/Menu/New.png"},
                    ResolveCase{"Skins\\NoSuch\\Sub\\x.png", "skins/NoSuch/Sub/x.png"},
                    ResolveCase{"skins\\\\Menu\\.\\a.png", "skins/Menu/a.png"},
                    ResolveCase{"Mixed\\File.txt", "Mixed/File.txt"}, ResolveCase{"Mixed\\fILE.TXT", "Mixed/FILE.txt"},
                    ResolveCase{"..\\outside.txt", nullptr}, ResolveCase{"skins\\..\\..\\etc\\passwd", nullptr},
                    ResolveCase{"skins\\Menu\\..", nullptr}));

// Lookups of names that are not there are answered from a kept listing; a change of the folder is seen at once.
TEST_F(ProgramFolderTest, FilesAddedOrRemovedAfterALookupAreFound)
{
    EXPECT_EQ(resolveProgramPath(QStringLiteral("skins\\Late.PNG")), inFolder(QStringLiteral("skins/Late.PNG")));
    ASSERT_TRUE(QFile(inFolder(QStringLiteral("skins/late.png"))).open(QIODevice::WriteOnly));
    EXPECT_EQ(resolveProgramPath(QStringLiteral("skins\\Late.PNG")), inFolder(QStringLiteral("skins/late.png")));
    ASSERT_TRUE(QFile::remove(inFolder(QStringLiteral("skins/late.png"))));
    EXPECT_EQ(resolveProgramPath(QStringLiteral("skins\\Late.PNG")), inFolder(QStringLiteral("skins/Late.PNG")));
}

TEST_F(ProgramFolderTest, AbsolutePathsAreOnlyConverted)
{
    EXPECT_EQ(resolveProgramPath(QStringLiteral("\\opt\\Skins\\x.png")), QStringLiteral("/opt/Skins/x.png"));
    EXPECT_EQ(resolveProgramPath(inFolder(QStringLiteral("SKINS/menu"))), inFolder(QStringLiteral("SKINS/menu")));
}

} // namespace
