#pragma once
// A plain window titled like the main window that brings the configuration up: it starts the companion when
// missing, moves into the program folder, loads (and on a first start writes) the settings file and owns
// the live ProfileSet. Editing and drawing the configuration belong to the main window that replaces it.

#include "core/DataFiles.h"
#include "core/ProfileSet.h"
#include "platform/Messages.h"

#include <QWidget>

class QLabel;

namespace zq {

class StartupWindow : public QWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    // files defaults to the current user's data files; companionProgram to hid in the program folder.
    explicit StartupWindow(DataFiles files = DataFiles::ForCurrentUser(), const QString& companionProgram = {});
    ~StartupWindow() override;

    const ProfileSet& profiles() const { return profiles_; }
    const DataFiles& files() const { return files_; }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Reload();

    DataFiles files_;
    ProfileSet profiles_;
    QLabel* summary_ = nullptr;
};

} // namespace zq
