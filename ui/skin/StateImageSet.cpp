#include "ui/skin/StateImageSet.h"

#include "ui/skin/ImageLoading.h"

#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include <sys/stat.h>

namespace zq {

namespace {

struct FileStamp {
    std::int64_t seconds = -1;
    std::int64_t nanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct DecodedImage {
    FileStamp modified;
    std::uintmax_t bytes = 0;
    QImage image;
    bool busy = false; // a thread is decoding it; the others wait for it instead of decoding it again
};

// The images decoded so far, shared by the thread that lays windows out and the one that decodes ahead of it.
// Node-based, so an entry stays where it is while the lock is released during its decoding.
struct DecodedImages {
    std::mutex lock;
    std::condition_variable done;
    std::unordered_map<QString, DecodedImage> entries;
};

DecodedImages& Store()
{
    static DecodedImages images;
    return images;
}

} // namespace

bool LoadImageOnce(const QString& path, QImage& target, QSize* size)
{
    if (size)
        *size = QSize(0, 0);
    // One stat gives time and size, without the calendar conversions QFileInfo makes, which would cost more than the
    // lookup saves.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const FileStamp modified{status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    const auto bytes = static_cast<std::uintmax_t>(status.st_size);
    DecodedImages& images = Store();
    std::unique_lock lock(images.lock);
    auto& entry = images.entries[path];
    images.done.wait(lock, [&entry] { return !entry.busy; });
    if (entry.modified != modified || entry.bytes != bytes || entry.image.isNull()) {
        entry.busy = true;
        lock.unlock();
        QImage image;
        LoadAlphaImage(path, image);
        lock.lock();
        entry.image = std::move(image);
        entry.modified = modified;
        entry.bytes = bytes;
        entry.busy = false;
        images.done.notify_all();
    }
    if (entry.image.isNull())
        return false;
    if (size)
        *size = entry.image.size();
    target = entry.image;
    return true;
}

void LoadStateImages(StateImageSet& set, const QString& name, bool singleImage, QSize* size)
{
    const QString normalPath = SkinImagePath(name + QStringLiteral("_normal.png"));
    LoadImageOnce(normalPath, set.normal, size);

    const auto loadState = [&](QImage& target, const char* suffix) {
        const QString path = SkinImagePath(name + QLatin1String(suffix));
        // Each state holds its own image (shared until one of them is changed), so changing one later leaves the
        // others alone.
        LoadImageOnce(!singleImage && QFileInfo::exists(path) ? path : normalPath, target);
    };
    loadState(set.over, "_over.png");
    loadState(set.down, "_down.png");
    loadState(set.disable, "_disable.png");

    const QString maskPath = SkinImagePath(name + QStringLiteral("_mask.bmp"));
    if (set.mask && QFileInfo::exists(maskPath))
        LoadImageOnce(maskPath, *set.mask);
    else
        set.mask = nullptr;
}

} // namespace zq
