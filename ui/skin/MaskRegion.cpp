#include "ui/skin/MaskRegion.h"

#include <QRect>

#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zq {

namespace {

constexpr quint32 kWhite = 0x00FFFFFF;

// The first x from `x` on whose pixel is not (white) / is (!white) pure white; width when there is none. Masks are
// mostly long runs, so four pixels are tested at once where the processor allows.
int SkipRun(const quint32* pixel, int x, int width, bool white)
{
#if defined(__SSE2__)
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kWhite));
    const int allSame = white ? 0xFFFF : 0;
    while (x + 4 <= width) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + x));
        const __m128i isWhite = _mm_cmpeq_epi32(_mm_and_si128(four, colourBits), colourBits);
        if (_mm_movemask_epi8(isWhite) != allSame)
            break;
        x += 4;
    }
#endif
    while (x < width && ((pixel[x] & kWhite) == kWhite) == white)
        ++x;
    return x;
}

// Collects row runs as QRegion-ready bands. A row whose runs repeat the row above only makes those rectangles one
// row taller, which is the same union with far fewer rectangles.
class RunCollector {
public:
    void addRow(int y, const std::vector<std::pair<int, int>>& runs)
    {
        if (!runs.empty() && runs == lastRuns_ && lastBottom_ == y && !lastBand_.empty()) {
            for (const std::size_t index : lastBand_)
                rects_[index].setBottom(y);
            lastBottom_ = y + 1;
            return;
        }
        if (rects_.size() + runs.size() > static_cast<std::size_t>(kMaskRegionBatch))
            flush();
        lastBand_.clear();
        bool split = false;
        for (const auto& [x0, x1] : runs) {
            if (rects_.size() == static_cast<std::size_t>(kMaskRegionBatch)) {
                flush(); // a row wider than a whole batch; its band is no longer in one piece
                split = true;
            }
            lastBand_.push_back(rects_.size());
            rects_.emplace_back(x0, y, x1 - x0, 1);
        }
        if (split)
            lastRuns_.clear();
        else
            lastRuns_ = runs;
        lastBottom_ = y + 1;
    }

    QRegion finish()
    {
        flush();
        return std::move(region_);
    }

private:
    void flush()
    {
        if (rects_.empty())
            return;
        // The rectangles are y-x sorted, disjoint and never touch side by side: a valid banded region as they are.
        QRegion batch;
        batch.setRects(rects_.data(), static_cast<int>(rects_.size()));
        region_ = region_.isEmpty() ? batch : region_.united(batch);
        rects_.clear();
        lastBand_.clear();
    }

    std::vector<QRect> rects_;
    std::vector<std::size_t> lastBand_;
    std::vector<std::pair<int, int>> lastRuns_;
    int lastBottom_ = -1;
    QRegion region_;
};

} // namespace

std::optional<QRegion> MaskToRegion(const QImage& mask)
{
    if (mask.isNull())
        return std::nullopt;
    // Only the colour bytes count; 32-bit layouts are read as they are, others are copied into one.
    QImage working = mask;
    if (working.format() != QImage::Format_RGB32 && working.format() != QImage::Format_ARGB32 &&
        working.format() != QImage::Format_ARGB32_Premultiplied)
        working = mask.convertToFormat(QImage::Format_RGB32);
    if (working.isNull())
        return std::nullopt;

    RunCollector collector;
    std::vector<std::pair<int, int>> runs;
    const int width = working.width();
    for (int y = 0; y < working.height(); ++y) {
        const auto* pixel = reinterpret_cast<const quint32*>(working.constScanLine(y));
        runs.clear();
        int x = 0;
        while (x < width) {
            x = SkipRun(pixel, x, width, true);
            if (x == width)
                break;
            const int start = x;
            x = SkipRun(pixel, x, width, false);
            runs.emplace_back(start, x);
        }
        collector.addRow(y, runs);
    }
    return collector.finish();
}

} // namespace zq
