#pragma once
// The recoil selection dialog: lists the recoil library's names and draws the label that asks for a recoil profile; it
// answers to its title "Quarvel ZQ4105_SelRecoil". Storing the chosen profile in a button is the caller's.

#include "macro/ui/LibrarySelectionDialog.h"

namespace zq {

class RecoilLibrary;

inline const QString kSelRecoilTitle = QStringLiteral("Quarvel ZQ4105_SelRecoil");

class CSelPressureGunDlg : public LibrarySelectionDialog {
    Q_OBJECT

public:
    // library must outlive the dialog.
    CSelPressureGunDlg(const RecoilLibrary& library, const SkinFile& skin, QWidget* parent = nullptr);
};

} // namespace zq
