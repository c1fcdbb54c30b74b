#pragma once
// Decodes the images a window is about to load on a second thread, after reading the font configuration, so both
// overlap the window's own set-up. The loaders (LoadImageOnce, CachedImage) take what is ready and wait for an image
// under way, so nothing is decoded twice; which images to decode is the caller's choice.

#include <QStringList>

#include <atomic>
#include <thread>

namespace zq {

class ImageWarmUp {
public:
    ImageWarmUp() = default;
    ~ImageWarmUp();
    ImageWarmUp(const ImageWarmUp&) = delete;
    ImageWarmUp& operator=(const ImageWarmUp&) = delete;

    // Decodes pictures as CachedImage does, then controlImages as LoadImageOnce does, each in the order given.
    void Start(QStringList pictures, QStringList controlImages);
    // Stops after the image in hand and waits for the thread.
    void Stop();
    // Whether the thread has gone through every image (or stopped).
    bool Finished() const { return finished_; }

private:
    void Decode(const QStringList& pictures, const QStringList& controlImages);

    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> finished_ = true;
};

// Every PNG file directly in the skins folder of the program folder: the control images of the skin.
QStringList SkinControlImages();

} // namespace zq
