/*
 * Carries out a launch request on the Linux desktop and returns the launch result, plus a process
 * id when a program is started directly. LaunchOnDesktop checks the start folder, resolves the
 * target to an absolute path and calls stat on it. A target that does not exist may still be a web
 * address, opened through its scheme's handler type, or a bare program name found on PATH.
 * Existing folders, desktop entries, executables and other documents each go to their own helper,
 * which maps the verb onto default-application calls or a direct spawn. Only RunProgram and Print
 * report a pid; every other path reports 0.
 */
#include "platform/desktop/launch/launcher.h"

#include "platform/desktop/launch/argument_splitting.h"
#include "platform/desktop/launch/default_applications.h"
#include "platform/desktop/launch/process_spawner.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::launch {

namespace {

bool IsVerb(const LaunchRequest& request, std::string_view verb)
{
    // The comparison is exact and case-sensitive, so "Open" does not match "open".
    return request.verb.has_value() && *request.verb == verb;
}

bool OpensByDefault(const LaunchRequest& request)
{
    // No verb and the verb "open" both mean the default action.
    return !request.verb.has_value() || IsVerb(request, "open");
}

// "https://...", "mailto:...": a scheme of two or more letters and a colon. One letter
// followed by a colon is not a scheme.
bool IsAddress(std::string_view target)
{
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2 || std::isalpha(static_cast<unsigned char>(target[0])) == 0) {
        return false;
    }
    for (const char character : target.substr(0, colon)) {
        const auto byte = static_cast<unsigned char>(character);
        // Scheme characters are letters, digits, '+', '-' and '.', so "svn+ssh:" passes and "my
        // scheme:" fails on the space.
        if (std::isalnum(byte) == 0 && character != '+' && character != '-' && character != '.') {
            return false;
        }
    }
    return true;
}

std::string ParentFolder(const std::string& path)
{
    // Examples: "/etc/hosts" gives "/etc", "/x" gives "/" because the slash is at index 0, and
    // "notes.txt" gives ".".
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Absolute(const std::string& path)
{
    std::error_code ignored;
    // Errors are ignored; the error_code overload then returns an empty path, and a later stat of
    // "" fails.
    return std::filesystem::absolute(path, ignored).string();
}

// The target as an absolute path: relative ones are taken from the start folder when there
// is one. A program must be named absolutely, as the child changes its folder first.
std::string ResolvePath(const LaunchRequest& request)
{
    if (request.target.starts_with('/') || request.directory.empty()) {
        return Absolute(request.target);
    }
    // Example: target "a.txt" with directory "/home/u" gives "/home/u/a.txt"; with no directory
    // the target is taken relative to this process's working folder.
    return Absolute(request.directory + "/" + request.target);
}

int MissingTargetResult(const std::string& path)
{
    struct stat status {};
    const std::string parent = ParentFolder(path);
    // A missing parent, or a parent that is not a folder, makes "/nope/a.txt" kPathNotFound, while
    // "/tmp/nope.txt" in an existing "/tmp" is kFileNotFound.
    if (stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return launch_result::kPathNotFound;
    }
    return launch_result::kFileNotFound;
}

LaunchOutcome RunProgram(const std::string& program, const LaunchRequest& request)
{
    const auto arguments = SplitParameters(request.parameters);
    // If the splitter rejects the parameter string, nothing starts and the result is kBadFormat.
    if (!arguments) {
        return {launch_result::kBadFormat, 0};
    }
    const SpawnResult spawned = SpawnProcess(program, *arguments, request.directory);
    return {LaunchResultForError(spawned.error), spawned.pid};
}

LaunchOutcome Print(const std::string& path)
{
    const std::string printCommand = FindOnPath("lp");
    // Printing needs `lp` on PATH; without it the result is kNoAssociation.
    if (printCommand.empty()) {
        return {launch_result::kNoAssociation, 0};
    }
    // "--" ends `lp`'s option parsing, so a path beginning with '-' is read as a file and not as
    // an option.
    const SpawnResult spawned = SpawnProcess(printCommand, {"--", path}, {});
    return {LaunchResultForError(spawned.error), spawned.pid};
}

LaunchOutcome OpenFolder(const LaunchRequest& request, const std::string& path)
{
    // "explore" on a folder opens that folder itself in the directory type's default application.
    if (OpensByDefault(request) || IsVerb(request, "explore")) {
        return {OpenWithDefault(FileUri(path), "inode/directory"), 0};
    }
    // The verb is present here, because OpensByDefault returns false only when the verb has a
    // value.
    return {RunDesktopAction("inode/directory", *request.verb), 0};
}

LaunchOutcome OpenDocument(const LaunchRequest& request, const std::string& path)
{
    const std::string type = ContentTypeOf(path);
    if (OpensByDefault(request)) {
        return {OpenWithDefault(FileUri(path), type), 0};
    }
    if (IsVerb(request, "explore")) {
        // For a file, "explore" opens the folder that holds it.
        return {OpenWithDefault(FileUri(ParentFolder(path)), "inode/directory"), 0};
    }
    if (IsVerb(request, "edit")) {
        // Text types open with the text/plain default, the editor; other types fall back to their
        // own default application.
        return {OpenWithDefault(FileUri(path), IsTextType(type) ? "text/plain" : type), 0};
    }
    if (IsVerb(request, "play")) {
        // "play" on a type that is not audio or video returns kNoAssociation without opening
        // anything.
        return {IsMediaType(type) ? OpenWithDefault(FileUri(path), type) : launch_result::kNoAssociation, 0};
    }
    if (IsVerb(request, "print")) {
        return Print(path);
    }
    return {RunDesktopAction(type, *request.verb), 0};
}

LaunchOutcome OpenAddress(const LaunchRequest& request)
{
    // IsAddress has already found a colon. Example: "mailto:a@b" gives the type
    // "x-scheme-handler/mailto".
    const std::size_t colon = request.target.find(':');
    const std::string scheme = request.target.substr(0, colon);
    const std::string handler = "x-scheme-handler/" + scheme;
    if (OpensByDefault(request)) {
        return {OpenWithDefault(request.target, handler), 0};
    }
    return {RunDesktopAction(handler, *request.verb), 0};
}

}  // namespace

