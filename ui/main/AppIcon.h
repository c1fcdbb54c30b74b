#pragma once
// The tool's window icon, drawn by code in the dark look with the accent colour, in the sizes a desktop asks for.
// Where it is shown is left to the windows.

#include <QIcon>

namespace zq {

QIcon AppIcon();

} // namespace zq
