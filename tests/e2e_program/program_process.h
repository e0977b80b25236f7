// The program under test as a child process. It gets the display and the configuration
// folder it is given in place of the test's own, and writes its output to a log file. A
// process still running when the object goes is ended (SIGTERM, then SIGKILL) and reaped,
// so no test leaves one behind.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace program_e2e {

class ProgramProcess {
public:
    // nullptr when the program cannot be started. Without `sessionBus` it has no D-Bus
    // session bus, so its tray icon goes to the display's XEmbed tray.
    static std::unique_ptr<ProgramProcess> Start(const std::filesystem::path& program, const std::string& displayName,
                                                 const std::filesystem::path& configHome,
                                                 const std::filesystem::path& logFile,
                                                 const std::string& sessionBus = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    [[nodiscard]] pid_t Id() const { return m_pid; }
    bool Signal(int signal) const;
    // The exit status once the process has ended, or nullopt while it still runs at the
    // deadline. A death by signal n reads as 128 + n, as a shell reports it.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    [[nodiscard]] bool Running();

private:
    ProgramProcess(pid_t pid, int exitDescriptor);
    bool Reap();

    pid_t m_pid;
    int m_exitDescriptor;  // readable once the process has ended; -1 where the kernel has none
    std::optional<int> m_status;
};

}  // namespace program_e2e
