// Start of the tool under an X server, beside a bare Qt program that shows one JPEG in a frameless 1200 x 700 window:
// the time from starting the process to its first painted window, and the process's peak resident memory once it
// painted. Needs a display: xvfb-run -a -s "-screen 0 1280x800x24" bench_main_window_start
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

#include <benchmark/benchmark.h>

#include <csignal>

namespace {

// Peak resident set of a process in kB (VmHWM), 0 when it cannot be read.
double PeakResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble();
    return 0;
}

// Starts program, waits for its first-paint line and stops it again; the time to the line is the iteration's.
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
        bool painted = false;
        while (!painted && timer.elapsed() < 20000) {
            if (!process.waitForReadyRead(20000))
                break;
            painted = process.readAllStandardOutput().contains("first-paint");
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!painted) {
            state.SkipWithError("no first paint");
            break;
        }
        peak = std::max(peak, PeakResidentKb(process.processId()));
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
    StartToFirstPaint(state, QStringLiteral(ZQ_BARE_WINDOW), {QStringLiteral(ZQ_PROGRAM_FOLDER "/skins/Main.jpg")},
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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
