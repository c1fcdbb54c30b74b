#include "app/CPeltaApp.h"

#include "core/CompanionProtocol.h"
#include "platform/ProgramFolder.h"
#include "platform/ShellOpen.h"
#include "platform/UserFolders.h"
#include "ui/main/CPeltaDlg.h"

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
        window.SetHelpHandler(&CPeltaApp::OnHelp);
        window.exec();
    }
    return true;
}

int CPeltaApp::ExitInstance()
{
    instance_.reset();
    return 0;
}

void CPeltaApp::OnHelp()
{
    platform::openDocument(platform::programFolder() + QStringLiteral("Help/Help.pdf"));
}

} // namespace zq
