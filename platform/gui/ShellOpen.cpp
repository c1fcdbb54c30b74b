#include "platform/gui/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace zq::platform {

bool openDocument(const QString& path)
{
    // A missing file is reported here; the desktop's handler would only show its own error window much later.
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace zq::platform
