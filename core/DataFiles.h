#pragma once
// Paths of the three files the tool keeps for the user: settings, macro library and recoil library.
// Creating the folder is start-up's job.

#include <QString>

namespace zq {

struct DataFiles {
    QString settings; // GamingMouse
    QString macros;   // MacroSetting
    QString bullets;  // BulletSetting

    // The files inside folder (with or without a trailing '/'); all empty when folder is empty.
    static DataFiles InFolder(const QString& folder);
    // The files in the user's configuration folder.
    static DataFiles ForCurrentUser();
};

} // namespace zq
