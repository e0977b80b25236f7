// One connection to the X server and what every part of the X11 host shares over it: the
// screen, the 24-bit TrueColor visual the pixels go to, the atoms, the error trap, whether
// a window manager runs, the latest server timestamp, and a bounded wait for one event.
//
// A lost connection (the server went away) is noted rather than ending the process: the
// host stops talking to the server and lets the layer end the session in order.
#pragma once

#include "platform/host/x11/x11_atoms.h"
#include "platform/host/x11/x11_error_trap.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::x11 {

class Connection {
public:
    // Opens the display (nullptr: $DISPLAY); nullptr and a reason when it cannot.
    static std::unique_ptr<Connection> Open(const char* displayName, std::string* errorOut);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    [[nodiscard]] Display* XDisplay() const { return m_display; }
    [[nodiscard]] int Screen() const { return m_screen; }
    [[nodiscard]] Window Root() const { return m_root; }
    [[nodiscard]] Visual* TrueColorVisual() const { return m_visual; }
    [[nodiscard]] Colormap TrueColorColormap() const { return m_colormap; }
    [[nodiscard]] bool VisualIsDefault() const { return m_visual == DefaultVisual(m_display, m_screen); }
    [[nodiscard]] const Atoms& KnownAtoms() const { return m_atoms; }
    [[nodiscard]] const ErrorTrap& Errors() const { return *m_errors; }
    [[nodiscard]] ErrorTrap& Errors() { return *m_errors; }

    // Whether the server connection broke; nothing may be sent once it has.
    [[nodiscard]] bool Lost() const { return m_lost; }

    // Window manager presence, refreshed when the root's _NET_SUPPORTING_WM_CHECK changes.
    [[nodiscard]] bool WindowManagerRunning() const { return m_windowManager; }
    [[nodiscard]] bool WindowManagerAnswersFrameExtents() const { return m_frameExtentsRequest; }
    void RefreshWindowManager();

    // The newest server time seen in an event, for requests that want a real timestamp.
    [[nodiscard]] Time LastTimestamp() const { return m_lastTimestamp; }
    void NoteTimestamp(Time time);
    // The time of the user's last key press or button press: windows we show in answer to it
    // carry it as _NET_WM_USER_TIME, so that the window manager lets them take the focus.
    [[nodiscard]] Time LastUserTime() const { return m_lastUserTime; }
    void NoteUserTime(Time time)
    {
        NoteTimestamp(time);
        m_lastUserTime = m_lastTimestamp;
    }

    // Waits up to `timeoutMilliseconds` for an event that `matches`, taking only that one
    // from the queue; other events stay queued in order. False on timeout.
    bool WaitForEvent(const std::function<bool(const XEvent&)>& matches, int timeoutMilliseconds,
                      XEvent& found);

    // A client message to the root window, as EWMH asks of requests to the window manager.
    void SendToRoot(Window about, Atom type, const std::array<long, 5>& data);
    // A client message straight to a window's owner.
    void SendToWindow(Window target, Atom type, const std::array<long, 5>& data);

private:
    Connection() = default;
    bool Initialize(std::string* errorOut);
    static void ConnectionBroke(Display* display, void* self);

    Display* m_display = nullptr;
    int m_screen = 0;
    Window m_root = 0;
    Visual* m_visual = nullptr;
    Colormap m_colormap = 0;
    bool m_ownColormap = false;
    Atoms m_atoms;
    std::unique_ptr<ErrorTrap> m_errors;
    bool m_lost = false;
    bool m_windowManager = false;
    bool m_frameExtentsRequest = false;
    Time m_lastTimestamp = CurrentTime;
    Time m_lastUserTime = CurrentTime;
};

}  // namespace platform::x11
