/*
 * Drives the profile list: Layout makes a picture button and a name label per slot plus the import
 * and export buttons, ShowEntries fills them from the live configuration's profile set, and clicks
 * reach OnCommand or OnDoubleClick by command id. A rename hides the current name label and shows
 * an edit made on first use in its place. Enter, Escape or a click on another control ends it, and
 * only then is the typed name handed to the live configuration. Switching, pictures, imports and
 * exports are all requests to LiveConfiguration, whose announcements come back through
 * OnProfileChanged or OnEverythingChanged.
 */
#include "ui/main/ProfileList.h"

#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "platform/gui/FileDialogs.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/PageHost.h"
#include "ui/skin/ImageLoading.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

namespace zq {

namespace {

constexpr int kNameIndent = 10;

const QString kPictureFilter = QStringLiteral("JPG File(*.jpg)");
const QString kPictureSuffix = QStringLiteral("jpg");
const QString kProfileFilter = QStringLiteral("Configure File(*.ini)");
const QString kProfileSuffix = QStringLiteral("ini");

// Enter commits and Escape cancels the rename; both keys stop there, so the window never sees them.
class RenameKeys : public QObject {
public:
    explicit RenameKeys(std::function<void(bool commit)> finish) : finish_(std::move(finish)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses are intercepted; every other event takes the default path.
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys return false so the edit still receives ordinary typing.
        if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        finish_(key != Qt::Key_Escape);
        return true;
    }

private:
    std::function<void(bool)> finish_;
};

} // namespace

void ProfileList::Layout(bool controlsCreated)
{
    const QImage& backdrop = host_.PageBackdrop();
    // The keys are MAIN keys matching the command ids as 1000 + key: 41 and 42 for import and
    // export, 12 + slot for pictures and 51 + slot for names, so slot 2 uses keys 14 and 53 and
    // commands 1014 and 1053.
    MakeEntryButton(import_, QStringLiteral("41"), kCmdImportProfile, backdrop, controlsCreated);
    MakeEntryButton(export_, QStringLiteral("42"), kCmdExportProfile, backdrop, controlsCreated);
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        MakeEntryButton(pictures_[i], QString::number(12 + slot), kCmdProfilePicture + slot, backdrop, controlsCreated);
        MakeEntryButton(names_[i], QString::number(51 + slot), kCmdProfileName + slot, backdrop, controlsCreated);
        // Alignment and indent are set on every pass, so a layout from a new skin keeps the names
        // indented.
        names_[i]->SetAlignment(0);
        names_[i]->SetTextOffset(kNameIndent, 0);
    }
    // The edit exists only after the first rename; once it does, it takes the new skin's font
    // face.
    if (renameEdit_)
        renameEdit_->SetTextFont(Skin().FontFace(), kBodyFontHeight);
    // When the controls already existed, the captions, tooltips, pictures and checks from the
    // profiles are put back after the skin's own were re-applied.
    if (controlsCreated)
        ShowEntries();
}

void ProfileList::MakeEntryButton(CPngListBtn*& button, const QString& key, int commandId, const QImage& backdrop,
                                  bool controlsCreated)
{
    MakeCommandButton(button, kSectionMain, key, commandId, backdrop, controlsCreated);
    // Only the profiles' entries take a double-click.
    if (button && IsEntry(commandId))
        BindDoubleClick(*button, [this, commandId](bool menuJustClosed) { OnDoubleClick(commandId, menuJustClosed); });
}

void ProfileList::Refresh()
{
    ShowEntries();
}

void ProfileList::OnProfileChanged(int slot, ProfileFieldGroup group)
{
    // Only name and picture changes touch the list; other field groups are ignored.
    if (group != ProfileFieldGroup::Name && group != ProfileFieldGroup::Picture)
        return;
    ShowEntries();
    // An out-of-range slot such as -1 still refreshes every entry but repaints nothing; a valid
    // name change also repaints the label's area.
    if (group == ProfileFieldGroup::Name && slot >= 0 && slot < kProfileSlots)
        host_.RepaintArea(names_[static_cast<std::size_t>(slot)]->geometry());
}

