// A private X server for a test suite: Xvfb at 96 DPI on a display number the server picks
// itself, optionally with the openbox window manager and the trayer system tray. Each
// start waits, with a deadline, until the part is ready; everything started is stopped
// (by process id) when the object goes.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace e2e {

struct VirtualDisplayOptions {
    bool windowManager = false;
    bool tray = false;
};

class VirtualDisplay {
public:
    // Whether an Xvfb binary is installed; tests skip without one.
    static bool Available();
    // nullptr, with the reason, when something did not start in time.
    static std::unique_ptr<VirtualDisplay> Start(const VirtualDisplayOptions& options, std::string* error);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }

    bool StartTray(std::string* error);
    void StopTray();
    // Ends the X server at once, as a crash or a logout would.
    void StopServer();

private:
    VirtualDisplay() = default;
    bool StartServer(std::string* error);
    bool StartWindowManager(std::string* error);
    pid_t Spawn(const char* const* arguments) const;

    std::string m_name;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    pid_t m_tray = -1;
};

}  // namespace e2e
