#pragma once
// The main window's process-wide pictures that other windows and the control makers cut from: the page backdrop (the
// composed background without page content), the mouse backdrop (the same with the mouse picture) and the path of
// the main picture. Composing them is left to the main window; this only keeps them.

#include <QImage>
#include <QRect>
#include <QString>

namespace zq {

// The backdrop the controls of every page cut their private background from.
QImage& PageBackdrop();
// The page backdrop with the mouse picture on it, for the controls of the button assignment page.
QImage& MouseBackdrop();

// Makes target the rect of backdrop. While cuts are held, the cut is only noted: a window composing its backdrops on
// another thread lays its controls out meanwhile and releases the held cuts once the backdrops are done. target and
// backdrop must outlive the hold. Only for the thread that lays windows out.
void CutFromBackdrop(QImage& target, const QImage& backdrop, const QRect& rect);
void HoldBackdropCuts();
void ReleaseBackdropCuts();

// The large picture shown in the right part of the main window.
QString MainPicturePath();
void SetMainPicturePath(const QString& path);

} // namespace zq
