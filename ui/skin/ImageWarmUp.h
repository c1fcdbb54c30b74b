#pragma once
// Decodes the images a window is about to load on a second thread, after reading the font configuration, so both
// overlap the window's own work. The decoded images are handed to the loaders' stores (CachedImage, LoadImageOnce) on
// the thread of a context object once all are done, so the second thread writes nothing the process shares; which
// images to decode is the caller's choice.

#include <QStringList>

#include <atomic>
#include <thread>

class QObject;

namespace zq {

class ImageWarmUp {
public:
    ImageWarmUp() = default;
    ~ImageWarmUp();
    ImageWarmUp(const ImageWarmUp&) = delete;
    ImageWarmUp& operator=(const ImageWarmUp&) = delete;

    // Decodes pictures as CachedImage does, then controlImages as LoadImageOnce does, each in the order given, and
    // hands them over on context's thread. context must outlive the warm-up, or the warm-up be stopped before it goes.
    void Start(QStringList pictures, QStringList controlImages, QObject* context);
    // Stops after the image in hand and waits for the thread; what was decoded and not handed over yet is dropped.
    void Stop();
    // Whether the images were handed over (or there were none).
    bool Finished() const { return finished_; }

private:
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> finished_ = true;
};

// Every PNG file directly in the skins folder of the program folder: the control images of the skin.
QStringList SkinControlImages();

} // namespace zq
