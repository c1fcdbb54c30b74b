#pragma once
// The main window opened over the program folder the build made (skin files and drawn images), with private user
// folders, a manual clock and no companion unless a test starts one; helpers to click controls by name, answer
// warnings and pick from the open drop-down menu.

#include "tests/support/LiveConfigurationSeam.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFolders.h"
#include "ui/main/CPeltaDlg.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace zq::test {

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    // Creates, shows and activates the window, and lets it paint once.
    CPeltaDlg& Open();
    CPeltaDlg& window() { return *window_; }
    const CPeltaDlg& window() const { return *window_; }
    // The main window over the fixture's files, a shape it cannot make failing the test.
    std::unique_ptr<CPeltaDlg> MakeWindow() const;
    // The current profile as a test prepares it, past the named edits.
    ProfileRecord& current() { return LiveConfigurationSeam::Current(window_->live()); }
    ProfileSet& profiles() { return LiveConfigurationSeam::Profiles(window_->live()); }
    MacroLibrary& macros() { return LiveConfigurationSeam::Macros(window_->live()); }
    RecoilLibrary& recoils() { return LiveConfigurationSeam::Recoils(window_->live()); }

    // A control of the window by its object name ("SECTION/key"); fails the test when missing.
    template <class T = QWidget> T* Control(const QString& name)
    {
        T* control = window_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // A left click in the middle of the named control; the clock moves on, so clicks never count as one.
    void Click(const QString& name);
    // A click followed by a double-click on the named control, as a user's double-click arrives.
    void DoubleClick(const QString& name);
    void ClickAt(QWidget* widget, const QPoint& pos);
    // The pointer moving onto the point of the widget, as the display reports it, without a button.
    static void PointAt(QWidget* widget, const QPoint& pos);
    // Clicks the tab of a page.
    void ShowPage(int page);

    // Answers every warning shown from now on with answer (kLeaveOpen: not at all); warnings() lists their numbers,
    // warningDetails() the detail line each showed (empty for none).
    static constexpr int kLeaveOpen = -1;
    void AnswerWarnings(int answer) { warningAnswer_ = answer; }
    const std::vector<int>& warnings() const { return warnings_; }
    const std::vector<QString>& warningDetails() const { return warningDetails_; }

    // Picks the item at position of the open menu (a sub-list position too, for an item with children), and lets
    // the pick arrive.
    void PickFromMenu(int position, int subPosition = -1);
    // Runs trigger; the first modal dialog of type Dialog that then runs is handed to act while it runs, and closed as
    // cancel if act leaves it open. Whether one ran.
    template <class Dialog>
    bool WithModal(const std::function<void()>& trigger, const std::function<void(Dialog&)>& act)
    {
        bool ran = false;
        WatchModal(trigger, [&](QDialog& dialog) {
            auto* wanted = qobject_cast<Dialog*>(&dialog);
            if (!wanted)
                return false;
            ran = true;
            act(*wanted);
            return true;
        });
        return ran;
    }
    // Delivers posted messages and repaints.
    void Settle();
    // The window as drawn now.
    QImage Drawn();

    TestFolders folders_;
    platform::ManualClock clock_;
    std::unique_ptr<CPeltaDlg> window_;
    QString companion_; // the companion program; a missing one starts nothing

private:
    void WatchForWarnings();
    // Runs trigger while watching for modal dialogs; each is offered to take until it takes one.
    void WatchModal(const std::function<void()>& trigger, const std::function<bool(QDialog&)>& take);

    int warningAnswer_ = 1;
    std::vector<int> warnings_;
    std::vector<QString> warningDetails_;
    std::set<const QObject*> seen_;
};

} // namespace zq::test
