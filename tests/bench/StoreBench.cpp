// Costs of the settings store: a full save against one atomic write of the same bytes, and loads of small
// and large files (per kilobyte, to show that load time grows linearly with the file).
#include "core/AtomicWrite.h"
#include "core/ConfigurationStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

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

void BM_LoadAll(benchmark::State& state)
{
    const QString path = FileOfSize(state.range(0));
    const double kilobytes = static_cast<double>(QFile(path).size()) / 1024.0;
    for (auto _ : state) {
        zq::ProfileSet set;
        zq::LoadAll(path, set);
        benchmark::DoNotOptimize(set);
    }
    // Per-kilobyte cost; equal figures for both sizes mean linear growth.
    state.counters["time_per_KB"] = benchmark::Counter(static_cast<double>(state.iterations()) * kilobytes,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadAll)->Arg(40 * 1024)->Arg(4 * 1024 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
