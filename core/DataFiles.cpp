/*
 * Builds the settings, macro and recoil file paths inside one folder, adding a separating '/' only
 * when it is missing.
 */
#include "core/DataFiles.h"

#include "platform/UserFolders.h"

namespace zq {

DataFiles DataFiles::InFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // "cfg" and "cfg/" both give "cfg/GamingMouse".
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    return {base + QStringLiteral("GamingMouse"), base + QStringLiteral("MacroSetting"),
            base + QStringLiteral("BulletSetting")};
}

DataFiles DataFiles::ForCurrentUser()
{
    return InFolder(platform::configFolder());
}

} // namespace zq
