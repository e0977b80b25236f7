/*
 * Opens an X display and sets up the state that the rest of the X11 host reads through this
 * object: the screen, the root, a 24-bit TrueColor visual with its colormap, the interned atoms,
 * an error trap and whether a window manager runs. Open creates the object and then runs
 * Initialize on it; if either step fails it returns nullptr, and the destructor closes whatever
 * display was opened. A broken connection is turned into the m_lost flag, which
 * RefreshWindowManager, WaitForEvent and the destructor check before they talk to the server. The
 * two Send methods wrap 32-bit client messages.
 */
#include "platform/host/x11/x11_connection.h"

#include "platform/host/x11/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <poll.h>

namespace platform::x11 {

namespace {

// Xlib calls this process-wide handler first when a connection breaks; the exit handler
// registered for each display decides what happens next. It stays quiet and returns.
int IgnoreIoError(Display*)
{
    return 0;
}

// Adapts XCheckIfEvent's C predicate to a std::function. The `argument` is the address of the
// caller's function object, which WaitForEvent passes and which lives for the whole call.
Bool MatchesPredicate(Display*, XEvent* event, XPointer argument)
{
    const auto& matches = *reinterpret_cast<const std::function<bool(const XEvent&)>*>(argument);
    return matches(*event) ? True : False;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open(const char* displayName, std::string* errorOut)
{
    std::unique_ptr<Connection> connection(new Connection());
    connection->m_display = XOpenDisplay(displayName);
    if (connection->m_display == nullptr) {
        if (errorOut != nullptr) {
            // Reports the display name it tried. With nullptr, Xlib falls back on DISPLAY, so that
            // value is the one named in the message.
            const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
            *errorOut = std::string("cannot open the X display ") + (name != nullptr ? name : "(DISPLAY is not set)");
        }
        return nullptr;
    }
    // When this fails, the unique_ptr drops the object here and its destructor closes the display
    // that is already open.
    if (!connection->Initialize(errorOut)) {
        return nullptr;
    }
    return connection;
}

bool Connection::Initialize(std::string* errorOut)
{
    auto fail = [errorOut](const char* reason) {
        if (errorOut != nullptr) {
            *errorOut = reason;
        }
        return false;
    };
    XSetIOErrorHandler(&IgnoreIoError);
    // The exit handler gets `this`, so the display must not outlive this object; the destructor
    // closes it.
    XSetIOErrorExitHandler(m_display, &Connection::ConnectionBroke, this);
    m_errors = std::make_unique<ErrorTrap>(m_display);
    m_screen = DefaultScreen(m_display);
    m_root = RootWindow(m_display, m_screen);

    XVisualInfo info{};
    // Only a visual with exactly these masks is accepted, so a pixel is laid out as 0x00RRGGBB.
    // For example, red 255, green 128, blue 0 becomes 0xFF8000.
    if (XMatchVisualInfo(m_display, m_screen, 24, TrueColor, &info) == 0 || info.red_mask != 0xFF0000 ||
        info.green_mask != 0x00FF00 || info.blue_mask != 0x0000FF) {
        return fail("the X display offers no 24-bit TrueColor visual with 8-bit RGB channels");
    }
    m_visual = info.visual;
    // The default visual can share the screen's default colormap. Any other visual needs its own
    // colormap, which is marked as owned so that the destructor frees it.
    if (VisualIsDefault()) {
        m_colormap = DefaultColormap(m_display, m_screen);
    } else {
        m_colormap = XCreateColormap(m_display, m_root, m_visual, AllocNone);
        m_ownColormap = true;
    }
    if (!m_atoms.Intern(m_display, m_screen)) {
        return fail("the X server refused to intern the host's atoms");
    }
    // Property changes tell of a window manager coming or going; structure notifications
    // carry a new tray's MANAGER announcement.
    XSelectInput(m_display, m_root, PropertyChangeMask | StructureNotifyMask);
    // Reads the window manager state once at start; after that, PropertyNotify on the root
    // triggers the refresh.
    RefreshWindowManager();
    return true;
}

Connection::~Connection()
{
    if (m_display == nullptr) {
        return;
    }
    // A lost connection takes no more requests, so the owned colormap is left unfreed in that
    // case.
    if (m_ownColormap && !m_lost) {
        XFreeColormap(m_display, m_colormap);
    }
    // Closing a broken connection only frees it: Xlib sends nothing once the exit handler
    // has returned.
    XCloseDisplay(m_display);
    // The trap is released only after the display is closed, so errors reported during the close
    // still find it registered.
    m_errors.reset();
}

void Connection::RefreshWindowManager()
{
    // Both flags are cleared first, so every early return below leaves them false.
    m_windowManager = false;
    m_frameExtentsRequest = false;
    if (m_lost) {
        return;
    }
    const auto check = ReadLongs(m_display, m_root, m_atoms.netSupportingWmCheck, XA_WINDOW, 1);
    if (!check || check->empty() || (*check)[0] == 0) {
        return;
    }
    // The check window names itself while its window manager lives; a stale property left
    // by a window manager that crashed points at nothing.
    const auto window = static_cast<Window>((*check)[0]);
    const auto confirm = ReadLongs(m_display, window, m_atoms.netSupportingWmCheck, XA_WINDOW, 1);
    if (!confirm || confirm->empty() || static_cast<Window>((*confirm)[0]) != window) {
        return;
    }
    m_windowManager = true;
    // At most 4096 atoms are read from _NET_SUPPORTED; an atom listed after them would not be
    // seen.
    constexpr long kMostSupported = 4096;
    if (const auto supported = ReadLongs(m_display, m_root, m_atoms.netSupported, XA_ATOM, kMostSupported)) {
        m_frameExtentsRequest = std::find(supported->begin(), supported->end(),
                                          static_cast<long>(m_atoms.netRequestFrameExtents)) != supported->end();
    }
}

void Connection::NoteTimestamp(Time time)
{
    // CurrentTime (0) is not a real server time, so events that carry it keep the previous
    // timestamp.
    if (time != CurrentTime) {
        m_lastTimestamp = time;
    }
}

bool Connection::WaitForEvent(const std::function<bool(const XEvent&)>& matches, int timeoutMilliseconds,
                              XEvent& found)
{
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so events that wake the loop but do not match never lengthen the
    // wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        if (m_lost) {
            return false;
        }
        // XCheckIfEvent flushes and reads what has arrived before it looks.
        if (XCheckIfEvent(m_display, &found, &MatchesPredicate,
                          reinterpret_cast<XPointer>(const_cast<std::function<bool(const XEvent&)>*>(&matches))) != 0) {
            return true;
        }
        // Rounding up keeps a wait of 0.4 ms as 1 ms. Rounding down would give 0 and end the wait
        // before a last poll.
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0) {
            return false;
        }
        pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
        // The poll result is ignored: readable data, a timeout or an interrupted call all lead
        // back to the lost check and a fresh look at the queue.
        poll(&descriptor, 1, static_cast<int>(remaining));
    }
}

void Connection::SendToRoot(Window about, Atom type, const std::array<long, 5>& data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    // EWMH requires these two masks so that the window manager, which selects SubstructureRedirect
    // on the root, receives the request.
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void Connection::SendToWindow(Window target, Atom type, const std::array<long, 5>& data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    // With NoEventMask the event goes only to the client that created `target`.
    XSendEvent(m_display, target, False, NoEventMask, &event);
}

void Connection::ConnectionBroke(Display*, void* self)
{
    // Only sets the flag. Callers see it through Lost() and stop sending.
    static_cast<Connection*>(self)->m_lost = true;
}

}  // namespace platform::x11
