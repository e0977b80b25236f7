/*
 * Provides the Windows-style private-profile functions on top of the shared ProfileCache: reads
 * and writes go to the cached IniFile for a file name, and flushes write it to disk.
 * PrivateProfilePath places a bare file name in the vendor folder under the user's config folder,
 * places a relative path under the current folder, and normalises dot segments and doubled
 * slashes. The C-string entry points treat a null or empty file name as failure, and the buffer
 * reader truncates without splitting a UTF-8 character.
 */
#include "platform/profile/private_profile.h"

#include "platform/base/utf8.h"
#include "platform/profile/config_folder.h"
#include "platform/profile/profile_cache.h"

#include <cstring>
#include <filesystem>

namespace {

bool NeedsNormalising(std::string_view path)
{
    // Only paths holding such segments pay for lexically_normal.
    return path.find("//") != std::string_view::npos || path.find("/./") != std::string_view::npos ||
           path.find("/../") != std::string_view::npos || path.ends_with("/.") || path.ends_with("/..");
}

// The longest prefix of at most `limit` bytes that does not end inside a UTF-8 character. A
// byte that starts no well-formed character counts as a character of its own, so invalid text
// is cut as bytes rather than shortened further.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t length = 0;
    // For example, limit 4 over "ab" followed by a three-byte character: length goes 0, 1, 2, then
    // next would be 5, so the result is 2.
    while (length < limit) {
        std::size_t next = length + platform::Utf8SequenceLength(text, length);
        if (next > limit) {
            break;
        }
        length = next;
    }
    return length;
}

platform::IniFile* FileNamed(const char* fileName)
{
    // No file means callers fall back to the default value or report failure.
    if (fileName == nullptr || fileName[0] == '\0') {
        return nullptr;
    }
    return &platform::ProfileCache::Instance().FileNamed(fileName);
}

}  // namespace

std::string GetWindowsDirectoryPath()
{
    return platform::UserConfigFolder() + "/" + std::string(platform::kVendorFolderName);
}

namespace platform {

std::string PrivateProfilePath(std::string_view fileName)
{
    std::string path;
    // A name with no slash is a bare file name, so "app.ini" becomes the vendor folder path
    // followed by "/app.ini".
    if (fileName.find('/') == std::string_view::npos) {
        path = GetWindowsDirectoryPath();
        path += '/';
        path += fileName;
    } else if (std::error_code error; fileName.front() != '/') {
        // With the current folder gone, the name is used as given and fails at the disk.
        std::filesystem::path folder = std::filesystem::current_path(error);
        path = error ? std::string(fileName) : (folder / fileName).string();
    } else {
        path = fileName;
    }
    if (NeedsNormalising(path)) {
        path = std::filesystem::path(path).lexically_normal().string();
    }
    return path;
}

}  // namespace platform

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName)
{
    // Without room even for the terminator, nothing is written and 0 is returned.
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // From here the buffer always holds a terminated string, even when the call fails.
    buffer[0] = '\0';
    if (section == nullptr || key == nullptr) {
        return 0;
    }
    // A null default reads as an empty one.
    std::string_view value = defaultValue != nullptr ? std::string_view(defaultValue) : std::string_view();
    std::optional<std::string_view> found;
    if (platform::IniFile* file = FileNamed(fileName); file != nullptr) {
        found = file->Read(section, key);
    }
    if (found) {
        value = *found;
    }
    // Leaving size - 1 keeps room for the terminator; with size 5, "hello" copies "hell" and
    // returns 4.
    std::size_t length = Utf8PrefixLength(value, size - 1);
    if (length > 0) {
        std::memcpy(buffer, value.data(), length);
    }
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view fileName)
{
    // An empty file name gives the default without asking the cache for a file.
    if (fileName.empty()) {
        return std::string(defaultValue);
    }
    platform::IniFile& file = platform::ProfileCache::Instance().FileNamed(fileName);
    std::optional<std::string_view> found = file.Read(section, key);
    return std::string(found ? *found : defaultValue);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName)
{
    if (section == nullptr) {
        // A null section, key and value together with a file name request a flush; any other use
        // of a null section fails.
        if (key == nullptr && value == nullptr && fileName != nullptr) {
            return FlushPrivateProfile(fileName).ok ? TRUE : FALSE;
        }
        return FALSE;
    }
    platform::IniFile* file = FileNamed(fileName);
    if (file == nullptr) {
        return FALSE;
    }
    bool done = false;
    // A null key deletes the whole section and a null value deletes the key, whatever value was
    // passed.
    if (key == nullptr) {
        done = file->DeleteSection(section);
    } else if (value == nullptr) {
        done = file->DeleteKey(section, key);
    } else {
        done = file->Write(section, key, value);
    }
    return done ? TRUE : FALSE;
}

ProfileFlushResult FlushPrivateProfile(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0') {
        return {.ok = false, .path = {}, .reason = "No file name"};
    }
    // The name is turned into a full path before the cache is asked to flush it.
    return platform::ProfileCache::Instance().Flush(platform::PrivateProfilePath(fileName));
}

ProfileFlushResult FlushAllPrivateProfiles() { return platform::ProfileCache::Instance().FlushAll(); }
