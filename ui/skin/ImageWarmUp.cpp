/*
 * Decodes images on a background std::thread and hands the results to the image stores on the
 * object's own thread. Start launches the thread, which decodes into a local Decoded, parks it in
 * handover_ under handoverLock_, and queues HandOver through the event loop; HandOver takes it and
 * fills the stores. stop_ lets Stop end the loop between images, and finished_ records when the
 * handover, or the case with nothing decoded, is done.
 */
#include "ui/skin/ImageWarmUp.h"

#include "platform/ProgramFolder.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/StateImageSet.h"

#include <QDir>
#include <QImage>

#include <fontconfig/fontconfig.h>

#include <utility>

namespace zq {

ImageWarmUp::~ImageWarmUp()
{
    Stop();
}

void ImageWarmUp::Start(QStringList pictures, QStringList controlImages)
{
    // Any earlier thread is joined first, so two threads never write handover_, and the flags are
    // reset only once it has ended.
    Stop();
    stop_ = false;
    finished_ = false;
    thread_ = std::thread([this, pictures = std::move(pictures), controlImages = std::move(controlImages)] {
        // Reading the font configuration is the other large cost of a first start; done here, it is ready when the
        // first text is laid out. Fontconfig guards its own configuration.
        FcInit();
        Decoded decoded;
        for (const QString& path : pictures) {
            if (stop_)
                return;
            decoded.pictures.push_back({path, DecodeSkinPicture(path)});
        }
        for (const QString& path : controlImages) {
            if (stop_)
                return;
            decoded.controlImages.push_back(DecodeControlImage(path));
        }
        // With nothing decoded, no handover is queued, so the thread sets finished_ itself.
        if (decoded.pictures.empty() && decoded.controlImages.empty()) {
            finished_ = true;
            return;
        }
        {
            const std::lock_guard lock(handoverLock_);
            handover_ = std::move(decoded);
        }
        // The warm-up's own thread alone fills the stores.
        QMetaObject::invokeMethod(this, "HandOver", Qt::QueuedConnection);
    });
}

void ImageWarmUp::HandOver()
{
    Decoded decoded;
    {
        const std::lock_guard lock(handoverLock_);
        // The lock is held only for the swap; the stores are filled after it is released.
        decoded = std::exchange(handover_, Decoded{});
    }
    for (const DecodedPicture& picture : decoded.pictures)
        KeepImage(picture.path, picture.image);
    for (DecodedControlImage& image : decoded.controlImages)
        KeepControlImage(std::move(image));
    finished_ = true;
}

void ImageWarmUp::Stop()
{
    // stop_ is set before the join, so the thread returns at its next check between images.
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
