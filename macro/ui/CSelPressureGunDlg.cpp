/*
 * Builds the recoil selection dialog on the shared selection dialog, passing label key "13" and
 * the recoil title.
 */
#include "macro/ui/CSelPressureGunDlg.h"

#include "recoil/RecoilLibrary.h"

namespace zq {

CSelPressureGunDlg::CSelPressureGunDlg(const RecoilLibrary& library, const SkinFile& skin, QWidget* parent)
    : LibrarySelectionDialog(library, skin, parent, QStringLiteral("SelPressureGunDlg"), QStringLiteral("13"),
                             kSelRecoilTitle)
{
}

} // namespace zq
