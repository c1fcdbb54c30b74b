#include "ui/main/ButtonsPage.h"

#include "core/AssignmentRules.h"
#include "core/FunctionCatalogue.h"
#include "macro/ui/CSelMacroDlg.h"
#include "macro/ui/CSelPressureGunDlg.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/PageHost.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/SkinText.h"

#include <QCursor>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace zq {

void ButtonsPage::Layout(bool controlsCreated)
{
    // The rows lie on and beside the mouse picture, so they cut their background from the backdrop that shows it.
    const QImage& backdrop = host_.MouseBackdrop();
    for (int row = 0; row < kShownButtons; ++row) {
        Row& r = rows_[static_cast<std::size_t>(row)];
        const QString number = QString::number(row + 1);
        MakeButton(r.function, kSectionMouse, QStringLiteral("F") + number, backdrop, controlsCreated,
                   [this, row](bool menuJustClosed) { OnFunctionClicked(row, menuJustClosed); });
        // Badges and spots only light up with their row.
        MakeButton(r.badge, kSectionMouse, QStringLiteral("N") + number, backdrop, controlsCreated, [](bool) {});
        MakeButton(r.spot, kSectionMouse, QStringLiteral("M") + number, backdrop, controlsCreated, [](bool) {});
        // A drop-down reads from the left like a combo box; the chevron sits at the right end of its picture.
        r.function->SetAlignment(0);
        r.function->SetTextOffset(14, 0);
    }
    if (controlsCreated)
        RefreshButtonRows();
}

int ButtonsPage::Page() const
{
    return kPageButtons;
}

void ButtonsPage::SetShown(bool shown)
{
    if (shown)
        timers_.start(kTimerRowHover, kRowHoverIntervalMs);
    else
        timers_.stop(kTimerRowHover);
    for (const Row& r : rows_)
        for (CPngListBtn* control : {r.function, r.badge, r.spot})
            control->setVisible(shown);
}

void ButtonsPage::Paint(QPainter& painter)
{
    DrawSkinPicture(painter, Skin(), kSectionMousePic, QStringLiteral("Mouse"));
    painter.setFont(SkinFont(Skin().FontFace(), kHeadlineFontHeight));
    painter.setPen(QColor::fromRgba(kPageTextColour));
    DrawSkinText(painter, Skin(), kSectionMouseText, QStringLiteral("1"), TextFlag::WordBreak);
}

void ButtonsPage::OnFunctionClicked(int row, bool menuJustClosed)
{
    if (!menuJustClosed) {
        assigning_ = row;
        OpenFunctionMenu(row);
    }
}

void ButtonsPage::RefreshButtonRows()
{
    const ProfileRecord& profile = Profile();
    LiveConfiguration& live = host_.Live();
    for (int b = 0; b < kShownButtons; ++b) {
        const ButtonAssignment& entry = profile.ButtonAssigned[static_cast<std::size_t>(b)];
        QString caption;
        if (entry.functionCode == FunctionCode::Macro)
            caption = live.macros().NameOf(entry.libraryIndex);
        else if (entry.functionCode == FunctionCode::Recoil)
            caption = live.recoils().NameOf(entry.libraryIndex);
        else
            caption = Skin().Text(entry.functionCode);
        if (CPngListBtn* button = rows_[static_cast<std::size_t>(b)].function)
            button->SetCaption(caption, 0);
    }
}

void ButtonsPage::OpenFunctionMenu(int row)
{
    CPngListBtn* button = FunctionButton(row);
    CBtnMenu* menu = &BeginMenu([this](int code, int subCode) { OnFunctionPick(code, subCode); });
    menu->ApplyLook(kFunctionMenuLook);
    for (const FunctionInfo& function : ButtonFunctions()) {
        const int group = function.group;
        if (group == 0) {
            menu->AddItem(Skin().Text(function.code), function.code, 0, true);
            continue;
        }
        for (int position = 0; position < menu->ItemCount(); ++position)
            if (menu->Item(position).id == group)
                menu->AddChildItem(position, Skin().Text(function.code), function.code, 0, true);
    }
    OpenMenuAt(*menu, kFunctionMenuLook, QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
}

void ButtonsPage::OnFunctionPick(int code, int subCode)
{
    const int b = assigning_;
    const std::optional<std::uint8_t> stored = FunctionFromPick(code, subCode);
    if (b < 0 || b >= kShownButtons || !stored)
        return;
    const ProfileRecord& profile = Profile();
    const auto chosen = static_cast<std::uint8_t>(code);
    const AssignmentVerdict verdict = CheckAssignment(profile, b, chosen);
    if (verdict == AssignmentVerdict::LastPrimaryClick) {
        host_.ShowWarning(WarningFor(verdict));
        return;
    }
    if (chosen == FunctionCode::Macro || chosen == FunctionCode::Recoil) {
        if (verdict != AssignmentVerdict::Allowed)
            host_.ShowWarning(WarningFor(verdict));
        else
            ChooseLibraryEntry(b, chosen);
    } else {
        host_.Live().AssignFunction(b, *stored);
    }
}

bool ButtonsPage::ChooseLibraryEntry(int button, std::uint8_t code)
{
    LiveConfiguration& live = host_.Live();
    const bool macro = code == FunctionCode::Macro;
    std::unique_ptr<LibrarySelectionDialog> dialog;
    if (macro)
        dialog = std::make_unique<CSelMacroDlg>(live.macros(), Skin(), host_.Window());
    else
        dialog = std::make_unique<CSelPressureGunDlg>(live.recoils(), Skin(), host_.Window());
    // A button already playing an entry of the library starts on it; any other on the entry selected in the panel's
    // list, so one just made or imported is at hand.
    const bool playsLibrary = Profile().ButtonAssigned[static_cast<std::size_t>(button)].functionCode == code;
    const int selected = host_.SelectedLibraryEntry(macro);
    dialog->SetSelected(playsLibrary || selected < 0 ? live.SelectionPositionFor(button, code) : selected);
    if (dialog->exec() != kDialogOk)
        return false;
    // The live configuration finds the entry's section; an empty list gives no entry.
    if (macro)
        live.AssignMacroAt(button, dialog->Selected());
    else
        live.AssignRecoilAt(button, dialog->Selected());
    return true;
}

void ButtonsPage::OnTimer(int id)
{
    if (id != kTimerRowHover)
        return;
    // The rows follow the pointer only while the window is the one in front.
    if (host_.Window()->isActiveWindow())
        UpdateRowHighlight(QCursor::pos());
}

void ButtonsPage::UpdateRowHighlight(const QPoint& globalPos)
{
    // The pointer is on a row only where the row can be seen: an open menu lying over the rows hides them from it.
    const bool covered = MenuCovers(globalPos);
    for (const Row& r : rows_) {
        bool over = false;
        for (const CPngListBtn* control : {r.function, r.badge, r.spot}) {
            if (!covered && control && control->isVisible() &&
                QRect(control->mapToGlobal(QPoint(0, 0)), control->size()).contains(globalPos))
                over = true;
        }
        r.badge->SetHover(over);
        r.spot->SetHover(over);
    }
}

} // namespace zq
