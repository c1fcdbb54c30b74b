#include "ui/main/ProfileList.h"

#include "platform/ProgramFolder.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/main/LiveConfiguration.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/PageHost.h"
#include "ui/skin/MainBackdrops.h"
#include "ui/skin/SkinFile.h"

#include <QFileInfo>
#include <QWidget>

namespace zq {

namespace {
constexpr int kNameIndent = 10;
}

void ProfileList::Layout(bool controlsCreated)
{
    const QImage& backdrop = PageBackdrop();
    MakeButton(import_, kSectionMain, QStringLiteral("41"), kCmdImportProfile, backdrop, controlsCreated);
    MakeButton(export_, kSectionMain, QStringLiteral("42"), kCmdExportProfile, backdrop, controlsCreated);
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        MakeButton(pictures_[i], kSectionMain, QString::number(12 + slot), kCmdProfilePicture + slot, backdrop,
                   controlsCreated);
        MakeButton(names_[i], kSectionMain, QString::number(51 + slot), kCmdProfileName + slot, backdrop,
                   controlsCreated);
        names_[i]->SetAlignment(0);
        names_[i]->SetTextOffset(kNameIndent, 0);
    }
    if (!renameEdit_) {
        renameEdit_ = new CClrEdit(host_.Window());
        renameEdit_->setObjectName(QStringLiteral("renameEdit"));
        renameEdit_->setMaxLength(static_cast<int>(kNameCapacity) - 1);
        renameEdit_->hide();
    }
    renameEdit_->SetTextFont(SkinFontFace(), kBodyFontHeight);
    if (controlsCreated)
        ShowEntries();
}

QString ProfileList::DefaultName(int slot)
{
    return QStringLiteral("%1 %2").arg(FuncString(kTextDefaultProfileName)).arg(slot + 1);
}

void ProfileList::Refresh()
{
    ProfileSet& set = host_.Live().profiles();
    for (int slot = 0; slot < set.SlotsInUse(); ++slot) {
        ProfileRecord& profile = set.profiles[static_cast<std::size_t>(slot)];
        if (profile.Profil_Name.isEmpty())
            profile.Profil_Name = DefaultName(slot);
    }
    ShowEntries();
}

void ProfileList::RefreshCurrentName()
{
    ProfileSet& set = host_.Live().profiles();
    ProfileRecord& profile = host_.Live().current();
    if (profile.Profil_Name.isEmpty())
        profile.Profil_Name = DefaultName(set.Current);
    ShowEntries();
}

void ProfileList::ShowEntries()
{
    const ProfileSet& set = host_.Live().profiles();
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        const bool used = slot < set.SlotsInUse();
        pictures_[i]->setVisible(used);
        names_[i]->setVisible(used && !(renaming_ && slot == set.Current));
        if (!used)
            continue;
        const ProfileRecord& profile = set.profiles[i];
        const QString name = profile.Profil_Name.toQString();
        names_[i]->SetCaption(name, 0);
        names_[i]->SetTooltip(name, true);
        const QString own = profile.SYNCFilesPath.toQString();
        const QString picture =
            !own.isEmpty() && QFileInfo::exists(own)
                ? own
                : platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\Profile %1.jpg").arg(slot + 1));
        if (picture != pictures_[i]->PicturePath())
            pictures_[i]->SetPicture(picture, true);
        pictures_[i]->SetCheck(slot == set.Current);
    }
}

bool ProfileList::OnCommand(int id, bool)
{
    // FIXME: switching, renaming, profile pictures, import and export come with the profile management.
    return id == kCmdImportProfile || id == kCmdExportProfile ||
           (id >= kCmdProfilePicture && id < kCmdProfilePicture + kProfileSlots) ||
           (id >= kCmdProfileName && id < kCmdProfileName + kProfileSlots);
}

void ProfileList::FinishRename(bool)
{
    if (!renameEdit_ || !renameEdit_->isVisible())
        return;
    // FIXME: committing the typed name (with its duplicate check) comes with the profile management.
    renameEdit_->hide();
    renaming_ = false;
    ShowEntries();
}

} // namespace zq
