#include "ui/skin/ImageWarmUp.h"

#include "platform/ProgramFolder.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/StateImageSet.h"

#include <QDir>
#include <QImage>
#include <QObject>

#include <fontconfig/fontconfig.h>

#include <utility>
#include <vector>

namespace zq {

namespace {

struct DecodedPicture {
    QString path;
    QImage image;
};

} // namespace

ImageWarmUp::~ImageWarmUp()
{
    Stop();
}

void ImageWarmUp::Start(QStringList pictures, QStringList controlImages, QObject* context)
{
    Stop();
    stop_ = false;
    finished_ = false;
    thread_ = std::thread([this, pictures = std::move(pictures), controlImages = std::move(controlImages), context] {
        // Reading the font configuration is the other large cost of a first start; done here, it is ready when the
        // first text is laid out. Fontconfig guards its own configuration.
        FcInit();
        std::vector<DecodedPicture> decodedPictures;
        for (const QString& path : pictures) {
            if (stop_)
                return;
            decodedPictures.push_back({path, DecodeSkinPicture(path)});
        }
        std::vector<DecodedControlImage> decodedControls;
        for (const QString& path : controlImages) {
            if (stop_)
                return;
            decodedControls.push_back(DecodeControlImage(path));
        }
        if (decodedPictures.empty() && decodedControls.empty()) {
            finished_ = true;
            return;
        }
        // Posted to the context's thread, which alone fills the stores; a context gone by then takes its post along.
        QMetaObject::invokeMethod(
            context,
            [this, decodedPictures = std::move(decodedPictures),
             decodedControls = std::move(decodedControls)]() mutable {
                for (DecodedPicture& picture : decodedPictures)
                    KeepImage(picture.path, picture.image);
                for (DecodedControlImage& image : decodedControls)
                    KeepControlImage(std::move(image));
                finished_ = true;
            },
            Qt::QueuedConnection);
    });
}

void ImageWarmUp::Stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    finished_ = true;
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
