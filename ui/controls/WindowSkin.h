#pragma once
// The skinned-window sequence: a frameless window takes its size from its background picture and its shape from a
// mask, and a shape that cannot be made is reported with the message box "error". It lives here rather than in the
// skin layer because it handles widgets; which keys a window uses and where it is finally placed is the window's own.

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace zq {

// Loads program folder + "skins\" + MAINSCREEN/backgroundKey into background, moves the window to (0, 0) at the
// picture's size, and shapes it from MAINMASK/maskKey. False when the shape failed (after the "error" box).
bool ApplyWindowSkin(QWidget& window, QImage& background, const QString& backgroundKey, const QString& maskKey);

// Gives the window the region of the mask. An empty mask or region leaves the window rectangular and shows "error";
// returns whether a shape was applied. (Qt takes an empty region as "no shape", so an all-white mask is refused.)
bool ShapeWindow(QWidget& window, const QImage& mask);

// Shows the modal message box "error" with an OK button over parent.
void ShowErrorBox(QWidget* parent);

// Replaces the message box, so tests can count the reports without a modal box; an empty function restores it.
void SetErrorBoxForTesting(std::function<void(QWidget* parent)> handler);

} // namespace zq
