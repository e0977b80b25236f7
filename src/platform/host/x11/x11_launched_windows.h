// The start state of a launched program: a program we started ourselves (its process id is
// known) and asked to start minimized or maximized gets that state for its first window, when
// the window manager lists a window whose _NET_WM_PID is that process within ten seconds.
// Programs opened through a default application are started by GIO, so their process is
// not ours to match; they start as they choose.
#pragma once

#include "platform/host/launch_request.h"
#include "platform/host/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <set>
#include <sys/types.h>
#include <vector>

namespace platform::x11 {

class LaunchedWindows {
public:
    explicit LaunchedWindows(Connection& connection) : m_connection(connection) {}

    void Expect(pid_t process, LaunchWindowState state, std::uint64_t now);
    // The window manager's list of clients changed.
    void OnClientListChanged(std::uint64_t now);

private:
    struct Pending {
        pid_t process = 0;
        LaunchWindowState state = LaunchWindowState::Normal;
        std::uint64_t deadline = 0;
    };
    [[nodiscard]] std::vector<Window> ClientList() const;
    void Apply(Window window, LaunchWindowState state);

    Connection& m_connection;
    std::vector<Pending> m_pending;
    std::set<Window> m_known;  // clients listed before, so only new ones are looked at
};

}  // namespace platform::x11