void ProfileList::ShowEntries()
{
    const ProfileSet& set = host_.Live().profiles();
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        // Slots at or past SlotsInUse are hidden: with 3 in use, slots from 3 upward show neither
        // picture nor name.
        const bool used = slot < set.SlotsInUse();
        pictures_[i]->setVisible(used);
        // The current slot's label stays hidden while the rename edit sits in its place.
        names_[i]->setVisible(used && !(renaming_ && slot == set.Current));
        if (!used)
            continue;
        const ProfileRecord& profile = set.profiles[i];
        const QString name = profile.Profil_Name.toQString();
        names_[i]->SetCaption(name, 0);
        names_[i]->SetTooltip(name, true);
        const QString own = profile.SYNCFilesPath.toQString();
        // A profile's own picture is used only when set and present on disk; otherwise the default
        // picture numbered from 1, so slot 0 gets Profile 1.jpg.
        const QString picture =
            !own.isEmpty() && QFileInfo::exists(own)
                ? own
                : platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\Profile %1.jpg").arg(slot + 1));
        // The picture is set again only when its path changed.
        if (picture != pictures_[i]->PicturePath())
            pictures_[i]->SetPicture(picture, true);
        // The check marks the current profile's picture.
        pictures_[i]->SetCheck(slot == set.Current);
    }
}

bool ProfileList::OnCommand(int id, bool menuJustClosed)
{
    if (id == kCmdImportProfile) {
        ImportProfile();
        return true;
    }
    if (id == kCmdExportProfile) {
        ExportProfile();
        return true;
    }
    if (id >= kCmdProfilePicture && id < kCmdProfilePicture + kProfileSlots) {
        // A click that just closed a menu switches nothing but still counts as handled.
        if (!menuJustClosed)
            SwitchTo(id - kCmdProfilePicture);
        return true;
    }
    // A single click on a name does nothing beyond what every command does.
    return id >= kCmdProfileName && id < kCmdProfileName + kProfileSlots;
}

bool ProfileList::OnDoubleClick(int id, bool menuJustClosed)
{
    // Only the current profile's entries react; a double-click on any other entry is swallowed,
    // since IsEntry still returns true for it.
    const int current = host_.Live().profiles().Current;
    if (id == kCmdProfilePicture + current) {
        const QString path = AskForPicture(host_.Window());
        // An empty path means the dialog was cancelled, and the profile keeps its picture.
        if (path.isEmpty())
            return true;
        // A file that does not decode would show as an empty tile: the picture the profile has stays.
        if (QImage probe; !LoadAlphaImage(path, probe)) {
            host_.ShowWarning(kWarnPictureUnreadable);
            return true;
        }
        host_.Live().SetProfilePicture(path);
        return true;
    }
    if (id == kCmdProfileName + current) {
        // As for a single click, a double-click that just closed a menu starts no rename.
        if (!menuJustClosed)
            StartRename();
        return true;
    }
    return IsEntry(id);
}

bool ProfileList::IsEntry(int id)
{
    return (id >= kCmdProfilePicture && id < kCmdProfilePicture + kProfileSlots) ||
           (id >= kCmdProfileName && id < kCmdProfileName + kProfileSlots);
}

QString ProfileList::AskForPicture(QWidget* parent)
{
    return platform::fileDialogs().getOpenFileName(parent, QString(), platform::picturesFolder(), kPictureFilter,
                                                   kPictureSuffix);
}

void ProfileList::SwitchTo(int slot)
{
    host_.Live().SelectProfile(slot);
}

