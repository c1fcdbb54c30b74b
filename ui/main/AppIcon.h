#pragma once
// The tool's icon, drawn by code in the dark look with the accent colour: the window's icon in the sizes a desktop
// asks for, and one picture at any size for the icon theme the build installs. Where it is shown is left to others.

#include <QIcon>
#include <QImage>

namespace zq {

QIcon AppIcon();

// The icon drawn at size x size pixels; it needs no application object.
QImage AppIconImage(int size);

} // namespace zq
