#pragma once
// What the skinned dialogs share when they open: their background picture, named by a key of the skin file's
// MAINSCREEN section, and their place, centred over the window that opened them as a message box is.

#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

namespace zq {

class SkinFile;

// Loads skins\<MAINSCREEN screenKey of skin> into background; its size, empty when the picture is missing.
QSize LoadDialogBackground(const SkinFile& skin, const QString& screenKey, QImage& background);

// Gives dialog the size and centres it over its parent's window, or over the screen when it has none.
void PlaceOverParent(QWidget& dialog, const QSize& size);

} // namespace zq
