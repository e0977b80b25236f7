// The hotkey store in the running program, on the headless host: loading every record at
// start-up (parsing the file, reading each record, registering it and adding its row) and
// writing one command's change (the index rewritten whole, the file replaced once).
#include "app/hotkey_app.h"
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

class BenchmarkFolder {
public:
    BenchmarkFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillet-store-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
        std::filesystem::create_directories(m_path / "Orvantic");
        platform::ProfileCache::Instance().DiscardAll();
    }
    ~BenchmarkFolder()
    {
        platform::ProfileCache::Instance().DiscardAll();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchmarkFolder(const BenchmarkFolder&) = delete;
    BenchmarkFolder& operator=(const BenchmarkFolder&) = delete;

    void WriteHotkeys(int count) const
    {
        std::string text = "[Hotkeys]\n";
        for (int index = 0; index < count; ++index) {
            text += std::to_string(index + 1) + "=" + std::to_string(Value(index)) + "\n";
        }
        for (int index = 0; index < count; ++index) {
            text += "[" + std::to_string(Value(index)) + "]\nName=Application " + std::to_string(index) +
                    "\nTarget=/usr/local/bin/application-" + std::to_string(index) +
                    "\nParameters=--profile default\nStartIn=/home/user\nAction=open\nEnable=1\nRun=0\nPrompt=0\n";
        }
        std::ofstream(m_path / "Orvantic" / "Quillet.ini") << text;
    }

    // Distinct combinations for every record, so that each registration succeeds (the
    // headless display has a key for every code).
    static int Value(int index) { return 0x100 + index; }

private:
    std::filesystem::path m_path;
};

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
    BenchmarkFolder folder;
    folder.WriteHotkeys(count);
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
    BenchmarkFolder folder;
    folder.WriteHotkeys(count);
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
