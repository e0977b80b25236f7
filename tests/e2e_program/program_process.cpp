/*
 * Runs the program under test with posix_spawn. Its environment is copied from the test's own, but
 * DISPLAY, XDG_CONFIG_HOME and DBUS_SESSION_BUS_ADDRESS are replaced. Standard input comes from
 * /dev/null, and standard output and error are appended to the log file. Where pidfd_open exists,
 * WaitForExit sleeps in poll on a process descriptor until the child ends; otherwise it wakes in
 * short slices. Reap alone collects the child and caches its status in m_status, so Running,
 * WaitForExit and Signal agree once it has ended. Signal never sends to the pid after reaping.
 */
#include "program_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace program_e2e {

namespace {

using Clock = std::chrono::steady_clock;
// The destructor waits up to this long after SIGTERM, and as long again after SIGKILL.
constexpr std::chrono::seconds kTerminateTimeout{10};
// Without a process descriptor the wait looks again this often.
constexpr int kSliceMilliseconds = 10;

// These three are dropped from the copy and appended with the test's values, so each appears
// exactly once.
bool IsReplaced(std::string_view variable)
{
    return variable.starts_with("DISPLAY=") || variable.starts_with("XDG_CONFIG_HOME=") ||
           variable.starts_with("DBUS_SESSION_BUS_ADDRESS=");
}

// -1 when the headers lack the call or the call fails; WaitForExit then falls back to slices.
int OpenExitDescriptor(pid_t pid)
{
#if defined(SYS_pidfd_open)
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

std::unique_ptr<ProgramProcess> ProgramProcess::Start(const std::filesystem::path& program,
                                                      const std::string& displayName,
                                                      const std::filesystem::path& configHome,
                                                      const std::filesystem::path& logFile,
                                                      const std::string& sessionBus)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!IsReplaced(*variable)) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("DISPLAY=" + displayName);
    environment.push_back("XDG_CONFIG_HOME=" + configHome.string());
    // The test's own bus or none, whatever desktop runs the tests.
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + sessionBus);
    // Pointers into `environment`'s strings, which must outlive the posix_spawn call.
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) {
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);

    std::string path = program.string();
    char* const arguments[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // O_APPEND lets several programs in one test share one log; 0600 applies only to a new file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Runs after the open, so standard error joins the same log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int status = posix_spawn(&pid, path.c_str(), &actions, nullptr, arguments, environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than setting errno.
    if (status != 0) {
        return nullptr;
    }
    // The exit descriptor may be -1, which WaitForExit handles.
    return std::unique_ptr<ProgramProcess>(new ProgramProcess(pid, OpenExitDescriptor(pid)));
}

ProgramProcess::ProgramProcess(pid_t pid, int exitDescriptor) : m_pid(pid), m_exitDescriptor(exitDescriptor)
{
}

ProgramProcess::~ProgramProcess()
{
    if (Running()) {
        Signal(SIGCONT);  // a test may have stopped it
        Signal(SIGTERM);
        if (!WaitForExit(kTerminateTimeout)) {
            Signal(SIGKILL);
            WaitForExit(kTerminateTimeout);
        }
    }
    if (m_exitDescriptor >= 0) {
        close(m_exitDescriptor);
    }
}

bool ProgramProcess::Signal(int signal) const
{
    // Once m_status is set the child has been reaped, and its pid may already belong to another
    // process.
    return !m_status && kill(m_pid, signal) == 0;
}

bool ProgramProcess::Reap()
{
    if (m_status) {
        return true;
    }
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(m_pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Under WNOHANG, 0 means the child still runs; other errors also count as not yet ended.
    if (result != m_pid) {
        return false;
    }
    // Without WUNTRACED a stopped child is not reported, so the status is either an exit or a
    // death by signal.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

std::optional<int> ProgramProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!Reap()) {
        // Rounded up, so 0.3 ms left becomes 1 ms and the loop does not time out early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return std::nullopt;
        }
        if (m_exitDescriptor >= 0) {
            pollfd ended{m_exitDescriptor, POLLIN, 0};
            // Wakes when the child ends or at the deadline; the loop then reaps or checks the time
            // again, and an interrupted poll just loops.
            poll(&ended, 1, static_cast<int>(left));
        } else {
            // A poll with no descriptors serves as a sleep of at most 10 ms.
            poll(nullptr, 0, static_cast<int>(std::min<long long>(left, kSliceMilliseconds)));
        }
    }
    return m_status;
}

bool ProgramProcess::Running()
{
    // Reaps the child as a side effect once it has ended.
    return !Reap();
}

}  // namespace program_e2e
