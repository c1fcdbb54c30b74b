#pragma once
// The skinned-window sequence: a frameless window takes its size from its background picture and its shape from a
// mask, and a shape that cannot be made is reported with the message box "error". It lives here rather than in the
// skin layer because it handles widgets; which keys a window uses and where it is finally placed is the window's own.

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace zq {

class SkinFile;

// Reports a window shape that cannot be made, over the window it was made for. Whoever makes the window hands it one;
// ShowErrorBox is the program's, a test hands in one that counts.
using ErrorBox = std::function<void(QWidget* parent)>;

// Loads program folder + "skins\" + MAINSCREEN/backgroundKey of skin into background, moves the window to (0, 0) at
// the picture's size, and shapes it from MAINMASK/maskKey. False when the shape failed (after errorBox).
bool ApplyWindowSkin(QWidget& window, const SkinFile& skin, QImage& background, const QString& backgroundKey,
                     const QString& maskKey, const ErrorBox& errorBox);

// Gives the window the region of the mask. An empty mask or region leaves the window rectangular and reports to
// errorBox; returns whether a shape was applied. (Qt takes an empty region as "no shape", so an all-white mask is
// refused.)
bool ShapeWindow(QWidget& window, const QImage& mask, const ErrorBox& errorBox);

// Shows the modal message box "error" with an OK button over parent.
void ShowErrorBox(QWidget* parent);

} // namespace zq
