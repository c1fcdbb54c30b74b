#include "macro/ui/CSelPressureGunDlg.h"

#include "recoil/RecoilLibrary.h"

namespace zq {

CSelPressureGunDlg::CSelPressureGunDlg(const RecoilLibrary& library, QWidget* parent)
    : LibrarySelectionDialog(library, parent, QStringLiteral("SelPressureGunDlg"), QStringLiteral("13"),
                             kSelRecoilTitle)
{
}

} // namespace zq
