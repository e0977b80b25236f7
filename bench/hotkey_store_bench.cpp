// The hotkey store in the running program, on the headless host: loading every record at
// start-up (parsing the file, reading each record, registering it and adding its row) and
// writing one command's change (the index rewritten whole, the file replaced once).
#include "app/hotkey_app.h"
#include "benchmark_folder.h"
#include "hotkey/hotkey_dialog.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/host/headless/headless_host.h"
#include "platform/profile/profile_cache.h"
#include "res/resources.h"
#include "shell/main_window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Distinct combinations for every record, so that each registration succeeds (the
// headless display has a key for every code).
long Value(int index) { return 0x100 + index; }

// Runs the program and calls `measure` from inside it, once its main window is up.
void InsideTheProgram(const std::function<void(MainWindow&)>& measure)
{
    quillet::RegisterProgramResources();
    platform::VirtualScreen screen;
    platform::HeadlessHost host(screen);
    platform::Desktop desktop(host);
    platform::RegisterStandardControls(desktop);
    HotkeyApp app;
    host.Script([&] {
        measure(*static_cast<MainWindow*>(app.m_pMainWnd));
        host.PressKey(VK_ESCAPE);
    });
    app.InitInstance();
}

void StartUpLoad(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    bench_support::BenchmarkFolder folder("quillet-store-bench");
    folder.WriteHotkeys(count, Value, [](int index) { return std::to_string(index); });
    InsideTheProgram([&](MainWindow& main) {
        for (auto _ : state) {
            state.PauseTiming();
            main.ReleaseAll();
            platform::ProfileCache::Instance().DiscardAll();
            state.ResumeTiming();
            main.LoadAll();
        }
        if (main.m_list.GetItemCount() != count) {
            state.SkipWithError("not every hotkey loaded");
        }
    });
    state.SetComplexityN(count);
}

void OneCommandWrite(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    bench_support::BenchmarkFolder folder("quillet-store-bench");
    folder.WriteHotkeys(count, Value, [](int index) { return std::to_string(index); });
    InsideTheProgram([&](MainWindow& main) {
        for (auto _ : state) {
            // A move of the first record down: the index is rewritten whole and the file
            // replaced once.
            HotkeyDialog* first = main.RecordAt(0);
            HotkeyDialog* second = main.RecordAt(1);
            main.m_list.SetItemData(0, reinterpret_cast<std::uintptr_t>(second));
            main.m_list.SetItemData(1, reinterpret_cast<std::uintptr_t>(first));
            main.SaveIndex();
            if (!main.CommitHotkeyFile()) {
                state.SkipWithError("the write failed");
                break;
            }
        }
    });
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(StartUpLoad)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(OneCommandWrite)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
