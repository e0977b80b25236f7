// Starting a program directly, never through a shell: posix_spawn with the arguments as
// given, the start folder as the working folder, in a session of its own, with default
// signal handling, an empty signal mask and no descriptor of ours beyond the standard three.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::launch {

struct SpawnResult {
    int error = 0;   // errno of the failure, 0 on success
    pid_t pid = 0;
};

// `program` is a path (absolute, or relative to the caller's working folder); arguments
// follow argv[0], which is `program` itself. An empty directory keeps ours.
SpawnResult SpawnProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory);

// The launch result (shell numbering) for a spawn failure's errno.
int LaunchResultForError(int error);

// The first executable named `name` on PATH, or empty.
std::string FindOnPath(const std::string& name);

}  // namespace platform::launch
