/*
 * Keeps one IniFile per absolute path, made on first request and held through unique_ptr so each
 * reference handed out stays valid until DiscardAll. File finds a path with a one-entry memo.
 * FileNamed resolves a profile file name with PrivateProfilePath and memoizes it against the name
 * and its configuration folder. The flush calls pass through to IniFile::Flush.
 */
#include "platform/profile/profile_cache.h"

#include "platform/profile/private_profile.h"

#include <cstdlib>
#include <utility>

namespace platform {

IniFile::Options ProfileCache::DefaultOptions()
{
    return IniFile::Options{.recheckInterval = std::chrono::milliseconds(1), .clock = {}};
}

ProfileCache::ProfileCache(IniFile::Options options) : m_options(std::move(options)) {}

ProfileCache::~ProfileCache() { static_cast<void>(FlushAll()); }

ProfileCache& ProfileCache::Instance()
{
    static ProfileCache cache;
    return cache;
}

IniFile& ProfileCache::File(std::string_view path)
{
    if (m_lastFile != nullptr && m_lastFile->Path() == path) {
        return *m_lastFile;
    }
    std::string key(path);
    auto found = m_files.find(key);
    if (found == m_files.end()) {
        // Reached only on a miss; the unique_ptr keeps the IniFile at one address when the map
        // rehashes, so m_lastFile and earlier references survive.
        found = m_files.emplace(key, std::make_unique<IniFile>(key, m_options)).first;
    }
    m_lastFile = found->second.get();
    return *m_lastFile;
}

IniFile& ProfileCache::FileNamed(std::string_view fileName)
{
    if (fileName.find('/') != std::string_view::npos) {
        return File(platform::PrivateProfilePath(fileName));
    }
    // What the folder of a bare name depends on, read without building the path.
    std::string_view folder;
    // XDG_CONFIG_HOME counts only when absolute, so a value such as "conf" falls back to HOME;
    // with neither set the folder is empty.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome != nullptr && configHome[0] == '/') {
        folder = configHome;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        folder = home;
    }
    if (m_lastNamedFile != nullptr && m_lastName == fileName && m_lastNameFolder == folder) {
        return *m_lastNamedFile;
    }
    IniFile& file = File(platform::PrivateProfilePath(fileName));
    m_lastNamedFile = &file;
    m_lastName = fileName;
    m_lastNameFolder = folder;
    return file;
}

ProfileFlushResult ProfileCache::Flush(std::string_view path)
{
    auto found = m_files.find(std::string(path));
    if (found == m_files.end()) {
        return {.ok = true, .path = std::string(path), .reason = {}};
    }
    return found->second->Flush();
}

ProfileFlushResult ProfileCache::FlushAll()
{
    ProfileFlushResult first;
    for (auto& [path, file] : m_files) {
        ProfileFlushResult result = file->Flush();
        // Keeps the first failure but goes on flushing the rest; an empty map returns the default,
        // ok with an empty path.
        if (!result.ok && first.ok) {
            first = std::move(result);
        }
    }
    return first;
}

void ProfileCache::DiscardAll(IniFile::Options options)
{
    // Cleared before the map so no cached pointer outlives its file.
    m_lastFile = nullptr;
    m_lastNamedFile = nullptr;
    m_files.clear();
    m_options = std::move(options);
}

}  // namespace platform
