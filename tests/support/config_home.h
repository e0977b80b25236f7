// Points this process's configuration folder (XDG_CONFIG_HOME) at a test's folder for the
// life of the object and gives the shared profile cache a clean start at both ends, so no
// test sees another's files or cached profiles.
#pragma once

#include "platform/profile/profile_cache.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

// Restores an environment variable's value, or its absence, when the object goes.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name)) {
            m_value = value;
        }
    }
    ~SavedVariable()
    {
        if (m_value) {
            ::setenv(m_name, m_value->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

class ConfigHomeOverride {
public:
    explicit ConfigHomeOverride(const std::filesystem::path& configHome,
                                platform::IniFile::Options options = platform::ProfileCache::DefaultOptions())
    {
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        platform::ProfileCache::Instance().DiscardAll(options);
    }
    ~ConfigHomeOverride() { platform::ProfileCache::Instance().DiscardAll(); }
    ConfigHomeOverride(const ConfigHomeOverride&) = delete;
    ConfigHomeOverride& operator=(const ConfigHomeOverride&) = delete;

private:
    // Restored after the cache has been discarded (members go after the destructor's body).
    SavedVariable m_savedConfigHome{"XDG_CONFIG_HOME"};
    SavedVariable m_savedHome{"HOME"};
};

}  // namespace test_support