LaunchOutcome LaunchOnDesktop(const LaunchRequest& request)
{
    if (request.target.empty()) {
        return {launch_result::kFileNotFound, 0};
    }
    struct stat status {};
    // A start folder that is given must exist and be a folder. This is checked before the target,
    // so a bad folder wins over a bad target.
    if (!request.directory.empty() && (stat(request.directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))) {
        return {launch_result::kPathNotFound, 0};
    }
    const std::string path = ResolvePath(request);
    if (stat(path.c_str(), &status) != 0) {
        // The address check runs only after stat has failed, so an existing local file whose name
        // looks like "ab:c" still opens as a file.
        if (IsAddress(request.target)) {
            return OpenAddress(request);
        }
        // Only names without a slash are searched on PATH, and only for the default verb; anything
        // else falls through to the missing-target result.
        if (request.target.find('/') == std::string::npos) {
            if (const std::string program = FindOnPath(request.target); !program.empty() && OpensByDefault(request)) {
                // The found path is anchored to our own working folder before the child switches
                // to the start folder.
                return RunProgram(Absolute(program), request);
            }
        }
        return {MissingTargetResult(path), 0};
    }
    // Folders are handled before the desktop-entry and execute-permission checks, so a folder with
    // its execute bit set opens as a folder.
    if (S_ISDIR(status.st_mode)) {
        return OpenFolder(request, path);
    }
    // Desktop entries are recognised by their exact, case-sensitive suffix; with a verb other than
    // open they go to OpenDocument.
    const bool desktopEntry = path.ends_with(".desktop");
    if (desktopEntry && OpensByDefault(request)) {
        return {LaunchDesktopEntry(path), 0};
    }
    // An executable file runs directly only for the default verb; other verbs treat it as a
    // document.
    if (!desktopEntry && OpensByDefault(request) && access(path.c_str(), X_OK) == 0) {
        return RunProgram(path, request);
    }
    return OpenDocument(request, path);
}

}  // namespace platform::launch
