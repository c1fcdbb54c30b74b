#include "ui/skin/ImageWarmUp.h"

#include "platform/ProgramFolder.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/StateImageSet.h"

#include <QDir>
#include <QImage>

#include <fontconfig/fontconfig.h>

namespace zq {

ImageWarmUp::~ImageWarmUp()
{
    Stop();
}

void ImageWarmUp::Start(QStringList pictures, QStringList controlImages)
{
    Stop();
    stop_ = false;
    finished_ = false;
    thread_ = std::thread([this, pictures = std::move(pictures), controlImages = std::move(controlImages)] {
        Decode(pictures, controlImages);
        finished_ = true;
    });
}

void ImageWarmUp::Decode(const QStringList& pictures, const QStringList& controlImages)
{
    // Reading the font configuration is the other large cost of a first start; done here, it is ready when the first
    // text is laid out.
    FcInit();
    for (const QString& path : pictures) {
        if (stop_)
            return;
        CachedImage(path);
    }
    QImage image;
    for (const QString& path : controlImages) {
        if (stop_)
            return;
        LoadImageOnce(path, image);
    }
}

void ImageWarmUp::Stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

QStringList SkinControlImages()
{
    const QString folder = platform::resolveProgramPath(QStringLiteral("skins"));
    if (folder.isEmpty())
        return {};
    QStringList paths;
    const QDir skins(folder);
    for (const QString& name : skins.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        paths << skins.filePath(name);
    return paths;
}

} // namespace zq
