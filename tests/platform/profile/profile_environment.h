// The profile tests' setting: temporary folders, another program touching the files, and a
// configuration folder of the test's own with a profile cache that looks at the disk on
// every call.
#pragma once

#include "support/config_home.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace profile_test {

using test_support::FileNamesIn;
using test_support::ReadText;
using test_support::TemporaryFolder;
using test_support::WriteText;

// Another program saving the file the way editors do: a new file renamed over the old one,
// so the change shows whatever the clock resolution of the file system.
inline void ReplaceAsAnotherProgram(const std::string& path, const std::string& text)
{
    std::string temporary = path + ".other";
    WriteText(temporary, text);
    std::filesystem::rename(temporary, path);
}

class ProfileEnvironmentTest : public ::testing::Test {
protected:
    [[nodiscard]] std::string VendorFolder() const { return m_folder / "Orvantic"; }
    [[nodiscard]] const TemporaryFolder& Folder() const { return m_folder; }

private:
    TemporaryFolder m_folder{"quillet-profile"};
    test_support::ConfigHomeOverride m_configHome{
        m_folder.Path(), {.recheckInterval = std::chrono::nanoseconds(0), .clock = {}}};
};

}  // namespace profile_test
