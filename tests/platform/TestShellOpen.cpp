/*
 * Tests openDocument by making UrlRecorder the QDesktopServices handler for the file scheme, so
 * every URL is recorded instead of being opened by the desktop. An existing file must produce
 * exactly one URL whose local path is that file, even when the name holds URL-special or non-ASCII
 * characters. A missing file must return false and produce no URL.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zq::platform;

namespace {

// Stands in for the desktop's handler of file URLs.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // The slot name must match the "open" given to setUrlHandler.
    void open(const QUrl& url) { urls << url; }
};

class ShellOpenTest : public testing::Test {
protected:
    void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder_, "open"); }
    // Removed so the handler does not outlive its recorder.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    UrlRecorder recorder_;
    QTemporaryDir folder_;
};

TEST_F(ShellOpenTest, HandsTheDesktopAUrlOfExactlyThatFile)
{
    for (const QString& name :
         {QStringLiteral("Help.pdf"), QStringLiteral("with space#1 %20?.pdf"), QString::fromUtf8("Nápověda.pdf")}) {
        const QString path = folder_.filePath(name);
        QFile(path).open(QIODevice::WriteOnly);
        recorder_.urls.clear();
        EXPECT_TRUE(openDocument(path)) << qPrintable(name);
        ASSERT_EQ(recorder_.urls.size(), 1);
        // Converting the URL back to a local file must give the exact path.
        EXPECT_EQ(recorder_.urls.front().toLocalFile(), path);
    }
}

TEST_F(ShellOpenTest, MissingFileIsReportedWithoutBotheringTheDesktop)
{
    // The file was never created.
    EXPECT_FALSE(openDocument(folder_.filePath(QStringLiteral("Help.pdf"))));
    EXPECT_TRUE(recorder_.urls.isEmpty());
}

} // namespace

#include "TestShellOpen.moc"
