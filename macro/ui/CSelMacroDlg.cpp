/*
 * Builds the macro selection dialog on the shared selection dialog, with label key "11" and the
 * macro title.
 */
#include "macro/ui/CSelMacroDlg.h"

#include "macro/MacroLibrary.h"

namespace zq {

CSelMacroDlg::CSelMacroDlg(const MacroLibrary& library, const SkinFile& skin, QWidget* parent)
    : LibrarySelectionDialog(library, skin, parent, QStringLiteral("SelMacroDlg"), QStringLiteral("11"), kSelMacroTitle)
{
}

} // namespace zq
