// The file-open dialog over a folder of 10,000 files on the headless host: opening it
// (reading, sorting and listing the folder, then painting) and paging through the list with
// a repaint after every page.
#include "platform/base/virtual_keys.h"
#include "platform/controls/file_open_dialog.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/host/headless/headless_host.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFiles = 10000;

class LargeFolder {
public:
    LargeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillet-files-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        for (int index = 0; index < kFiles; ++index) {
            std::ofstream(m_path / ("file " + std::to_string(index) + ".txt"));
        }
    }
    ~LargeFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    LargeFolder(const LargeFolder&) = delete;
    LargeFolder& operator=(const LargeFolder&) = delete;
    [[nodiscard]] std::string Path() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

const LargeFolder& Folder()
{
    static const LargeFolder folder;
    return folder;
}

void BM_OpenAndPaint(benchmark::State& state)
{
    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    platform::Desktop desktop{host};
    platform::RegisterStandardControls(desktop);
    for (auto _ : state) {
        OPENFILENAMEA request;
        request.file = Folder().Path();
        host.Script([&] {
            desktop.Painting().PaintPending();
            host.PressKey(VK_ESCAPE);
        });
        benchmark::DoNotOptimize(GetOpenFileNameA(&request));
    }
}
BENCHMARK(BM_OpenAndPaint)->Unit(benchmark::kMillisecond);

// One iteration is one page down and the repaint it causes.
void BM_ScrollOnePage(benchmark::State& state)
{
    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    platform::Desktop desktop{host};
    platform::RegisterStandardControls(desktop);
    OPENFILENAMEA request;
    request.file = Folder().Path();
    host.Script([&] {
        host.PressKey(VK_TAB, {VK_SHIFT});  // into the list
        host.PressKey(VK_HOME);
    });
    host.Script([&] {
        int pages = 0;
        for (auto _ : state) {
            // Back to the top now and then, so that every page lands on rows still to come.
            host.PressKey(++pages % 500 == 0 ? VK_HOME : VK_NEXT);
            desktop.PumpAll();
            desktop.Painting().PaintPending();
        }
        host.PressKey(VK_ESCAPE);
    });
    GetOpenFileNameA(&request);
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
