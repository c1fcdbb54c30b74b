#pragma once
// The button assignment page: one row per shown button (its function drop-down button, a number badge and the
// button's spot on the mouse picture), the function menu with its three groups and the assignment rules with their
// warnings; a macro or recoil entry is chosen in the selection dialog it runs. The library lists are left to another
// part.

#include "session/PageRules.h"
#include "ui/main/MainWindowPart.h"

#include <QPoint>

#include <array>
#include <cstdint>

namespace zq {

class ButtonsPage : public MainWindowPart {
public:
    explicit ButtonsPage(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    void Refresh() override { RefreshButtonRows(); }
    int Page() const override;
    void OnButtonFunctionsChanged() override { RefreshButtonRows(); }
    // A button's caption is its entry's name.
    void OnLibraryChanged(Library) override { RefreshButtonRows(); }
    // The rows follow the pointer while the page is shown.
    void SetShown(bool shown) override;
    void Paint(QPainter& painter) override;

    // Captions of the rows: the macro or recoil entry's name, or the function's text.
    void RefreshButtonRows();
    // A pick of the function menu for the button being assigned: code in the high word of the pick, the group's
    // sub-item in the low word.
    void OnFunctionPick(int code, int subCode);
    // Lights the badge and the spot of the row whose controls are under the pointer, and puts out the others; a point
    // on an open menu is over no row.
    void UpdateRowHighlight(const QPoint& globalPos);

    // The button whose function menu was opened last, -1 before the first.
    int ButtonBeingAssigned() const { return assigning_; }
    CPngListBtn* FunctionButton(int row) const { return rows_[static_cast<std::size_t>(row)].function; }
    CPngListBtn* Badge(int row) const { return rows_[static_cast<std::size_t>(row)].badge; }
    CPngListBtn* Spot(int row) const { return rows_[static_cast<std::size_t>(row)].spot; }

private:
    struct Row {
        CPngListBtn* function = nullptr;
        CPngListBtn* badge = nullptr;
        CPngListBtn* spot = nullptr;
    };

    // A click on a row's function button opens its menu, unless the same click closed one.
    void OnFunctionClicked(int row, bool menuJustClosed);
    void OpenFunctionMenu(int row);
    void OnTimer(int id) override;
    // Lets the user pick the macro or recoil entry for a button in the selection dialog; true when one was chosen.
    bool ChooseLibraryEntry(int button, std::uint8_t code);

    std::array<Row, kShownButtons> rows_;
    int assigning_ = -1;
};

} // namespace zq
