#include "app/CPeltaApp.h"

#include "core/CompanionProtocol.h"
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "platform/gui/ShellOpen.h"
#include "session/SkinFile.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/CPeltaDlg.h"

#include <QDir>

namespace zq {

CPeltaApp::CPeltaApp() : instance_(std::make_unique<platform::SingleInstance>(kSingleInstanceName)) {}

CPeltaApp::~CPeltaApp() = default;

bool CPeltaApp::InitInstance()
{
    // A second copy leaves silently; the first one is neither raised nor told.
    if (!instance_->tryAcquire())
        return false;
    platform::programFolder();
    platform::ensureConfigFolder();

    {
        CPeltaDlg window;
        window.SetHelpHandler([&window] { OnHelp(&window, window.Skin()); });
        window.exec();
    }
    return true;
}

int CPeltaApp::ExitInstance()
{
    instance_.reset();
    return 0;
}

QString CPeltaApp::HelpDocument(const SkinFile& skin)
{
    return platform::programFolder() + (skin.Path() == SkinFileForLanguage(0) ? QStringLiteral("Help/Help_Cs.pdf")
                                                                              : QStringLiteral("Help/Help.pdf"));
}

bool CPeltaApp::OnHelp(QWidget* parent, const SkinFile& skin, const std::function<bool(const QString&)>& open)
{
    const QString document = HelpDocument(skin);
    if (open(document))
        return true;
    // Without a viewer the key would seem dead: the user is told where to find the document instead.
    CWarnDlg warning(skin, parent);
    warning.SetMessageNumber(kWarnNoDocumentViewer);
    warning.SetDetail(QDir::toNativeSeparators(document));
    warning.exec();
    return false;
}

} // namespace zq
