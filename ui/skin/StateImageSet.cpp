#include "ui/skin/StateImageSet.h"

#include "ui/skin/ImageLoading.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <sys/stat.h>

namespace zq {

namespace {

// The file's time and size, or nothing when it is not a regular file. One stat gives both, without the calendar
// conversions QFileInfo makes, which would cost more than the lookup saves.
std::optional<FileStamp> StampOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, static_cast<std::uintmax_t>(status.st_size)};
}

struct DecodedImage {
    FileStamp stamp;
    QImage image;
};

// The images decoded so far, with the file stamps they were decoded from. Only the thread that lays windows out reads
// and fills it; images decoded elsewhere are handed over through KeepControlImage.
std::unordered_map<QString, DecodedImage>& Store()
{
    static std::unordered_map<QString, DecodedImage> images;
    return images;
}

} // namespace

DecodedControlImage DecodeControlImage(const QString& path)
{
    DecodedControlImage decoded{path, {}, {}};
    if (const std::optional<FileStamp> stamp = StampOf(path)) {
        decoded.stamp = *stamp;
        LoadAlphaImage(path, decoded.image);
    }
    return decoded;
}

void KeepControlImage(DecodedControlImage decoded)
{
    if (decoded.image.isNull())
        return;
    // An image the loaders decoded meanwhile stays: the controls share its pixels, and a second copy would only
    // cost memory.
    DecodedImage& entry = Store()[decoded.path];
    if (entry.stamp != decoded.stamp || entry.image.isNull())
        entry = DecodedImage{decoded.stamp, std::move(decoded.image)};
}

QStringList ControlImagesNotLoaded(const QStringList& paths)
{
    QStringList missing;
    const std::unordered_map<QString, DecodedImage>& store = Store();
    for (const QString& path : paths)
        if (const auto it = store.find(path); it == store.end() || it->second.image.isNull())
            missing << path;
    return missing;
}

bool LoadImageOnce(const QString& path, QImage& target, QSize* size)
{
    if (size)
        *size = QSize(0, 0);
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp)
        return false;
    DecodedImage& entry = Store()[path];
    if (entry.stamp != *stamp || entry.image.isNull()) {
        QImage image;
        LoadAlphaImage(path, image);
        entry = DecodedImage{*stamp, std::move(image)};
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
