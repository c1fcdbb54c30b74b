// Apply with the companion running and four macro/recoil buttons, from the start of the apply to the
// companion's reply, beside one atomic write of the settings bytes plus one local-socket round trip.
#include "core/AtomicWrite.h"
#include "core/CompanionProtocol.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "session/LiveConfiguration.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/bench/BenchSupport.h"
#include "tests/support/LiveConfigurationSeam.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

QString Text(int number)
{
    return number == 144 ? QStringLiteral("Macro") : QStringLiteral("Recoil");
}

// The live configuration of the run: four buttons play library entries.
zq::LiveConfiguration& Live()
{
    static std::unique_ptr<zq::LiveConfiguration> live = [] {
        auto made = std::make_unique<zq::LiveConfiguration>(zq::DataFiles::ForCurrentUser(), Text);
        made->Load();
        zq::MacroEventBlock block;
        for (int e = 0; e < 60; ++e)
            block.events[e] = e % 2 ? zq::MacroEvent{0xFF, 0, 20} : zq::MacroEvent{0x15, 0, 1};
        made->macros().WriteMacro(0, true, "Burst", 0, 0, block);
        made->macros().WriteMacro(1, true, "Spray", 0, 0, block);
        made->Load();
        zq::ProfileRecord& profile = zq::LiveConfigurationSeam::Current(*made);
        const std::array<std::pair<std::uint8_t, int>, 4> buttons{{{0xA6, 0}, {0xA6, 1}, {0xA7, 2}, {0xA7, 5}}};
        for (int b = 0; b < 4; ++b) {
            profile.ButtonAssigned[b + 1].functionCode = buttons[b].first;
            profile.ButtonAssigned[b + 1].libraryIndex = buttons[b].second;
        }
        return made;
    }();
    return *live;
}

void BM_ApplyToCompanion(benchmark::State& state)
{
    zq::LiveConfiguration& live = Live();
    int i = 0;
    for (auto _ : state) {
        live.SetPointerSpeed(4 + (++i % 2)); // every apply writes a changed file
        const auto result = live.Apply();
        if (!result.delivered)
            state.SkipWithError("the companion did not answer");
    }
}
BENCHMARK(BM_ApplyToCompanion)->Unit(benchmark::kMicrosecond);

void BM_AtomicWritePlusRoundTrip(benchmark::State& state)
{
    zq::LiveConfiguration& live = Live();
    std::array<QByteArray, 2> bytes;
    for (int k = 0; k < 2; ++k) {
        live.SetPointerSpeed(4 + k);
        live.Apply();
        QFile file(live.files().settings);
        file.open(QIODevice::ReadOnly);
        bytes[k] = file.readAll();
    }
    const QString path = live.files().settings + QStringLiteral(".copy");
    int i = 0;
    for (auto _ : state) {
        zq::WriteFileAtomically(path, bytes[++i % 2]);
        // findWindow answers only after a ping frame went to the companion and came back.
        if (!zq::platform::findWindow(zq::kCompanionTitle))
            state.SkipWithError("the companion did not answer");
    }
}
BENCHMARK(BM_AtomicWritePlusRoundTrip)->Unit(benchmark::kMicrosecond);

// The companion's share of an apply: reading the settings file and putting the profile into effect.
void BM_CompanionHandlesSettingsWritten(benchmark::State& state)
{
    zq::LiveConfiguration& live = Live();
    live.Apply();
    const zq::platform::WindowHandle companion = zq::platform::findWindow(zq::kCompanionTitle);
    for (auto _ : state) {
        if (zq::platform::sendMessage(companion, zq::kMsgSettingsWritten, 0, 0) == 0)
            state.SkipWithError("the companion did not answer");
    }
}
BENCHMARK(BM_CompanionHandlesSettingsWritten)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    zq::bench::PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zq::platform::ensureConfigFolder();

    zq::bench::RunningCompanion companion;
    if (!companion.Start(QStringLiteral(ZQ_HID)))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
