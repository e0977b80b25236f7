/*
 * Gives an application's per-user settings a fixed file path, built once from UserConfigFolder
 * with the company and application names made into single path components. Every read, write and
 * delete goes to that path's IniFile in the shared ProfileCache. GetInt adds decimal parsing on
 * top of the stored text, and writes stay in the cache until Flush.
 */
#include "platform/profile/user_profile.h"

#include "platform/profile/config_folder.h"

#include <charconv>

namespace platform {

namespace {

// A name becomes one path component: no folder separators, no "." or "..".
std::string PathComponent(std::string_view name)
{
    std::string component(name);
    for (char& character : component) {
        if (character == '/' || character == '\0') {
            character = '_';
        }
    }
    if (component.empty() || component == "." || component == "..") {
        // Examples: "" becomes "_", ".." becomes "_..", and "a/b" has already become "a_b" above.
        component.insert(0, "_");
    }
    return component;
}

}  // namespace

UserProfile::UserProfile(std::string_view company, std::string_view application, ProfileCache& cache)
    : m_cache(cache),
      m_path(UserConfigFolder() + "/" + PathComponent(company) + "/" + PathComponent(application) + ".conf")
{
}

int UserProfile::GetInt(std::string_view section, std::string_view entry, int defaultValue)
{
    std::optional<std::string_view> text = File().Read(section, entry);
    if (!text || text->empty()) {
        return defaultValue;
    }
    std::string_view digits = *text;
    // std::from_chars takes a leading '-' but not '+', so one '+' is stripped here; "+7" gives 7
    // while "+", "+-7" and "++7" give the default.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-') {
            return defaultValue;
        }
    }
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing text ("12px") and out-of-range numbers ("99999999999" sets result_out_of_range)
    // both give the default.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return defaultValue;
    }
    return value;
}

std::string UserProfile::GetString(std::string_view section, std::string_view entry, std::string_view defaultValue)
{
    std::optional<std::string_view> text = File().Read(section, entry);
    // Unlike GetInt, a present but empty value comes back as an empty string, not the default.
    return std::string(text ? *text : defaultValue);
}

bool UserProfile::WriteInt(std::string_view section, std::string_view entry, int value)
{
    return File().Write(section, entry, std::to_string(value));
}

bool UserProfile::WriteString(std::string_view section, std::string_view entry, std::string_view value)
{
    return File().Write(section, entry, value);
}

bool UserProfile::DeleteEntry(std::string_view section, std::string_view entry)
{
    return File().DeleteKey(section, entry);
}

bool UserProfile::DeleteSection(std::string_view section) { return File().DeleteSection(section); }

ProfileFlushResult UserProfile::Flush() { return m_cache.Flush(m_path); }

IniFile& UserProfile::File() { return m_cache.File(m_path); }

}  // namespace platform
