/*
 * Finds, activates and inspects top-level windows of other programs, and exchanges a private
 * system-command client message with them. Find walks the window tree breadth first from the root,
 * to a fixed depth and top-most window first, looking for an exact title match. Windows are handed
 * around as ForeignWindow tokens holding the XID, where 0 stands for no window. Every method that
 * takes a token, and Find as well, does nothing when the connection is lost, and the token methods
 * also do nothing when the token is 0. Activate asks the window manager through _NET_ACTIVE_WINDOW
 * when one runs, and otherwise raises and focuses the window itself.
 */
#include "platform/host/x11/x11_foreign_windows.h"

#include "platform/host/x11/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace platform::x11 {

namespace {

// Three levels reach the root's children, their children and the children of those. A client
// reparented into a window manager frame under the root, for example, is found at the second
// level.
constexpr int kSearchDepth = 3;
// Source indication 2 in _NET_ACTIVE_WINDOW stands for a pager rather than an application, as EWMH
// defines it.
constexpr long kSourcePager = 2;

std::vector<Window> ChildrenOf(Display* display, Window parent)
{
    Window root = 0;
    Window ignoredParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    // A window that vanished meanwhile has no children; the error is trapped.
    if (XQueryTree(display, parent, &root, &ignoredParent, &children, &count) != 0 && children != nullptr) {
        result.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return result;
}

}  // namespace

ForeignWindows::ForeignWindows(Connection& connection) : m_connection(connection)
{
}

std::optional<ForeignWindow> ForeignWindows::Find(std::string_view title, const std::function<bool(Window)>& isOwn)
{
    if (m_connection.Lost()) {
        return std::nullopt;
    }
    Display* display = m_connection.XDisplay();
    const Atoms& atoms = m_connection.KnownAtoms();
    std::vector<Window> level{m_connection.Root()};
    // Breadth first, so a match nearer the root wins over a deeper one. An empty level ends the
    // search early.
    for (int depth = 0; depth < kSearchDepth && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (const Window parent : level) {
            const std::vector<Window> children = ChildrenOf(display, parent);
            next.insert(next.end(), children.begin(), children.end());
        }
        // Top-most first, as the stacking order lists them last.
        for (auto window = next.rbegin(); window != next.rend(); ++window) {
            // Windows that the caller calls its own are skipped, so the program never finds
            // itself.
            if (isOwn(*window)) {
                continue;
            }
            const std::optional<std::string> name = ReadWindowTitle(display, *window, atoms.netWmName, atoms.utf8String);
            // The title must equal `title` exactly; a partial or case-different name is no match.
            if (name && *name == title) {
                return ForeignWindow{static_cast<std::uint64_t>(*window)};
            }
        }
        level = std::move(next);
    }
    return std::nullopt;
}

void ForeignWindows::Activate(ForeignWindow window)
{
    if (m_connection.Lost() || window.token == 0) {
        return;
    }
    Display* display = m_connection.XDisplay();
    const auto target = static_cast<Window>(window.token);
    if (m_connection.WindowManagerRunning()) {
        // data[1] is the newest server time seen, or CurrentTime if no event has carried one yet.
        m_connection.SendToRoot(target, m_connection.KnownAtoms().netActiveWindow,
                                {kSourcePager, static_cast<long>(m_connection.LastTimestamp()), 0, 0, 0});
    } else {
        XWindowAttributes attributes{};
        // Only a viewable window is raised and focused; a window that is unmapped or gone is left
        // as it is.
        if (XGetWindowAttributes(display, target, &attributes) != 0 && attributes.map_state == IsViewable) {
            XRaiseWindow(display, target);
            XSetInputFocus(display, target, RevertToParent, CurrentTime);
        }
    }
    // Xlib buffers requests, so the flush sends them now rather than at the next read of events.
    XFlush(display);
}

bool ForeignWindows::IsMinimized(ForeignWindow window)
{
    if (m_connection.Lost() || window.token == 0) {
        return false;
    }
    Display* display = m_connection.XDisplay();
    const Atoms& atoms = m_connection.KnownAtoms();
    const auto target = static_cast<Window>(window.token);
    // WM_STATE uses its own atom as the property type, and its first long holds the state.
    if (const auto state = ReadLongs(display, target, atoms.wmState, atoms.wmState, 2); state && !state->empty()) {
        if ((*state)[0] == IconicState || (*state)[0] == WithdrawnState) {
            return true;
        }
    }
    // Reads up to 64 atoms from _NET_WM_STATE, looking for the hidden state.
    constexpr long kMostStates = 64;
    if (const auto states = ReadLongs(display, target, atoms.netWmState, XA_ATOM, kMostStates)) {
        if (std::find(states->begin(), states->end(), static_cast<long>(atoms.netWmStateHidden)) != states->end()) {
            return true;
        }
    }
    // Unmapped with no state said is withdrawn: hidden in the tray.
    XWindowAttributes attributes{};
    // If the window is gone, XGetWindowAttributes fails and the result is false.
    return XGetWindowAttributes(display, target, &attributes) != 0 && attributes.map_state == IsUnmapped;
}

void ForeignWindows::PostSystemCommand(ForeignWindow window, WindowManagerRequest request)
{
    if (m_connection.Lost() || window.token == 0) {
        return;
    }
    // The request's enum value goes in data.l[0], which ReceivedSystemCommand reads on the
    // receiving side.
    m_connection.SendToWindow(static_cast<Window>(window.token), m_connection.KnownAtoms().systemCommand,
                              {static_cast<long>(request), 0, 0, 0, 0});
    XFlush(m_connection.XDisplay());
}

std::optional<WindowManagerRequest> ForeignWindows::ReceivedSystemCommand(const XClientMessageEvent& event) const
{
    if (event.message_type != m_connection.KnownAtoms().systemCommand || event.format != 32) {
        return std::nullopt;
    }
    const long value = event.data.l[0];
    // Values outside Close..Restore are dropped rather than cast into the enum.
    if (value < static_cast<long>(WindowManagerRequest::Close) || value > static_cast<long>(WindowManagerRequest::Restore)) {
        return std::nullopt;
    }
    return static_cast<WindowManagerRequest>(value);
}

}  // namespace platform::x11
