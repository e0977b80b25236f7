// Documents, folders and web addresses open with the desktop's own choices, read from the
// freedesktop application database through GIO: the default application of the content
// type, the default text editor, media player and file manager, and an application's own
// desktop actions for other verbs.
#pragma once

#include <string>

namespace platform::launch {

// Opens `uri` (a file:// address for a local path) with the default application for
// `contentType`. Returns a launch result.
int OpenWithDefault(const std::string& uri, const std::string& contentType);
// The content type of a local file, by its name and its first bytes.
std::string ContentTypeOf(const std::string& path);
[[nodiscard]] bool IsTextType(const std::string& contentType);
[[nodiscard]] bool IsMediaType(const std::string& contentType);
// Runs the default application's desktop action whose id or name is `verb` (letter case
// ignored), for the default application of `contentType`.
int RunDesktopAction(const std::string& contentType, const std::string& verb);
// Starts a desktop entry file (.desktop) as its own application.
int LaunchDesktopEntry(const std::string& path);
// The file:// address of a local path.
std::string FileUri(const std::string& path);

}  // namespace platform::launch
