#pragma once
// The profile list on the left of the main window: one picture button and one name label per profile, the import and
// export buttons and the in-place rename edit, filled from the profile set. Switching, renaming, pictures, import and
// export themselves are left to the profile management.

#include "ui/main/MainWindowPart.h"

#include <array>

namespace zq {

class CClrEdit;

class ProfileList : public MainWindowPart {
public:
    explicit ProfileList(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    // Gives every profile without a name the default name (stored, so the next apply writes it), then shows names
    // and pictures.
    void Refresh() override;
    // The same after a language change: only the current profile gets a default name.
    void RefreshCurrentName();
    bool OnCommand(int id, bool menuJustClosed) override;

    // Ends a rename in progress, keeping the typed name when commit is set; nothing while none is in progress.
    void FinishRename(bool commit);
    bool RenameInProgress() const { return renaming_; }

    CPngListBtn* PictureButton(int slot) const { return pictures_[static_cast<std::size_t>(slot)]; }
    CPngListBtn* NameLabel(int slot) const { return names_[static_cast<std::size_t>(slot)]; }
    CClrEdit* RenameEdit() const { return renameEdit_; }

private:
    void ShowEntries();
    static QString DefaultName(int slot);

    std::array<CPngListBtn*, kProfileSlots> pictures_{};
    std::array<CPngListBtn*, kProfileSlots> names_{};
    CPngListBtn* import_ = nullptr;
    CPngListBtn* export_ = nullptr;
    CClrEdit* renameEdit_ = nullptr;
    bool renaming_ = false;
};

} // namespace zq
