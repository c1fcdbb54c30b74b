#pragma once
// The profile list on the left of the main window: one picture button and one name label per profile, the import and
// export buttons and the in-place rename edit; it switches, renames, imports and exports profiles and gives them
// pictures. Rebuilding the pages after a switch or an import is left to the window.

#include "ui/main/MainWindowPart.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QWidget;

namespace zq {

class CClrEdit;

class ProfileList : public MainWindowPart {
public:
    explicit ProfileList(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    // Shows names and pictures; the live configuration gave the profiles without a name their default names.
    void Refresh() override;
    void OnLanguageChanged() override { ShowEntries(); }
    void OnProfileChanged(int slot, ProfileFieldGroup group) override;

    // Ends a rename in progress, keeping the typed name when commit is set; nothing while none is in progress.
    void FinishRename(bool commit);
    // Any command but one from the rename edit itself ends a rename, keeping the typed name.
    void BeforeCommand(platform::WindowHandle from) override;
    bool RenameInProgress() const { return renaming_; }

    CPngListBtn* PictureButton(int slot) const { return pictures_[static_cast<std::size_t>(slot)]; }
    CPngListBtn* NameLabel(int slot) const { return names_[static_cast<std::size_t>(slot)]; }
    // The edit of the rename under way; none before the first rename.
    CClrEdit* RenameEdit() const { return renameEdit_; }

    // The picture file dialog: a JPG file from the pictures folder; empty when cancelled.
    static QString AskForPicture(QWidget* parent);

private:
    bool OnCommand(int id, bool menuJustClosed) override;
    // A double-click on a profile's picture or name label: the current profile's picture asks for a new picture, its
    // name label starts a rename.
    bool OnDoubleClick(int id, bool menuJustClosed);
    // Whether id is a profile's picture button or name label.
    static bool IsEntry(int id);
    // MakeCommandButton in the main section; a profile's entry takes a double-click too.
    void MakeEntryButton(CPngListBtn*& button, const QString& key, int commandId, const QImage& backdrop,
                         bool controlsCreated);
    void ShowEntries();
    void SwitchTo(int slot);
    CClrEdit& MakeRenameEdit();
    void StartRename();
    void ImportProfile();
    void ExportProfile();

    std::array<CPngListBtn*, kProfileSlots> pictures_{};
    std::array<CPngListBtn*, kProfileSlots> names_{};
    CPngListBtn* import_ = nullptr;
    CPngListBtn* export_ = nullptr;
    CClrEdit* renameEdit_ = nullptr;
    std::unique_ptr<QObject> renameKeys_; // Enter and Escape in the rename edit
    bool renaming_ = false;
};

} // namespace zq
