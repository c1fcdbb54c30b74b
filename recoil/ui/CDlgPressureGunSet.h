#pragma once
// The recoil editor ("Quarvel ZQ4105_Macro", the title it shares with the macro editor): one recoil profile of the
// library with its name and one to eight bullet columns, each a delay, a horizontal and a vertical step in a number
// field with a minus and a plus button, the bullet count chosen from a drop-down menu; a save writes the profile into
// its section of the library file. The texts and their rules are BulletFields'; the caller reloads its library after
// a save.

#include "recoil/BulletFields.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/dialogs/SkinnedDialog.h"

#include <QImage>
#include <QRect>

#include <array>
#include <functional>

namespace zq {

class CClrEdit;
class CPngListBtn;
class LiveConfiguration;

class CDlgPressureGunSet : public SkinnedDialog {
    Q_OBJECT

public:
    // The control keys of the editor's skin section.
    enum Key {
        kClose = 2,
        kSave = 3,
        kCount = 4,
        kVerticalPlus = 5,
        kVerticalMinus = 6,
        kHorizontalMinus = 7,
        kHorizontalPlus = 8,
        kDelayPlus = 9,
        kDelayMinus = 10,
        kName = 11,
        kDelayField = 12,
        kVerticalField = 13,
        kHorizontalField = 14,
    };
    static constexpr int kFirstStepKey = kVerticalPlus;
    static constexpr int kStepKeys = 6;
    static constexpr int kColumns = BulletFields::kColumns;
    // The columns share this many pixels: column k stands k * (kColumnSpan / count) right of its skin place.
    static constexpr int kColumnSpan = 390;
    // Redrawn when the count changes: where the column pictures are.
    static constexpr QRect kColumnArea{QPoint(600, 379), QPoint(1039, 463)};

    // live answers the profile and a new profile's section and name, and receives the save; it must outlive the
    // editor. skin is the file the editor is made from.
    CDlgPressureGunSet(LiveConfiguration& live, const SkinFile& skin, QWidget* parent);
    ~CDlgPressureGunSet() override;

    // -1 for a new profile, else the list position of the profile to edit; before the editor runs.
    void Prepare(int position);
    // The presets keep their names: the caller clears this for them before the editor runs.
    void SetNameEditable(bool editable);
    // The main window's picture, drawn darkened behind the editor as the main window shows it.
    void SetMainPicture(const QImage& picture);
    // A save succeeded.
    bool Saved() const { return saved_; }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    // What the window shows and holds, for its owner's tests.
    CPngListBtn* Button(int key) const;
    // Step button key (kVerticalPlus .. kDelayMinus) of column 0 .. kColumns - 1.
    CPngListBtn* StepButton(int key, int column) const;
    CClrEdit* NameField() const { return name_; }
    CClrEdit* ValueEdit(BulletFields::Field field, int column) const;
    const BulletFields& Fields() const { return fields_; }
    int Section() const { return section_; }
    bool IsNew() const { return isNew_; }
    // The count menu while it is open, or nullptr.
    CBtnMenu* CountMenu() const { return countMenu_.Menu(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFirstShow() override;
    void ComposeBackdrop();
    void CreateControls();
    CClrEdit* MakeValueField(int key, int column, BulletFields::Field field);
    void LoadProfile();
    void LayOutColumns();
    void ShowCount();
    void ShowTexts(int column);

    // Binds the click of one of the editor's buttons to what it does.
    void BindClick(CPngListBtn& button, std::function<void()> onClick);
    void OpenCountMenu();
    void OnCountPick(int itemId);
    void OnStep(int key, int column);
    void Save();

    LiveConfiguration& live_;
    QImage mainPicture_;
    // The window's picture below the bullet columns, also what the controls cut their backgrounds from.
    QImage backdrop_;

    CPngListBtn* close_ = nullptr;
    CPngListBtn* save_ = nullptr;
    CPngListBtn* count_ = nullptr;
    std::array<std::array<CPngListBtn*, kColumns>, kStepKeys> steps_{};
    CClrEdit* name_ = nullptr;
    std::array<std::array<CClrEdit*, kColumns>, 3> valueFields_{};
    // The skin places of the step buttons and of the delay, horizontal and vertical fields, for the column layout.
    std::array<QRect, kStepKeys> stepPlaces_{};
    std::array<QRect, 3> fieldPlaces_{};
    MenuHolder countMenu_;

    BulletFields fields_;
    int position_ = -1;
    int section_ = -1;
    bool isNew_ = true;
    bool saved_ = false;
    bool nameEditable_ = true;
    // Carried as read and written back.
    int repeatType_ = 0;
};

} // namespace zq
