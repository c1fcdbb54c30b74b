#include "ui/skin/StateImageSet.h"

#include "ui/skin/ImageLoading.h"

#include <QFileInfo>
#include <QHash>

#include <filesystem>

namespace zq {

bool LoadImageOnce(const QString& path, QImage& target, QSize* size)
{
    struct Decoded {
        std::filesystem::file_time_type modified;
        std::uintmax_t bytes = 0;
        QImage image;
    };
    static QHash<QString, Decoded> decoded;
    if (size)
        *size = QSize(0, 0);
    // std::filesystem reads the file's time without the calendar conversions QFileInfo makes, which would cost more
    // than the lookup saves.
    std::error_code error;
    const std::filesystem::path file(path.toStdString());
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return false;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error)
        return false;
    Decoded& entry = decoded[path];
    if (entry.modified != modified || entry.bytes != bytes || entry.image.isNull()) {
        entry.image = QImage();
        LoadAlphaImage(path, entry.image);
        entry.modified = modified;
        entry.bytes = bytes;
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
