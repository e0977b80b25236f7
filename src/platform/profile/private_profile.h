// The private profile functions of the desktop API, over the cached profile files.
//
// Reads are served from memory. Writes change the cached copy only and return at once;
// FlushPrivateProfile or FlushAllPrivateProfiles writes the changes, each file in one
// atomic replace, and reports a failure with its reason.
//
// A file name without '/' names a file in the "Windows directory" (GetWindowsDirectoryPath);
// a name with '/' is used as given, relative to the current folder if it does not start
// with '/'.
//
// Values read back exactly as they were written, blanks and quotation marks included; a
// value with a line break, or a name the format cannot hold, is refused.
#pragma once

#include "platform/base/win_types.h"
#include "platform/profile/profile_flush_result.h"

#include <string>
#include <string_view>

// $XDG_CONFIG_HOME/Orvantic (default ~/.config/Orvantic), without a trailing '/'.
std::string GetWindowsDirectoryPath();

// Copies at most size - 1 bytes of the value (or of the default when the key or section is
// missing), never cutting a UTF-8 character, and always terminates the buffer. Returns the
// number of bytes copied. A null section or key gives an empty buffer and 0.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName);

// The whole value, or the default.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view fileName);

// Sets a value; a null value deletes the key; a null key deletes the section with all its
// keys. With section, key and value all null, flushes the file. Returns FALSE, changing
// nothing, for a value with a line break or a name that the file cannot hold.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

ProfileFlushResult FlushPrivateProfile(const char* fileName);
ProfileFlushResult FlushAllPrivateProfiles();

namespace platform {

// The file a profile file name stands for, as an absolute, normalised path.
[[nodiscard]] std::string PrivateProfilePath(std::string_view fileName);

}  // namespace platform
