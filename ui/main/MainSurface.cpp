#include "ui/main/MainSurface.h"

#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "ui/main/MainWindowIds.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MainBackdrops.h"
#include "ui/skin/SkinPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace zq {

namespace {

bool FullyOpaque(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

QSize MainSurface::LoadSkinBackground()
{
    skinBackgroundPath_ = SkinImagePath(SkinValue(QStringLiteral("MAINSCREEN"), QStringLiteral("Main")));
    skinBackground_ = QImage();
    skinBackgroundRead_ = false;
    // The size comes from the picture's header; its pixels are only needed where nothing opaque covers them.
    QImageReader reader(skinBackgroundPath_);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid())
        return size;
    return SkinBackground().size();
}

const QImage& MainSurface::SkinBackground()
{
    if (!skinBackgroundRead_) {
        LoadPicture(skinBackgroundPath_, skinBackground_);
        skinBackgroundRead_ = true;
    }
    return skinBackground_;
}

QString MainSurface::SetMainPicture(const QString& path)
{
    QString kept = path;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        kept = platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\BGDef.jpg"));
    const QDateTime modified = QFileInfo(kept).lastModified();
    if (kept == MainPicturePath() && modified == pictureModified_ && !mainPicture_.isNull())
        return kept;
    SetMainPicturePath(kept);
    pictureModified_ = modified;
    LoadPicture(kept, mainPicture_);
    PageBackdrop() = mainPicture_;
    return kept;
}

MainSurface::PictureLines MainSurface::ReadPictureLines()
{
    return {ReadSkinPictureLine(kSectionMainPic, QStringLiteral("FRRAME")),
            ReadSkinPictureLine(kSectionMainPic, QStringLiteral("FRRAME2")),
            ReadSkinPictureLine(kSectionMousePic, QStringLiteral("Mouse"))};
}

void MainSurface::DrawPictureLayers(QPainter& painter, const PictureLines& lines) const
{
    painter.save();
    // Scaled once per change of the picture, so the better filter costs nothing while painting.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!mainPicture_.isNull())
        painter.drawImage(kMainPictureRect, mainPicture_);
    painter.restore();
    DrawSkinPicture(painter, lines.frame);
    DrawSkinPicture(painter, lines.frame2);
    painter.fillRect(kMainPictureRect, QColor::fromRgba(kDarkening));
}

bool MainSurface::Rebuild(const QSize& size)
{
    return Rebuild(size, ReadPictureLines());
}

void MainSurface::StartRebuild(const QString& path, const QSize& size)
{
    FinishRebuild();
    rebuilder_ = std::jthread([this, path, size, lines = ReadPictureLines()] {
        SetMainPicture(path);
        Rebuild(size, lines);
    });
}

void MainSurface::FinishRebuild()
{
    if (rebuilder_.joinable())
        rebuilder_.join();
}

bool MainSurface::Rebuild(const QSize& size, const PictureLines& lines)
{
    const Sources sources{MainPicturePath(), pictureModified_, CurrentSkinFile(), skinBackgroundPath_, size};
    if (sources == built_ && !base_.isNull())
        return false;
    built_ = sources;

    // The pictures above the background are composed once. Where they cover everything, the background under them
    // (the skin's for the window, black for the backdrops) cannot show, and window and backdrop are the same image.
    QImage layers(size, QImage::Format_ARGB32_Premultiplied);
    layers.fill(Qt::transparent);
    {
        QPainter painter(&layers);
        DrawPictureLayers(painter, lines);
    }
    QImage page;
    if (FullyOpaque(layers)) {
        // Opaque premultiplied pixels are already what the opaque format holds; marked as such, the window and the
        // controls draw them by plain copies instead of blending.
        layers.reinterpretAsFormat(QImage::Format_RGB32);
        page = layers;
        base_ = layers;
    } else {
        page = QImage(size, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::black);
        QPainter(&page).drawImage(0, 0, layers);
        base_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        base_.fill(Qt::black);
        QPainter painter(&base_);
        painter.drawImage(0, 0, SkinBackground());
        painter.drawImage(0, 0, layers);
    }
    PageBackdrop() = page;
    QImage mouse = page;
    {
        QPainter painter(&mouse);
        DrawSkinPicture(painter, lines.mouse);
    }
    MouseBackdrop() = mouse;
    return true;
}

} // namespace zq
