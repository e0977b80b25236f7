#include "platform/profile/profile_cache.h"

#include "platform/profile/private_profile.h"

#include <cstdlib>
#include <utility>

namespace platform {

IniFile::Options ProfileCache::DefaultOptions()
{
    return IniFile::Options{.recheckInterval = std::chrono::milliseconds(1), .clock = {}};
}

ProfileCache::ProfileCache(IniFile::Options options) : options_(std::move(options)) {}

ProfileCache::~ProfileCache() { static_cast<void>(FlushAll()); }

ProfileCache& ProfileCache::Instance()
{
    static ProfileCache cache;
    return cache;
}

IniFile& ProfileCache::File(std::string_view path)
{
    if (lastFile_ != nullptr && lastFile_->Path() == path) {
        return *lastFile_;
    }
    std::string key(path);
    auto found = files_.find(key);
    if (found == files_.end()) {
        found = files_.emplace(key, std::make_unique<IniFile>(key, options_)).first;
    }
    lastFile_ = found->second.get();
    return *lastFile_;
}

IniFile& ProfileCache::FileNamed(std::string_view fileName)
{
    if (fileName.find('/') != std::string_view::npos) {
        return File(platform::PrivateProfilePath(fileName));
    }
    // What the folder of a bare name depends on, read without building the path.
    std::string_view folder;
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome != nullptr && configHome[0] == '/') {
        folder = configHome;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        folder = home;
    }
    if (lastNamedFile_ != nullptr && lastName_ == fileName && lastNameFolder_ == folder) {
        return *lastNamedFile_;
    }
    IniFile& file = File(platform::PrivateProfilePath(fileName));
    lastNamedFile_ = &file;
    lastName_ = fileName;
    lastNameFolder_ = folder;
    return file;
}

ProfileFlushResult ProfileCache::Flush(std::string_view path)
{
    auto found = files_.find(std::string(path));
    if (found == files_.end()) {
        return {.ok = true, .path = std::string(path), .reason = {}};
    }
    return found->second->Flush();
}

ProfileFlushResult ProfileCache::FlushAll()
{
    ProfileFlushResult first;
    for (auto& [path, file] : files_) {
        ProfileFlushResult result = file->Flush();
        if (!result.ok && first.ok) {
            first = std::move(result);
        }
    }
    return first;
}

void ProfileCache::DiscardAll(IniFile::Options options)
{
    lastFile_ = nullptr;
    lastNamedFile_ = nullptr;
    files_.clear();
    options_ = std::move(options);
}

}  // namespace platform
