// MaskToRegion against Qt's own bitmap-to-region conversion, on the same 1200 x 700 window mask in one run.
#include "ui/skin/MaskRegion.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <benchmark/benchmark.h>

namespace {

// A window shape like the skins have: rounded corners, a notch in the top edge and a round hole; white is outside.
QImage WindowMask()
{
    QImage mask(1200, 700, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 1200, 700), 40, 40);
    QPainterPath cut;
    cut.addRect(QRectF(400, 0, 400, 24));
    cut.addEllipse(QRectF(980, 520, 120, 120));
    painter.drawPath(shape.subtracted(cut));
    return mask;
}

const QImage& Mask()
{
    static const QImage mask = WindowMask();
    return mask;
}

void BM_MaskToRegion(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::MaskToRegion(Mask()));
}
BENCHMARK(BM_MaskToRegion)->Unit(benchmark::kMicrosecond);

// Qt's conversion, given the bitmap ready made (black pixels inside), so only the region building is timed.
void BM_QtBitmapToRegion(benchmark::State& state)
{
    const QBitmap bitmap = QBitmap::fromImage(Mask().convertToFormat(QImage::Format_Mono), Qt::ThresholdDither);
    for (auto _ : state)
        benchmark::DoNotOptimize(QRegion(bitmap));
}
BENCHMARK(BM_QtBitmapToRegion)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both conversions must describe the same shape, or the comparison means nothing.
    const QBitmap bitmap = QBitmap::fromImage(Mask().convertToFormat(QImage::Format_Mono), Qt::ThresholdDither);
    if (!(QRegion(bitmap) ^ zq::MaskToRegion(Mask()).value_or(QRegion())).isEmpty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
