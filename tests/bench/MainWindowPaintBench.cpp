// The main window's paint offscreen: a full repaint of each page once the backdrops are built (the usual paint),
// and a paint that runs the rebuild pass after the main picture changed (every control re-skinned).
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "ui/main/CPeltaDlg.h"
#include "ui/main/MainWindowIds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Made on first use and destroyed by main() while the application still exists.
std::unique_ptr<zq::CPeltaDlg> g_window;

zq::CPeltaDlg& Window()
{
    if (!g_window) {
        g_window = std::make_unique<zq::CPeltaDlg>(zq::DataFiles::ForCurrentUser(), QStringLiteral("/nonexistent"));
        g_window->show();
        if (!QTest::qWaitForWindowExposed(g_window.get()))
            std::fprintf(stderr, "the window was not exposed: nothing will be painted\n");
        g_window->repaint();
    }
    return *g_window;
}

void BM_FullRepaint(benchmark::State& state)
{
    zq::CPeltaDlg& window = Window();
    window.SwitchPage(static_cast<int>(state.range(0)));
    window.repaint();
    for (auto _ : state)
        window.repaint();
}
BENCHMARK(BM_FullRepaint)
    ->Arg(zq::kPageButtons)
    ->Arg(zq::kPageSensitivity)
    ->Arg(zq::kPageLighting)
    ->Unit(benchmark::kMicrosecond);

void BM_RepaintWithRebuildPass(benchmark::State& state)
{
    zq::CPeltaDlg& window = Window();
    window.SwitchPage(zq::kPageButtons);
    // Two pictures in turn, so every paint has new backdrops to build and every control to re-skin.
    const QString pictures[] = {zq::platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\Profile 1.jpg")),
                                QString()};
    int i = 0;
    for (auto _ : state) {
        window.SetMainPicture(pictures[++i % 2]);
        window.repaint();
    }
}
BENCHMARK(BM_RepaintWithRebuildPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    zq::bench::PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zq::platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
    zq::platform::ensureConfigFolder();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
