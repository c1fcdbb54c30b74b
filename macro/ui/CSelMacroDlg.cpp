#include "macro/ui/CSelMacroDlg.h"

#include "macro/MacroLibrary.h"

namespace zq {

CSelMacroDlg::CSelMacroDlg(const MacroLibrary& library, QWidget* parent)
    : LibrarySelectionDialog(library, parent, QStringLiteral("SelMacroDlg"), QStringLiteral("11"), kSelMacroTitle)
{
}

} // namespace zq
