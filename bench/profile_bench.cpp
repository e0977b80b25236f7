// The hotkey file at start-up: parsing it and reading every record the way the program does
// (an index key, then eight keys per record, each through GetPrivateProfileStringA), and
// one flush after a change.
#include "platform/profile/private_profile.h"
#include "platform/profile/profile_cache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Makes a fresh temporary folder, points XDG_CONFIG_HOME at it and creates its Orvantic subfolder;
// the destructor drops the profile cache before deleting the folder, so no cached file contents
// outlive it.
class BenchmarkFolder {
public:
    BenchmarkFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillet-profile-bench-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated
        // copy of the pattern.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path_ = ::mkdtemp(buffer.data());
        ::setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
        std::filesystem::create_directories(path_ / "Orvantic");
    }
    BenchmarkFolder(const BenchmarkFolder&) = delete;
    BenchmarkFolder& operator=(const BenchmarkFolder&) = delete;
    ~BenchmarkFolder()
    {
        platform::ProfileCache::Instance().DiscardAll();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

void WriteHotkeyFile(int records)
{
    std::string text = "[Hotkeys]\n";
    for (int index = 0; index < records; ++index) {
        // The index maps keys 1..n to section names counted from 262144; for 2 records it holds
        // "1=262144" and "2=262145".
        text += std::to_string(index + 1) + "=" + std::to_string(262144 + index) + "\n";
    }
    for (int index = 0; index < records; ++index) {
        text += "[" + std::to_string(262144 + index) + "]\n";
        text += "Name=Launch application number " + std::to_string(index) + "\n";
        text += "Target=/usr/local/bin/some-application-" + std::to_string(index) + "\n";
        text += "Parameters=--open \"/home/user/Documents/file " + std::to_string(index) + ".txt\"\n";
        text += "StartIn=/home/user/Documents\n";
        text += "Action=open\nEnable=1\nRun=0\nPrompt=0\n";
    }
    // Binary mode writes the newlines exactly as built.
    std::ofstream(GetWindowsDirectoryPath() + "/Quillet.ini", std::ios::binary) << text;
}

void LoadAllRecords(benchmark::State& state)
{
    BenchmarkFolder folder;
    auto records = static_cast<int>(state.range(0));
    WriteHotkeyFile(records);
    static const char* const kKeys[] = {"Name", "Target", "Parameters", "StartIn", "Action", "Enable", "Run", "Prompt"};
    for (auto iteration : state) {
        state.PauseTiming();
        // Dropping the cache outside the timed region makes each timed pass start without any
        // cached profile contents.
        platform::ProfileCache::Instance().DiscardAll();
        state.ResumeTiming();
        char index[20];
        char value[300];
        // Reads index keys 1, 2, 3… until one comes back as the empty default; with 10 records,
        // key 11 is missing and ends the loop.
        for (int number = 1;; ++number) {
            GetPrivateProfileStringA("Hotkeys", std::to_string(number).c_str(), "", index, sizeof index, "Quillet.ini");
            if (index[0] == '\0') {
                break;
            }
            for (const char* key : kKeys) {
                GetPrivateProfileStringA(index, key, "", value, sizeof value, "Quillet.ini");
                benchmark::DoNotOptimize(value);
            }
        }
    }
    // One item per record per iteration, so the report is in records per second.
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(LoadAllRecords)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void FlushAfterOneChange(benchmark::State& state)
{
    BenchmarkFolder folder;
    WriteHotkeyFile(static_cast<int>(state.range(0)));
    int counter = 0;
    for (auto iteration : state) {
        // The counter gives every iteration a new Name value, so each write is a real change
        // before the flush.
        WritePrivateProfileStringA("262144", "Name", std::to_string(++counter).c_str(), "Quillet.ini");
        benchmark::DoNotOptimize(FlushPrivateProfile("Quillet.ini"));
    }
}
BENCHMARK(FlushAfterOneChange)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
