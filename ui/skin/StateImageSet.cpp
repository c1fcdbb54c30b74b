#include "ui/skin/StateImageSet.h"

#include "ui/skin/ImageLoading.h"

#include <QFileInfo>

namespace zq {

void LoadStateImages(StateImageSet& set, const QString& name, bool singleImage, QSize* size)
{
    const QString normalPath = SkinImagePath(name + QStringLiteral("_normal.png"));
    LoadAlphaImage(normalPath, set.normal, size);

    const auto loadState = [&](QImage& target, const char* suffix) {
        const QString path = SkinImagePath(name + QLatin1String(suffix));
        // Each state decodes its own copy, so changing one later leaves the others alone.
        LoadAlphaImage(!singleImage && QFileInfo::exists(path) ? path : normalPath, target);
    };
    loadState(set.over, "_over.png");
    loadState(set.down, "_down.png");
    loadState(set.disable, "_disable.png");

    const QString maskPath = SkinImagePath(name + QStringLiteral("_mask.bmp"));
    if (set.mask && QFileInfo::exists(maskPath))
        LoadAlphaImage(maskPath, *set.mask);
    else
        set.mask = nullptr;
}

} // namespace zq
