// Cost of reloading and rewriting a full macro library (LoadAll plus SaveAll of 100 macros of 92 events) against
// one atomic write of the same bytes, to show what the INI layer adds on top of the disk.
#include "core/AtomicWrite.h"
#include "macro/MacroLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString DefaultText(int)
{
    return QStringLiteral("Macro");
}

// A library file of 100 full macros, written once per run.
QString FullLibrary()
{
    const QString path = Folder().filePath("MacroSetting");
    if (QFile::exists(path))
        return path;
    zq::MacroEventBlock block;
    for (int e = 0; e < zq::kEventsPerBlock; ++e)
        block.events[e] = e % 2 ? zq::MacroEvent{0xFF, 0, static_cast<std::uint16_t>(10 + e)}
                                : zq::MacroEvent{0x14, 0, static_cast<std::uint16_t>((e / 2) % 2)};
    zq::MacroLibrary library(path, &DefaultText);
    for (int i = 0; i < zq::MacroLibrary::kCapacity; ++i)
        library.WriteMacro(i, true, QStringLiteral("Recorded macro number %1").arg(i + 1), 3, 1, block);
    library.LoadAll();
    library.SaveAll();
    return path;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BM_MacroLibraryLoadAllSaveAll(benchmark::State& state)
{
    zq::MacroLibrary library(FullLibrary(), &DefaultText);
    // A stray comment line makes every save differ from the file, so each one really writes instead of
    // finding the same bytes already there.
    const QByteArray touched = ReadAll(library.path()) + "; touched\n";
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(library.path());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(touched);
        file.close();
        state.ResumeTiming();
        library.LoadAll();
        benchmark::DoNotOptimize(library.SaveAll());
    }
    state.SetBytesProcessed(state.iterations() * QFile(library.path()).size());
}
BENCHMARK(BM_MacroLibraryLoadAllSaveAll)->Unit(benchmark::kMicrosecond);

void BM_MacroLibraryAtomicWriteSameBytes(benchmark::State& state)
{
    const QByteArray bytes = ReadAll(FullLibrary());
    const QByteArray touched = bytes + "; touched\n";
    const QString path = Folder().filePath("atomic");
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(touched);
        file.close();
        state.ResumeTiming();
        benchmark::DoNotOptimize(zq::WriteFileAtomically(path, bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MacroLibraryAtomicWriteSameBytes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
