#pragma once
// The library panel beside the pages: the macro and recoil tabs, the two lists at one place (one visible) and the
// library command buttons. The library commands and the lists' own rows are left to the macro and recoil parts.

#include "ui/main/MainWindowPart.h"

#include <QStringList>

#include <array>

namespace zq {

class CListBoxEx;

class LibraryPanel : public MainWindowPart {
public:
    explicit LibraryPanel(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    // Refills both lists from their libraries.
    void Refresh() override;
    void OnButtonFunctionsChanged() override { Refresh(); }
    bool OnCommand(int id, bool menuJustClosed) override;

    bool MacroTabSelected() const { return macroTab_; }
    CListBoxEx* MacroList() const { return macroList_; }
    CListBoxEx* RecoilList() const { return recoilList_; }

private:
    void SelectTab(bool macros);
    static void Fill(CListBoxEx* list, const QStringList& names, bool tabSelected);

    CPngListBtn* macroTabButton_ = nullptr;
    CPngListBtn* recoilTabButton_ = nullptr;
    std::array<CPngListBtn*, 5> commands_{};
    CListBoxEx* macroList_ = nullptr;
    CListBoxEx* recoilList_ = nullptr;
    bool macroTab_ = true;
};

} // namespace zq
