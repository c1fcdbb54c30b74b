/*
 * Builds a taller or shorter copy of a picture by copying whole rows. CopyRows moves runs of scan
 * lines with memcpy and skips any row outside either image. StretchVertically decides which source
 * rows land where, leaving zero-filled rows wherever nothing is copied.
 */
#include "ui/skin/VerticalStretch.h"

#include <algorithm>
#include <cstring>

namespace zq {

namespace {

// Copies `count` rows of source starting at sourceRow to target at targetRow, dropping rows that fall outside either.
void CopyRows(QImage& target, int targetRow, const QImage& source, int sourceRow, int count)
{
    const qsizetype bytes = std::min(target.bytesPerLine(), source.bytesPerLine());
    for (int i = 0; i < count; ++i) {
        const int to = targetRow + i;
        const int from = sourceRow + i;
        if (to < 0 || to >= target.height() || from < 0 || from >= source.height())
            continue;
        std::memcpy(target.scanLine(to), source.constScanLine(from), static_cast<std::size_t>(bytes));
    }
}

} // namespace

QImage StretchVertically(const QImage& picture, int height, int band)
{
    if (picture.isNull() || height <= 0)
        return QImage();
    const int pictureHeight = picture.height();
    if (height == pictureHeight)
        return picture;

    if (height >= pictureHeight && pictureHeight - 2 * band <= 0)
        return picture.scaled(picture.width(), height, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    QImage result(picture.width(), height, picture.format());
    // Indexed and mono formats need the colour table, or the copied pixel indices would have no
    // colours.
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono ||
        picture.format() == QImage::Format_MonoLSB)
        result.setColorTable(picture.colorTable());
    result.fill(0);

    if (height < pictureHeight) {
        if (band < height) {
            // Shrinking keeps the top rows, then overwrites the last band rows with the bottom
            // band. Example: picture 30, band 8 and height 20 give rows 0..11 from the top and
            // rows 12..19 from picture rows 22..29.
            CopyRows(result, 0, picture, 0, height);
            CopyRows(result, height - band, picture, pictureHeight - band, band);
        } else {
            const int half = height / 2;
            CopyRows(result, 0, picture, 0, height);
            CopyRows(result, half, picture, pictureHeight - half, half);
        }
        return result;
    }

    CopyRows(result, 0, picture, 0, pictureHeight);
    const int middle = pictureHeight - 2 * band;
    // Example: picture 30, band 8, middle 14 and height 50 give 2 repeats, with middles at rows 8,
    // 22 and 36 (cut at 49). The last 22 rows then go in from row 28, putting the bottom band on
    // rows 42..49.
    const int repeats = (height - pictureHeight + band) / middle;
    for (int j = 0; j <= repeats; ++j)
        CopyRows(result, band + j * middle, picture, band, middle);
    const int tail = pictureHeight - band;
    CopyRows(result, std::max(height - tail, band), picture, band, tail);
    return result;
}

} // namespace zq
