/*
 * Starts programs with posix_spawn and maps spawn failures to launch results. SpawnProcess builds
 * argv with the program path as argv[0] and filters the environment. It prepares signal and
 * descriptor handling through two wrappers that live only for the call and release their posix
 * objects when it returns. The program path is passed to posix_spawn unchanged, with no PATH
 * search; FindOnPath does the PATH lookup separately through GLib.
 */
#include "platform/desktop/launch/process_spawner.h"

#include "platform/desktop/launch/child_reaper.h"
#include "platform/host/launch_request.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <glib.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace platform::launch {

namespace {

// The environment minus what describes our own start (a launched program would otherwise
// claim our start-up notification).
std::vector<char*> ChildEnvironment()
{
    std::vector<char*> environment;
    // The vector holds pointers into the existing environ strings, so it is only good while the
    // environment stays unchanged; SpawnProcess uses it at once.
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        // 19 is the length of the prefix including '=', so a variable such as DESKTOP_STARTUP_IDX
        // is kept.
        if (std::strncmp(*variable, "DESKTOP_STARTUP_ID=", 19) != 0) {
            environment.push_back(*variable);
        }
    }
    // posix_spawn expects envp to end with a null pointer.
    environment.push_back(nullptr);
    return environment;
}

class SpawnAttributes {
public:
    SpawnAttributes()
    {
        posix_spawnattr_init(&m_attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        sigset_t defaults;
        sigfillset(&defaults);
        // SIGKILL and SIGSTOP cannot be caught or ignored, so there is nothing to reset for them.
        sigdelset(&defaults, SIGKILL);
        sigdelset(&defaults, SIGSTOP);
        posix_spawnattr_setsigdefault(&m_attributes, &defaults);
        // Without SETSIGMASK and SETSIGDEF the mask and default set above would be ignored. SETSID
        // puts the child in a new session of its own.
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    [[nodiscard]] const posix_spawnattr_t* Get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes{};
};

class FileActions {
public:
    explicit FileActions(const std::string& directory)
    {
        posix_spawn_file_actions_init(&m_actions);
        // Every descriptor from 3 up is closed in the child, leaving stdin, stdout and stderr.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
        if (!directory.empty()) {
            // The folder change happens in the child before exec, so a relative program path would
            // be looked up from the new folder.
            posix_spawn_file_actions_addchdir_np(&m_actions, directory.c_str());
        }
    }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    [[nodiscard]] const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
};

}  // namespace

SpawnResult SpawnProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory)
{
    CollectEndedChildren();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    // posix_spawn takes char* const*; the strings are not changed and outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> environment = ChildEnvironment();
    const SpawnAttributes attributes;
    const FileActions actions(directory);
    SpawnResult result;
    // posix_spawn returns its error number directly rather than setting errno.
    result.error = posix_spawn(&result.pid, program.c_str(), actions.Get(), attributes.Get(), argv.data(),
                               environment.data());
    if (result.error != 0) {
        // A failed spawn always reports pid 0.
        result.pid = 0;
    }
    return result;
}

int LaunchResultForError(int error)
{
    // Example: ENOENT gives kFileNotFound; any errno not listed gives kOutOfResources.
    switch (error) {
    case 0:
        return launch_result::kSucceeded;
    case ENOENT:
    case ELOOP:
    case ENAMETOOLONG:
        return launch_result::kFileNotFound;
    case ENOTDIR:
        return launch_result::kPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return launch_result::kAccessDenied;
    case ENOEXEC:
    case EISDIR:
    case ELIBBAD:
        return launch_result::kBadFormat;
    case ENOMEM:
    case E2BIG:
        return launch_result::kOutOfMemory;
    default:
        return launch_result::kOutOfResources;
    }
}

std::string FindOnPath(const std::string& name)
{
    // GLib returns a newly allocated string or NULL; g_free accepts NULL, so both cases free
    // cleanly.
    gchar* found = g_find_program_in_path(name.c_str());
    std::string path = found != nullptr ? found : "";
    g_free(found);
    return path;
}

}  // namespace platform::launch
