/*
 * Applies a requested start state to the first new top-level window whose _NET_WM_PID matches a
 * process the caller launched. Expect records the process with a ten-second deadline. When nothing
 * was pending, it also snapshots the window manager's client list, so windows that were already
 * open are never matched. OnClientListChanged runs whenever that list changes: it drops expired
 * entries, reads the process id of each window not seen before, and applies and forgets the first
 * match.
 */
#include "platform/host/x11/x11_launched_windows.h"

#include "platform/host/x11/x11_properties.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace platform::x11 {

namespace {

constexpr std::uint64_t kWaitMilliseconds = 10000;
constexpr long kNetWmStateAdd = 1;
constexpr long kSourcePager = 2;

}  // namespace

void LaunchedWindows::Expect(pid_t process, LaunchWindowState state, std::uint64_t now)
{
    // Normal needs no action, and a process id of zero or below can never match a window's
    // _NET_WM_PID.
    if (state == LaunchWindowState::Normal || process <= 0) {
        return;
    }
    if (m_pending.empty()) {
        const std::vector<Window> clients = ClientList();
        m_known = std::set<Window>(clients.begin(), clients.end());
    }
    m_pending.push_back({process, state, now + kWaitMilliseconds});
}

void LaunchedWindows::OnClientListChanged(std::uint64_t now)
{
    // Expiry is checked only here. An entry made at now 5000 has deadline 15000 and is dropped by
    // the first list change at 15000 or later.
    std::erase_if(m_pending, [now](const Pending& pending) { return pending.deadline <= now; });
    if (m_pending.empty()) {
        m_known.clear();
        return;
    }
    const Atoms& atoms = m_connection.KnownAtoms();
    for (const Window window : ClientList()) {
        // Every listed window joins m_known, matched or not, so each window is read once.
        if (!m_known.insert(window).second) {
            continue;
        }
        const auto pid = ReadLongs(m_connection.XDisplay(), window, atoms.netWmPid, XA_CARDINAL, 1);
        if (!pid || pid->empty()) {
            continue;
        }
        const auto match = std::find_if(m_pending.begin(), m_pending.end(),
                                        [&](const Pending& pending) { return pending.process == (*pid)[0]; });
        if (match != m_pending.end()) {
            Apply(window, match->state);
            // Erasing the match means a later window of the same process is left alone.
            m_pending.erase(match);
        }
    }
}

std::vector<Window> LaunchedWindows::ClientList() const
{
    const auto clients = ReadLongs(m_connection.XDisplay(), m_connection.Root(), m_connection.KnownAtoms().netClientList,
                                   XA_WINDOW, 65536);
    std::vector<Window> windows;
    if (clients) {
        for (const long client : *clients) {
            windows.push_back(static_cast<Window>(client));
        }
    }
    return windows;
}

void LaunchedWindows::Apply(Window window, LaunchWindowState state)
{
    Display* display = m_connection.XDisplay();
    if (state == LaunchWindowState::Minimized) {
        XIconifyWindow(display, window, m_connection.Screen());
    } else {
        const Atoms& atoms = m_connection.KnownAtoms();
        // Any state other than Minimized becomes an EWMH _NET_WM_STATE add request for both
        // maximized states, marked as coming from a pager.
        m_connection.SendToRoot(window, atoms.netWmState,
                                {kNetWmStateAdd, static_cast<long>(atoms.netWmStateMaximizedVertical),
                                 static_cast<long>(atoms.netWmStateMaximizedHorizontal), kSourcePager, 0});
    }
    // Sends the request now rather than at the next event read.
    XFlush(display);
}

}  // namespace platform::x11
