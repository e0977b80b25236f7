// A temporary configuration folder for the benchmarks: XDG_CONFIG_HOME points at it while it
// lives, and it can be filled with a hotkey file of any number of records.
#pragma once

#include "platform/profile/profile_cache.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

namespace bench_support {

class BenchmarkFolder {
public:
    explicit BenchmarkFolder(const std::string& prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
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

    // `count` records with distinct combinations `value(index)`; names and targets from
    // `label(index)` (the target's from the index counted from the end).
    void WriteHotkeys(int count, const std::function<long(int)>& value,
                      const std::function<std::string(int)>& label) const
    {
        std::string text = "[Hotkeys]\n";
        for (int index = 0; index < count; ++index) {
            text += std::to_string(index + 1) + "=" + std::to_string(value(index)) + "\n";
        }
        for (int index = 0; index < count; ++index) {
            text += "[" + std::to_string(value(index)) + "]\nName=Application " + label(index) +
                    "\nTarget=/usr/local/bin/application-" + label(count - index) +
                    "\nParameters=--profile default\nStartIn=/home/user\nAction=open\nEnable=1\nRun=0\nPrompt=0\n";
        }
        std::ofstream(m_path / "Orvantic" / "Quillet.ini") << text;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace bench_support
