// The process's cached profile files, one IniFile per path.
//
// The profile functions are free functions, as the desktop API has them, so they share one
// cache reached through Instance(). Tests give it fresh options (or drop every file) with
// DiscardAll. Changes still unflushed when the cache goes away are flushed on the way out,
// as a last chance; a program should flush at the end of each command and report failures.
// Used from the user-interface thread only.
#pragma once

#include "platform/profile/ini_file.h"
#include "platform/profile/profile_flush_result.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class ProfileCache {
public:
    // Reads within one millisecond of the last look at the disk trust the cache.
    static IniFile::Options DefaultOptions();

    explicit ProfileCache(IniFile::Options options = DefaultOptions());
    ProfileCache(const ProfileCache&) = delete;
    ProfileCache& operator=(const ProfileCache&) = delete;
    ~ProfileCache();

    static ProfileCache& Instance();

    // `path` names the file exactly; callers pass absolute, normalised paths.
    IniFile& File(std::string_view path);
    // A file name as the private profile functions take it (see PrivateProfilePath).
    IniFile& FileNamed(std::string_view fileName);

    // A file never opened has nothing to write and flushes successfully.
    ProfileFlushResult Flush(std::string_view path);
    // Tries every file; the result is the first failure, or success.
    ProfileFlushResult FlushAll();

    // Forgets every file, unflushed changes included.
    void DiscardAll(IniFile::Options options = DefaultOptions());

private:
    IniFile::Options m_options;
    std::unordered_map<std::string, std::unique_ptr<IniFile>> m_files;
    // The program works on one file at a time; these spare building and hashing its path on
    // every call. The name is resolved again whenever the environment it depends on changes.
    IniFile* m_lastFile = nullptr;
    IniFile* m_lastNamedFile = nullptr;
    std::string m_lastName;
    std::string m_lastNameFolder;
};

}  // namespace platform
