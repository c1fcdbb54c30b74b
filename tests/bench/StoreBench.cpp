// Costs of the settings store: a full save against one atomic write of the same bytes, and loads of small
// and large files (per kilobyte and with their peak memory, to show that both grow linearly with the file).
#include "core/AtomicWrite.h"
#include "core/ConfigurationStore.h"
#include "tests/bench/ProcessMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <functional>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

zq::ProfileSet FullSet()
{
    zq::ProfileSet set;
    for (int i = 0; i < zq::kProfileSlots; ++i) {
        zq::ProfileRecord& p = set.profiles[i];
        p.Profil_Name = QStringLiteral("Profile number %1").arg(i);
        p.SYNCFilesPath = QStringLiteral("/home/user/Pictures/profile-%1.jpg").arg(i);
        for (int d = 0; d < zq::kLinkedPrograms; ++d) {
            p.ExePath[d] = QStringLiteral("/opt/games/game%1/bin/game%1").arg(d);
            p.ExeName[d] = QStringLiteral("game%1").arg(d);
        }
        p.ButtonAssigned[3].functionCode = zq::FunctionCode::Macro;
        for (int e = 0; e < zq::kEventsPerBlock; ++e)
            p.ButtonAssigned[3].events.events[e] = {0x04, 0, static_cast<std::uint16_t>(e % 2)};
    }
    return set;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Two sets that differ in one value, saved in turn, so every save really writes.
std::array<zq::ProfileSet, 2> AlternatingSets()
{
    std::array<zq::ProfileSet, 2> sets{FullSet(), FullSet()};
    sets[1].profiles[5].Mouse_Speed = 9;
    return sets;
}

void BM_SaveAllFullSet(benchmark::State& state)
{
    const QString path = Folder().filePath("save-all");
    const auto sets = AlternatingSets();
    zq::SaveAll(path, sets[0]);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::SaveAll(path, sets[++i % 2]));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_SaveAllFullSet)->Unit(benchmark::kMicrosecond);

void BM_AtomicWriteSameBytes(benchmark::State& state)
{
    std::array<QByteArray, 2> bytes;
    const auto sets = AlternatingSets();
    for (int k = 0; k < 2; ++k) {
        const QString source = Folder().filePath(QStringLiteral("save-all-source-%1").arg(k));
        zq::SaveAll(source, sets[k]);
        QFile file(source);
        file.open(QIODevice::ReadOnly);
        bytes[k] = file.readAll();
    }
    const QString path = Folder().filePath("atomic");
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::WriteFileAtomically(path, bytes[++i % 2]));
    state.SetBytesProcessed(state.iterations() * bytes[0].size());
}
BENCHMARK(BM_AtomicWriteSameBytes)->Unit(benchmark::kMicrosecond);

// A valid configuration followed by unknown keys up to the given size.
QString FileOfSize(qint64 bytes)
{
    const QString path = Folder().filePath(QStringLiteral("load-%1").arg(bytes));
    if (QFile::exists(path))
        return path;
    zq::SaveAll(path, FullSet());
    QFile file(path);
    file.open(QIODevice::Append);
    qint64 size = file.size();
    for (int i = 0; size < bytes; ++i) {
        const int section = i / 200;
        if (i % 200 == 0)
            size += file.write(QByteArray("[Extra") + QByteArray::number(section) + "]\n");
        size += file.write(QByteArray("UnknownKey") + QByteArray::number(i) + "=some value the tool does not know\n");
    }
    return path;
}

// Memory one run of work needs on top of what the process held, in MB. The work runs once in a forked child, which
// first hands back the memory earlier runs left free (so the work cannot reuse pages that are already resident) and
// resets its peak resident set to its current one (Linux, /proc/self/clear_refs); the peak is read after the work.
double PeakAboveStartMb(const std::function<void()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::malloc_trim(0);
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        double peak = 0;
        if (reset.open(QIODevice::WriteOnly) && reset.write("5") == 1 && reset.flush()) {
            const double before = zq::bench::StatusKb(QStringLiteral("self"), "VmRSS:");
            work();
            peak = (zq::bench::StatusKb(QStringLiteral("self"), "VmHWM:") - before) / 1024.0;
        }
        ::_exit(::write(channel[1], &peak, sizeof peak) == sizeof peak ? 0 : 1);
    }
    ::close(channel[1]);
    double peak = 0;
    if (child < 0 || ::read(channel[0], &peak, sizeof peak) != sizeof peak)
        peak = 0;
    ::close(channel[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return peak;
}

// Time per kilobyte of the file and the peak memory of one run beside the file's size: equal figures at every size
// mean costs linear in the size.
void ReportPerKilobyte(benchmark::State& state, double fileBytes, double peakMb)
{
    const double kilobytes = fileBytes / 1024.0;
    state.counters["time_per_KB"] = benchmark::Counter(static_cast<double>(state.iterations()) * kilobytes,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["file_MB"] = fileBytes / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMb;
}

void BM_LoadAll(benchmark::State& state)
{
    const QString path = FileOfSize(state.range(0));
    const auto load = [&path] {
        zq::ProfileSet set;
        zq::LoadAll(path, set);
        benchmark::DoNotOptimize(set);
    };
    const double peak = PeakAboveStartMb(load);
    for (auto _ : state)
        load();
    ReportPerKilobyte(state, static_cast<double>(QFile(path).size()), peak);
}
BENCHMARK(BM_LoadAll)->Arg(40 * 1024)->Arg(4 * 1024 * 1024)->Arg(50 * 1024 * 1024)->Unit(benchmark::kMillisecond);

// A save of a changed set into a large file: everything the tool does not know is kept, so the whole file is
// read, changed and written.
void BM_SaveAll(benchmark::State& state)
{
    const QString path = FileOfSize(state.range(0));
    const auto sets = AlternatingSets();
    int i = 0;
    const auto save = [&] {
        if (!zq::SaveAll(path, sets[++i % 2]))
            state.SkipWithError("the save failed");
    };
    const double peak = PeakAboveStartMb(save);
    for (auto _ : state)
        save();
    ReportPerKilobyte(state, static_cast<double>(QFile(path).size()), peak);
}
BENCHMARK(BM_SaveAll)->Arg(40 * 1024)->Arg(4 * 1024 * 1024)->Arg(50 * 1024 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
