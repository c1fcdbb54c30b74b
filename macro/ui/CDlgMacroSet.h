#pragma once
// The macro editor ("Quarvel ZQ4105_Macro"): records key and mouse-button actions through the input-capture library
// with real, fixed or no delays between them, lists them one row per event, edits them group by group (replace the
// key, delete, move up and down, change a delay in place), sets the repeat type and count and the name, and saves the
// macro into its section of the library file. The caller reloads its library after a save.

#include "macro/MacroGroups.h"
#include "macro/MacroRecorder.h"
#include "macro/ui/CRename.h"
#include "platform/WindowTimers.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/dialogs/SkinnedDialog.h"

#include <QPointer>

#include <array>
#include <memory>

namespace zq {

class CClrEdit;
class CListBoxMacro;
class CPngListBtn;
class LiveConfiguration;
namespace platform {
class HookLibrary;
}

class CDlgMacroSet : public SkinnedDialog {
    Q_OBJECT

public:
    // The control keys of the editor's skin section.
    enum Key {
        kSave = 1,
        kClose = 2,
        kRecord = 3,
        kModify = 4,
        kDelete = 5,
        kUp = 6,
        kDown = 7,
        kRealDelays = 8, // .. 10: the three delay modes
        kOnce = 11,      // .. 14: the four repeat types
        kName = 15,
        kFixedDelay = 16,
        kRepeatCount = 17,
        kEventList = 18,
    };
    static constexpr int kBlinkTimer = 50010;
    static constexpr int kBlinkIntervalMs = 500;
    static constexpr int kMaxRepeatCount = 15;

    // live answers the macro and a new macro's section and name, and receives the save; hookPath is the input-capture
    // library to load (KBHook.so beside the program when empty).
    CDlgMacroSet(LiveConfiguration& live, QWidget* parent, const QString& hookPath = QString());
    ~CDlgMacroSet() override;

    // -1 for a new macro, else the list position of the macro to edit; before the editor runs.
    void Prepare(int position);
    // A save succeeded.
    bool Saved() const { return saved_; }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    // What the window shows and holds, for its owner's tests.
    CPngListBtn* Button(int key) const;
    CClrEdit* NameField() const { return name_; }
    CClrEdit* FixedDelayField() const { return fixedDelay_; }
    CClrEdit* RepeatCountField() const { return repeatCount_; }
    CListBoxMacro* List() const { return list_; }
    CRename* DelayEditor() const { return rename_; }
    const MacroGroups& Events() const { return events_; }
    bool Recording() const { return recording_; }
    int Section() const { return section_; }
    int RepeatType() const { return repeatType_; }
    MacroRecorder::DelayMode DelayMode() const { return delayMode_; }
    // Why recording captures nothing, or empty when the input capture is complete.
    QString CaptureProblem() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFirstShow() override;
    void CreateControls();
    CClrEdit* MakeField(int key, bool digitsOnly, const QString& text);
    void LoadMacro();
    void Refresh();
    void ShowRows();

    void OnCommand(int key);
    qint64 OnHookReport(qint64 wParam, qint64 lParam);
    void OnTimer(int id);

    void ToggleRecording();
    void StopRecordingAndBlinking();
    void SetRecording(bool on);
    void UpdateEnabled();
    void SetDelayMode(int mode);
    void SetRepeatType(int type);
    void OnModify();
    void OnDelete();
    void OnMove(bool up);
    void OpenDelayEditor(int row);
    void OnDelayCommitted();
    void CloseDelayEditor();
    void Save();
    void Warn(int number);

    LiveConfiguration& live_;
    QString hookPath_;
    std::unique_ptr<platform::HookLibrary> hook_;
    platform::WindowTimers timers_;

    std::array<CPngListBtn*, 14> buttons_{};
    CClrEdit* name_ = nullptr;
    CClrEdit* fixedDelay_ = nullptr;
    CClrEdit* repeatCount_ = nullptr;
    CListBoxMacro* list_ = nullptr;
    QPointer<CRename> rename_;
    int delayRow_ = -1; // the delay row the in-place editor was opened on

    QString delayPrefix_;
    QString delaySuffix_;
    QString idleCaption_;
    QString recordingCaption_;

    MacroGroups events_;
    MacroRecorder recorder_;
    MacroRecorder::DelayMode delayMode_ = MacroRecorder::DelayMode::Recorded;
    int position_ = -1;
    int section_ = -1;
    bool isNew_ = true;
    bool saved_ = false;
    bool recording_ = false;
    bool modifyMode_ = false;
    int blinkPhase_ = 0;
    QString macroName_;
    int repeatTimes_ = 0;
    int repeatType_ = 0;
};

} // namespace zq
