// Start of the tool under an X server, beside a bare Qt program that shows the tool's main picture in a frameless
// window of the tool's size: the time from starting the process to its first frame on screen with its final content,
// and the process's peak resident memory once the work it deferred past that frame is done. With
// ZQ4105_COMPARE_TOOL naming another build of the tool, that build is timed in the same run.
// Needs a display: xvfb-run -a -s "-screen 0 1280x800x24" bench_main_window_start
#include "core/CompanionProtocol.h"
#include "platform/Messages.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/bench/BenchSupport.h"
#include "tests/bench/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <csignal>

namespace {

// Waits until the process wrote line; false after 20 s or when it ended.
bool WaitForLine(QProcess& process, const QByteArray& line, QByteArray& seen)
{
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(line) && timer.elapsed() < 20000) {
        if (!process.waitForReadyRead(20000))
            break;
        seen += process.readAllStandardOutput();
    }
    return seen.contains(line);
}

// Starts program, waits for its first-paint line and then its settled one, and stops it again; the time to the
// first line is the iteration's, the peak memory is read at the second.
void StartToFirstPaint(benchmark::State& state, const QString& program, const QStringList& arguments, bool isTool)
{
    double peak = 0;
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZQ4105_REPORT_FIRST_PAINT"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        QByteArray seen;
        const bool painted = WaitForLine(process, "first-paint", seen);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!painted || !WaitForLine(process, "settled", seen)) {
            state.SkipWithError("no first paint or no settling");
            break;
        }
        peak = std::max(peak, zq::bench::StatusKb(QString::number(process.processId()), "VmHWM:"));
        // The tool closes through its window, so its single-instance lock is free for the next start.
        if (isTool)
            zq::platform::sendMessage(zq::platform::findWindow(zq::kMainWindowTitle), zq::kMsgQuit, 0, 0);
        else
            process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    state.counters["peak_rss_kB"] = peak;
}

void BM_ToolStartToFirstPaint(benchmark::State& state)
{
    StartToFirstPaint(state, QStringLiteral(ZQ_TOOL), {}, true);
}
BENCHMARK(BM_ToolStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_BareQtStartToFirstPaint(benchmark::State& state)
{
    // The tool's window takes the size of its skin background and shows the default main picture.
    StartToFirstPaint(state, QStringLiteral(ZQ_BARE_WINDOW),
                      {QStringLiteral(ZQ_PROGRAM_FOLDER "/skins/DefaultPic/BGDef.jpg"),
                       QStringLiteral(ZQ_PROGRAM_FOLDER "/skins/Main.jpg")},
                      false);
}
BENCHMARK(BM_BareQtStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X server: run it under xvfb-run -a -s \"-screen 0 1280x800x24\"\n");
        return 2;
    }
    zq::bench::PrivateHome home;
    QCoreApplication app(argc, argv);
    zq::platform::ensureConfigFolder();

    // The companion runs, as it does in a user's session; the tool finds it and starts none.
    zq::bench::RunningCompanion companion;
    if (!companion.Start(QStringLiteral(ZQ_HID)))
        return 1;

    if (const QString other = qEnvironmentVariable("ZQ4105_COMPARE_TOOL"); !other.isEmpty())
        benchmark::RegisterBenchmark("BM_ComparedToolStartToFirstPaint",
                                     [other](benchmark::State& state) { StartToFirstPaint(state, other, {}, true); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
