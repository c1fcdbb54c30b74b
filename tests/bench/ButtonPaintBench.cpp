// Time to paint one CPngListBtn with caption and icon. Before timing, the skin's files are deleted and the button
// painted again: the picture must not change, so painting decodes nothing and reads no file.
#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Builds a throwaway program folder with rounded PNG pictures and a one-line skin file, reads the
// skin once, and makes one skinned button over a solid backdrop. main sets g_button before the
// benchmarks run, and the button's parent lives in main, so the pointer stays valid for the whole
// run.
zq::CPngListBtn* g_button = nullptr;

// Renders into a new surface of the widget's size each time, so two results can be compared pixel
// by pixel.
QImage Paint(QWidget& widget)
{
    QImage surface(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&surface);
    return surface;
}

// The folder is made first because saving an image does not create it; roundedAlpha turns on
// antialiasing so the corners get partial alpha.
void Save(const QString& path, QSize size, QColor colour, bool roundedAlpha)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, roundedAlpha);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 5, 5);
    painter.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path);
}

void BM_PaintPngListButtonWithCaptionAndIcon(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Paint(*g_button));
}
BENCHMARK(BM_PaintPngListButtonWithCaptionAndIcon)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto folder = std::make_unique<QTemporaryDir>();
    zq::platform::setProgramFolderForTesting(folder->path());
    for (const char* state : {"normal", "over", "down", "disable"})
        Save(folder->filePath(QStringLiteral("skins/btnPng_%1.png").arg(state)), QSize(160, 36), QColor(40, 43, 50),
             true);
    for (const char* state : {"normal", "over", "down"})
        Save(folder->filePath(QStringLiteral("skins/Apply_%1.png").arg(state)), QSize(36, 36), QColor(255, 103, 97),
             true);
    QFile skin(folder->filePath("Lan/skin.ini"));
    QDir().mkpath(folder->filePath("Lan"));
    if (!skin.open(QIODevice::WriteOnly))
        return 1;
    // Key 5 of MAIN parses as name btnPng_Apply, rect 20,20 to 180,56 (x plus w, y plus h) and
    // text "Apply changes", the field before the trailing comma.
    skin.write("[MAIN]\n5=btnPng_Apply,20,20,160,36,Apply changes,\n");
    skin.close();
    const zq::SkinFile skinFile(skin.fileName());

    QImage backdrop(400, 200, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(QColor(16, 17, 20));
    QWidget parent;
    zq::CPngListBtn* button = nullptr;
    zq::MakeSkinButton(button, &parent, skinFile, "MAIN", "5", true, zq::kMainWindowButtonStyle, backdrop, false,
                       zq::ShowErrorBox);
    g_button = button;
    const QImage before = Paint(*button);

    // Deleting the temporary folder removes every file, while the program folder setting still
    // points at its path.
    folder.reset(); // every skin file is gone from here on
    if (Paint(*button) != before) {
        std::fprintf(stderr, "painting depends on the skin's files\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
