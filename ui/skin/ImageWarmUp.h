#pragma once
// Decodes the images a window is about to load on a second thread, after reading the font configuration, so both
// overlap the window's own work. The decoded images are handed to the loaders' stores (CachedImage, LoadImageOnce) on
// the thread that made the warm-up, through its event loop, once all are done, so the second thread writes nothing
// the process shares; which images to decode is the caller's choice.

#include "ui/skin/StateImageSet.h"

#include <QImage>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace zq {

class ImageWarmUp : public QObject {
    Q_OBJECT

public:
    ImageWarmUp() = default;
    ~ImageWarmUp();
    ImageWarmUp(const ImageWarmUp&) = delete;
    ImageWarmUp& operator=(const ImageWarmUp&) = delete;

    // Decodes pictures as CachedImage does, then controlImages as LoadImageOnce does, each in the order given, and
    // hands them over on this object's thread; a warm-up destroyed first hands over nothing.
    void Start(QStringList pictures, QStringList controlImages);
    // Stops after the image in hand and waits for the thread; what was decoded and not handed over yet is dropped.
    void Stop();
    // Whether the images were handed over (or there were none).
    bool Finished() const { return finished_; }

private:
    struct DecodedPicture {
        QString path;
        QImage image;
    };
    struct Decoded {
        std::vector<DecodedPicture> pictures;
        std::vector<DecodedControlImage> controlImages;
    };
    // Hands what the thread decoded to the stores; on the warm-up's own thread, called by name through its event loop,
    // so the call crosses threads inside Qt alone.
    Q_INVOKABLE void HandOver();

    std::thread thread_;
    std::mutex handoverLock_;
    Decoded handover_; // filled by the thread once, taken by HandOver
    std::atomic<bool> stop_ = false;
    std::atomic<bool> finished_ = true;
};

// Every PNG file directly in the skins folder of the program folder: the control images of the skin.
QStringList SkinControlImages();

} // namespace zq
