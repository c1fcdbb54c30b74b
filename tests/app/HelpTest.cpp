#include "app/CPeltaApp.h"
#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "tests/support/TestFolders.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace zq {
namespace {

// A program folder with a help document and a skin file holding the help warning's text, and a window for the warning
// to show over; the document is opened by a stand-in for the desktop's handler.
class HelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        program_ = folders_.path("program folder");
        ASSERT_TRUE(test::WriteBytes(program_ + "/Help/Help.pdf", "%PDF-1.4\n"));
        ASSERT_TRUE(test::WriteBytes(program_ + "/Lan/skin.ini", "[WARN_TEXT]\n24=No PDF viewer. The help is:\n"));
        platform::setProgramFolderForTesting(program_);
        skin_ = SkinFile(program_ + "/Lan/skin.ini");
        window_.resize(600, 400);
        window_.show();
    }
    void TearDown() override { platform::setProgramFolderForTesting(QString()); }

    // Runs the help command with an opener that answers `opens`; records what it was asked to open and the warnings
    // that showed, each answered at once.
    bool Help(bool opens)
    {
        auto watcher = std::make_unique<QTimer>();
        watcher->setInterval(0);
        QObject::connect(watcher.get(), &QTimer::timeout, [this] {
            for (CWarnDlg* warning : window_.findChildren<CWarnDlg*>()) {
                if (!warning->isVisible())
                    continue;
                shown_.push_back({warning->MessageNumber(), warning->Detail(), warning->ShownText(),
                                  warning->parentWidget() == &window_});
                warning->done(kDialogOk);
            }
        });
        watcher->start();
        return CPeltaApp::OnHelp(&window_, skin_, [this, opens](const QString& path) {
            asked_.push_back(path);
            return opens;
        });
    }

    struct Shown {
        int number;
        QString detail;
        QString text;
        bool overTheWindow;
    };

    test::TestFolders folders_;
    QString program_;
    SkinFile skin_; // the window's
    QWidget window_;
    std::vector<QString> asked_;
    std::vector<Shown> shown_;
};

TEST_F(HelpTest, AnOpenedDocumentShowsNoWarning)
{
    EXPECT_TRUE(Help(true));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(asked_[0]), QDir::cleanPath(program_ + "/Help/Help.pdf"));
    EXPECT_TRUE(shown_.empty());
}

TEST_F(HelpTest, TheWindowsLanguageChoosesItsEdition)
{
    for (const auto& [language, document] : {std::pair{1, "Help/Help.pdf"}, {0, "Help/Help_Cs.pdf"}}) {
        SCOPED_TRACE(document);
        skin_ = SkinFile(SkinFileForLanguage(language));
        asked_.clear();
        EXPECT_TRUE(Help(true));
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_EQ(QDir::cleanPath(asked_[0]), QDir::cleanPath(program_ + "/" + document));
    }
}

TEST_F(HelpTest, WithoutAViewerAWarningSaysSoAndNamesTheDocument)
{
    EXPECT_FALSE(Help(false));
    ASSERT_EQ(asked_.size(), 1u);
    ASSERT_EQ(shown_.size(), 1u);
    const QString document = QDir::toNativeSeparators(QDir::cleanPath(program_ + "/Help/Help.pdf"));
    EXPECT_EQ(shown_[0].number, kWarnNoDocumentViewer);
    EXPECT_EQ(QDir::cleanPath(shown_[0].detail), document);
    EXPECT_TRUE(shown_[0].overTheWindow);
    // The path follows the text on a line of its own; only the break opportunities after its separators are added.
    const QStringList lines = shown_[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "No PDF viewer. The help is:");
    EXPECT_EQ(QString(lines[1]).remove(QChar(0x200B)), shown_[0].detail);
}

} // namespace
} // namespace zq