CClrEdit& ProfileList::MakeRenameEdit()
{
    // Made on the first rename: an edit lays its text out as it is made, which would cost the window's start a font.
    if (!renameEdit_) {
        renameEdit_ = new CClrEdit(host_.Window());
        renameEdit_->setObjectName(QStringLiteral("renameEdit"));
        renameEdit_->setMaxLength(static_cast<int>(kNameCapacity) - 1);
        renameEdit_->hide();
        renameEdit_->SetTextFont(Skin().FontFace(), kBodyFontHeight);
        // The filter is owned here rather than by the edit and calls back into FinishRename on
        // Enter or Escape.
        renameKeys_ = std::make_unique<RenameKeys>([this](bool commit) { FinishRename(commit); });
        renameEdit_->installEventFilter(renameKeys_.get());
    }
    return *renameEdit_;
}

void ProfileList::StartRename()
{
    MakeRenameEdit();
    // The edit takes the current label's geometry while the label is hidden; ShowEntries shows the
    // label again after the rename.
    CPngListBtn* label = names_[static_cast<std::size_t>(host_.Live().profiles().Current)];
    label->hide();
    renameEdit_->setGeometry(label->geometry());
    renameEdit_->setText(Profile().Profil_Name.toQString());
    renameEdit_->show();
    renameEdit_->raise();
    // The whole old name is selected and focused, so typing replaces it.
    renameEdit_->selectAll();
    renameEdit_->setFocus();
    // Set last; while it is true, ShowEntries keeps the current label hidden.
    renaming_ = true;
}

void ProfileList::BeforeCommand(platform::WindowHandle from)
{
    // A click inside the rename edit keeps the rename going; any other control's click commits the
    // typed name first. Before the edit exists nothing happens.
    if (!renameEdit_ || from != renameEdit_->handle())
        FinishRename(true);
}

void ProfileList::FinishRename(bool commit)
{
    // A hidden edit means no rename is running, so a second call, such as a click after Enter,
    // does nothing.
    if (!renameEdit_ || !renameEdit_->isVisible())
        return;
    // The flag is cleared and the entries refilled before the name is committed, so the list is
    // out of rename mode when the live configuration handles the new name.
    renaming_ = false;
    // The keyboard goes back to the window: left to itself it would pass on to the next edit and select its text.
    if (host_.Window()->focusWidget() == renameEdit_)
        host_.Window()->setFocus(Qt::OtherFocusReason);
    renameEdit_->hide();
    host_.RenameEnded();
    ShowEntries();
    // Only a committed rename reaches the live configuration; a Duplicate result brings a warning.
    if (commit && host_.Live().RenameCurrent(renameEdit_->text()) == LiveConfiguration::RenameResult::Duplicate)
        host_.ShowWarning(kWarnDuplicateProfileName);
}

void ProfileList::ImportProfile()
{
    const QString file = platform::fileDialogs().getOpenFileName(host_.Window(), QString(), platform::desktopFolder(),
                                                                 kProfileFilter, kProfileSuffix);
    if (file.isEmpty())
        return;
    switch (host_.Live().ImportProfile(file)) {
    case LiveConfiguration::ProfileImportResult::Imported:
        break;
    case LiveConfiguration::ProfileImportResult::Unreadable:
        // The warning's detail line shows the unreadable file's path with native separators.
        host_.ShowWarning(kWarnExchangeUnreadable, QDir::toNativeSeparators(file));
        break;
    case LiveConfiguration::ProfileImportResult::NotSaved:
        host_.ShowWarning(kWarnSettingsNotSaved);
        // Memory is as it was; every part shows it as it stands.
        host_.Live().AnnounceEverything();
        break;
    }
}

void ProfileList::ExportProfile()
{
    const QString file = platform::fileDialogs().getSaveFileName(host_.Window(), QString(), platform::desktopFolder(),
                                                                 kProfileFilter, kProfileSuffix);
    // A cancelled dialog does nothing; a failed export only warns.
    if (!file.isEmpty() && !host_.Live().ExportProfile(file))
        host_.ShowWarning(kWarnExportNotSaved);
}

} // namespace zq
