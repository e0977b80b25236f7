// Points the user's configuration folder at a temporary folder for one test and gives the
// shared profile cache a clean start that looks at the disk on every call.
#pragma once

#include "platform/profile/profile_cache.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace profile_test {

class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name)
    {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;
    ~SavedVariable()
    {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

class ProfileEnvironmentTest : public ::testing::Test {
protected:
    ProfileEnvironmentTest()
    {
        ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
        platform::ProfileCache::Instance().DiscardAll(
            {.recheckInterval = std::chrono::nanoseconds(0), .clock = {}});
    }
    ~ProfileEnvironmentTest() override { platform::ProfileCache::Instance().DiscardAll(); }

    [[nodiscard]] std::string VendorFolder() const { return folder_ / "Orvantic"; }
    [[nodiscard]] const TemporaryFolder& Folder() const { return folder_; }

private:
    SavedVariable savedConfigHome_{"XDG_CONFIG_HOME"};
    SavedVariable savedHome_{"HOME"};
    TemporaryFolder folder_;
};

}  // namespace profile_test
