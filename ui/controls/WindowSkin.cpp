/*
 * Loads a skinned window's background and mask, then turns the mask into the window's shape.
 * Top-level windows are shaped through the platform call, and child widgets through Qt's setMask.
 */
#include "ui/controls/WindowSkin.h"

#include "platform/gui/WindowShaping.h"
#include "session/SkinFile.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MaskRegion.h"

#include <QMessageBox>
#include <QWidget>

namespace zq {

void ShowErrorBox(QWidget* parent)
{
    QMessageBox::critical(parent, QString(), QStringLiteral("error"), QMessageBox::Ok);
}

bool ShapeWindow(QWidget& window, const QImage& mask, const ErrorBox& errorBox)
{
    const std::optional<QRegion> region = MaskToRegion(mask);
    if (!region || region->isEmpty()) {
        // The old mask is cleared before reporting, so the window falls back to a plain rectangle
        // instead of keeping a previous shape.
        window.clearMask();
        errorBox(&window);
        return false;
    }
    if (window.isWindow())
        platform::shapeTopLevel(window, *region);
    else
        window.setMask(*region);
    window.update();
    return true;
}

bool ApplyWindowSkin(QWidget& window, const SkinFile& skin, QImage& background, const QString& backgroundKey,
                     const QString& maskKey, const ErrorBox& errorBox)
{
    QSize size;
    LoadPicture(SkinImagePath(skin.Value(QStringLiteral("MAINSCREEN"), backgroundKey)), background, &size);
    // The window is made frameless before it is sized, so the picture's size is the whole window.
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    window.setGeometry(0, 0, size.width(), size.height());

    QImage mask;
    // The mask picture lives only for this call; only the region made from it stays on the window.
    LoadPicture(SkinImagePath(skin.Value(QStringLiteral("MAINMASK"), maskKey)), mask);
    return ShapeWindow(window, mask, errorBox);
}

} // namespace zq
