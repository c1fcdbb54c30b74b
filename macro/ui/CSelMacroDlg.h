#pragma once
// The macro selection dialog: lists the macro library's names and draws the label that asks for a macro; it answers to
// its title "Quarvel ZQ4105_SelMacro". Storing the chosen macro in a button is the caller's.

#include "macro/ui/LibrarySelectionDialog.h"

namespace zq {

class MacroLibrary;

inline const QString kSelMacroTitle = QStringLiteral("Quarvel ZQ4105_SelMacro");

class CSelMacroDlg : public LibrarySelectionDialog {
    Q_OBJECT

public:
    // library must outlive the dialog.
    CSelMacroDlg(const MacroLibrary& library, const SkinFile& skin, QWidget* parent = nullptr);
};

} // namespace zq
