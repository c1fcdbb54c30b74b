#pragma once
// The pictures of the user guide: the tool's own main window, menus and dialogs, made offscreen over the build's
// program folder in one language and grabbed, with a small sample configuration (named profiles, macros and a recoil
// profile given to buttons) in the configuration folder of the environment, which the caller points at a private
// folder. No companion is started. Placing the pictures on pages is left to HelpBook.

#include <QImage>
#include <QString>
#include <QStringList>

#include <map>

namespace zq::help {

// The names the sample configuration gives its profiles, macros and recoil profile; missing ones keep the tool's
// default names.
struct SampleNames {
    QStringList profiles;
    QStringList macros;
    QString recoil;
};

class HelpScreens {
public:
    // lanId: the language setting whose skin the windows show (1 English, 0 Czech).
    HelpScreens(int lanId, SampleNames names);

    // Every picture by its name ("main-window", "function-menu", ...); empty when the windows could not be made.
    std::map<QString, QImage> Take();

private:
    int lanId_;
    SampleNames names_;
};

} // namespace zq::help
