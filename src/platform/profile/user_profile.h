// The per-user profile of an application: the settings the application framework reads
// and writes by section and entry, kept in $XDG_CONFIG_HOME/<company>/<application>.conf as
// an INI file with one section per profile section.
//
// It shares the cached profile files, so its writes also wait for a flush: Flush() here, or
// FlushAllPrivateProfiles().
#pragma once

#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_flush_result.h"

#include <string>
#include <string_view>

namespace platform {

class UserProfile {
public:
    // The path is fixed here, from the environment of the moment.
    UserProfile(std::string_view company, std::string_view application,
                ProfileCache& cache = ProfileCache::Instance());

    [[nodiscard]] const std::string& Path() const { return m_path; }

    // A decimal integer with an optional sign; anything else, or a number out of range,
    // gives the default.
    [[nodiscard]] int GetInt(std::string_view section, std::string_view entry, int defaultValue);
    [[nodiscard]] std::string GetString(std::string_view section, std::string_view entry,
                                        std::string_view defaultValue);

    // False, changing nothing, for what the file cannot hold (a line break, a bad name).
    bool WriteInt(std::string_view section, std::string_view entry, int value);
    bool WriteString(std::string_view section, std::string_view entry, std::string_view value);
    bool DeleteEntry(std::string_view section, std::string_view entry);
    bool DeleteSection(std::string_view section);

    ProfileFlushResult Flush();

private:
    IniFile& File();

    ProfileCache& m_cache;
    std::string m_path;
};

}  // namespace platform
