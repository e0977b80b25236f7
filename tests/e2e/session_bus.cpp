/*
 * Starts a dbus-daemon of its own on a socket in a fresh temporary folder and learns its address
 * from the first line the daemon prints to a pipe. Start waits up to ten seconds for that line. On
 * any failure it returns nullptr, and the destructor of the half-built object still stops whatever
 * process and folder were already recorded.
 */
#include "session_bus.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
constexpr auto kStartTimeout = std::chrono::seconds(10);

}  // namespace

bool SessionBus::Available()
{
    return access(kDaemon, X_OK) == 0;
}

std::unique_ptr<SessionBus> SessionBus::Start(std::string* error)
{
    std::unique_ptr<SessionBus> bus(new SessionBus());
    std::string folder = (std::filesystem::temp_directory_path() / "quillet-bus-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's own writable buffer.
    if (mkdtemp(folder.data()) == nullptr) {
        *error = "no temporary folder for the bus";
        return nullptr;
    }
    bus->m_folder = folder;
    const std::string listen = "--address=unix:path=" + folder + "/bus";
    int addressPipe[2];
    if (pipe(addressPipe) != 0) {
        *error = "no pipe";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, addressPipe[1], STDOUT_FILENO);
    // The child keeps only the write end, as its stdout.
    posix_spawn_file_actions_addclose(&actions, addressPipe[0]);
    const char* arguments[] = {kDaemon, "--session", "--nofork", "--nopidfile", listen.c_str(), "--print-address",
                               nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, kDaemon, &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent closes its write end, the daemon holds the last one, so read returns 0 if
    // the daemon exits instead of blocking.
    close(addressPipe[1]);
    if (spawned != 0) {
        close(addressPipe[0]);
        *error = "dbus-daemon could not be started";
        return nullptr;
    }
    bus->m_daemon = pid;
    // The daemon prints its address once it listens.
    std::string address;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // The address may come in pieces. The loop ends at the first newline, the deadline, a poll
    // timeout or error, or end of file.
    while (address.find('\n') == std::string::npos) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd readable{addressPipe[0], POLLIN, 0};
        if (remaining <= 0 || poll(&readable, 1, static_cast<int>(remaining)) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t count = read(addressPipe[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        address.append(buffer, static_cast<std::size_t>(count));
    }
    close(addressPipe[0]);
    if (address.find('\n') == std::string::npos) {
        *error = "dbus-daemon did not print its address";
        return nullptr;
    }
    // Only the text before the first newline is kept, without its line ending.
    bus->m_address = address.substr(0, address.find('\n'));
    return bus;
}

SessionBus::~SessionBus()
{
    if (m_daemon > 0) {
        kill(m_daemon, SIGTERM);
        int status = 0;
        // waitpid is retried when a signal interrupts it, so the daemon is reaped before the
        // folder is removed.
        while (waitpid(m_daemon, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

}  // namespace e2e
