#include "ui/controls/WindowSkin.h"

#include "platform/gui/WindowShaping.h"
#include "session/SkinFile.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MaskRegion.h"

#include <QMessageBox>
#include <QWidget>

namespace zq {

namespace {

std::function<void(QWidget*)>& ErrorBoxHandler()
{
    static std::function<void(QWidget*)> handler;
    return handler;
}

} // namespace

void ShowErrorBox(QWidget* parent)
{
    if (const auto& handler = ErrorBoxHandler()) {
        handler(parent);
        return;
    }
    QMessageBox::critical(parent, QString(), QStringLiteral("error"), QMessageBox::Ok);
}

void SetErrorBoxForTesting(std::function<void(QWidget* parent)> handler)
{
    ErrorBoxHandler() = std::move(handler);
}

bool ShapeWindow(QWidget& window, const QImage& mask)
{
    const std::optional<QRegion> region = MaskToRegion(mask);
    if (!region || region->isEmpty()) {
        window.clearMask();
        ShowErrorBox(&window);
        return false;
    }
    if (window.isWindow())
        platform::shapeTopLevel(window, *region);
    else
        window.setMask(*region);
    window.update();
    return true;
}

bool ApplyWindowSkin(QWidget& window, QImage& background, const QString& backgroundKey, const QString& maskKey)
{
    QSize size;
    LoadPicture(SkinImagePath(SkinValue(QStringLiteral("MAINSCREEN"), backgroundKey)), background, &size);
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    window.setGeometry(0, 0, size.width(), size.height());

    QImage mask;
    LoadPicture(SkinImagePath(SkinValue(QStringLiteral("MAINMASK"), maskKey)), mask);
    return ShapeWindow(window, mask);
}

} // namespace zq
