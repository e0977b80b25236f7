/*
 * Installs, once per process, a SIGCHLD handler that reaps every ended child with waitpid.
 */
#include "platform/desktop/launch/child_reaper.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/wait.h>

namespace platform::launch {

namespace {

void OnChildEnded(int)
{
    const int savedError = errno;
    // Loops because one signal can stand for several ended children, and WNOHANG stops at the
    // first child still running. errno is restored because the interrupted code may read it.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = savedError;
}

}  // namespace

void CollectEndedChildren()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_handler = OnChildEnded;
        sigemptyset(&action.sa_mask);
        // SA_NOCLDSTOP sends no signal for a stopped child, and SA_RESTART resumes interrupted
        // system calls.
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigaction(SIGCHLD, &action, nullptr);
        // Children that ended before the handler existed.
        OnChildEnded(0);
    });
}

}  // namespace platform::launch
