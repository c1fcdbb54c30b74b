#pragma once
// A plain window titled like the main window that brings the configuration up: it starts the companion when
// missing, moves into the program folder, loads (and on a first start writes) the user's files into the live
// configuration and answers the messages of other processes. Editing and drawing belong to the skinned main
// window that replaces it.

#include "core/DataFiles.h"
#include "platform/Messages.h"
#include "ui/main/LiveConfiguration.h"
#include "ui/main/MainWindowMessages.h"

#include <QWidget>

class QLabel;

namespace zq {

class StartupWindow : public QWidget, public platform::MessageTarget, private MainWindowHooks {
    Q_OBJECT

public:
    // files defaults to the current user's data files; companionProgram to hid in the program folder.
    explicit StartupWindow(DataFiles files = DataFiles::ForCurrentUser(), const QString& companionProgram = {});
    ~StartupWindow() override;

    LiveConfiguration& live() { return live_; }
    const ProfileSet& profiles() const { return live_.profiles(); }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FullRefresh() override;
    void ShowDpiStage(int stage) override;
    void ResetDpiArea() override;
    void CloseMainWindow(int result) override;

    LiveConfiguration live_;
    QLabel* summary_ = nullptr;
};

} // namespace zq
