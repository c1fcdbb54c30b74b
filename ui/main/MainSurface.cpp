#include "ui/main/MainSurface.h"

#include "platform/ProgramFolder.h"
#include "ui/main/MainWindowIds.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MainBackdrops.h"
#include "ui/skin/SkinFile.h"
#include "ui/skin/SkinPicture.h"

#include <QFileInfo>
#include <QPainter>

namespace zq {

QSize MainSurface::LoadSkinBackground()
{
    QSize size;
    LoadPicture(SkinImagePath(SkinValue(QStringLiteral("MAINSCREEN"), QStringLiteral("Main"))), skinBackground_, &size);
    return size;
}

QString MainSurface::SetMainPicture(const QString& path)
{
    QString kept = path;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        kept = platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\BGDef.jpg"));
    SetMainPicturePath(kept);
    LoadPicture(kept, mainPicture_);
    PageBackdrop() = mainPicture_;
    return kept;
}

void MainSurface::DrawPictureLayers(QPainter& painter) const
{
    painter.save();
    // Scaled once per change of the picture, so the better filter costs nothing while painting.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!mainPicture_.isNull())
        painter.drawImage(kMainPictureRect, mainPicture_);
    painter.restore();
    DrawSkinPicture(painter, kSectionMainPic, QStringLiteral("FRRAME"));
    DrawSkinPicture(painter, kSectionMainPic, QStringLiteral("FRRAME2"));
    painter.fillRect(kMainPictureRect, QColor::fromRgba(kDarkening));
}

void MainSurface::Rebuild(const QSize& size)
{
    base_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    base_.fill(Qt::black);
    {
        QPainter painter(&base_);
        painter.drawImage(0, 0, skinBackground_);
        DrawPictureLayers(painter);
    }

    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::black);
    {
        QPainter painter(&page);
        DrawPictureLayers(painter);
    }
    PageBackdrop() = page;
    QImage mouse = page;
    {
        QPainter painter(&mouse);
        DrawSkinPicture(painter, kSectionMousePic, QStringLiteral("Mouse"));
    }
    MouseBackdrop() = mouse;
}

} // namespace zq
