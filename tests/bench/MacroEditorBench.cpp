// The macro editor offscreen: opening it (through its first paint) on an empty and on a full macro, and a recorded
// event added to a list of 90 rows with the list redrawn, as a key typed late in a long recording costs.
#include "core/MacroEvent.h"
#include "macro/EventCode.h"
#include "macro/HookReport.h"
#include "macro/MacroLibrary.h"
#include "macro/ui/CDlgMacroSet.h"
#include "macro/ui/CListBoxMacro.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/HookAbi.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"

#include <QApplication>
#include <QTemporaryDir>

#include "tests/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using zq::CDlgMacroSet;

constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;

QString LibraryFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// The macro library holds one full macro: 23 actions of four events each.
zq::LiveConfiguration& Library()
{
    static zq::LiveConfiguration live(zq::DataFiles::InFolder(LibraryFolder()),
                                      [](int) { return QStringLiteral("Macro"); });
    static const bool written = [] {
        zq::MacroEventBlock block;
        for (int i = 0; i + 3 < zq::kEventsPerBlock; i += 4) {
            block.events[i] = {0x14, 0, 1};
            block.events[i + 1] = zq::EventCode::DelayEvent(40);
            block.events[i + 2] = {0x14, 0, 0};
            block.events[i + 3] = zq::EventCode::DelayEvent(90);
        }
        return live.SaveMacro(-1, QStringLiteral("Full"), 0, 0, block);
    }();
    (void)written;
    return live;
}

// The shipped English skin, read once the program folder is set.
const zq::SkinFile& Skin()
{
    static const zq::SkinFile skin(zq::SkinFileForLanguage(1));
    return skin;
}

void Send(CDlgMacroSet& editor, quint32 msg, qint64 wParam, qint64 lParam)
{
    zq::platform::sendMessage(editor.handle(), msg, wParam, lParam);
}

void ClickRecord(CDlgMacroSet& editor)
{
    editor.Button(CDlgMacroSet::kRecord)->Click();
}

void Tap(CDlgMacroSet& editor, int virtualKey)
{
    Send(editor, zq::hook::kMsgHookReport, virtualKey, 0);
    Send(editor, zq::hook::kMsgHookReport, virtualKey, zq::HookReport::kKeyReleaseFlag);
}

void BM_OpenEditor(benchmark::State& state)
{
    const int position = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CDlgMacroSet editor(Library(), Skin(), nullptr);
        editor.Prepare(position);
        editor.show();
        editor.repaint();
        benchmark::DoNotOptimize(editor.Events().Count());
    }
    state.SetLabel(position < 0 ? "empty (new macro)" : "full macro, 92 events");
}
BENCHMARK(BM_OpenEditor)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecordEventOnto90Rows(benchmark::State& state)
{
    CDlgMacroSet editor(Library(), Skin(), nullptr);
    editor.Prepare(-1);
    editor.show();
    // Without delays every report is one event.
    editor.Button(CDlgMacroSet::kRealDelays + 2)->Click();
    for (auto _ : state) {
        state.PauseTiming();
        // A new recording starts empty: record 90 events again.
        if (editor.Recording())
            ClickRecord(editor);
        ClickRecord(editor);
        for (int i = 0; i < 45; ++i)
            Tap(editor, i % 2 ? kVkB : kVkA);
        editor.List()->repaint();
        state.ResumeTiming();
        Send(editor, zq::hook::kMsgHookReport, kVkB, 0);
        editor.List()->repaint();
        state.PauseTiming();
        // B's release, so the next recording may start with A.
        Send(editor, zq::hook::kMsgHookReport, kVkB, zq::HookReport::kKeyReleaseFlag);
        state.ResumeTiming();
    }
    state.SetLabel("the 91st event onto 90 rows");
}
BENCHMARK(BM_RecordEventOnto90Rows)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    zq::bench::PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zq::platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
