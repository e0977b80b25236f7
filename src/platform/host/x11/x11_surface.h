// One top-level surface as an X window: its window-manager properties (title, class,
// icon, type, size hints, protocols), its show state through EWMH (or by itself when no
// window manager runs), its frame extents, and its pixels.
//
// Pixels go to a server-side copy of the last picture the layer presented, so an exposed
// window is repainted without asking the layer; only what that copy does not cover is
// reported as exposed. The surface turns the X events about it into host events.
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_connection.h"
#include "platform/host/x11/x11_surface_state.h"
#include "platform/host/x11/x11_window_hints.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::x11 {

class Surface {
public:
    Surface(Connection& connection, SurfaceId id, const SurfaceOptions& options, Window ownerWindow);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    [[nodiscard]] SurfaceId Id() const { return m_id; }
    [[nodiscard]] Window XWindow() const { return m_window; }
    [[nodiscard]] bool IsPopup() const { return m_options.kind == SurfaceKind::Popup; }
    [[nodiscard]] bool Enabled() const { return m_enabled; }

    void SetTitle(std::string_view title);
    void SetIcon(HICON icon);
    void SetRect(const RECT& clientRect);
    void SetMinimumSize(SIZE clientSize);
    void SetState(ShowState state, std::uint64_t now);
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void Activate();
    // Asks the window manager to let the user move or size the window with the keyboard.
    void BeginInteractiveFrameChange(InteractiveFrameChange change);
    [[nodiscard]] RECT FrameExtents() const { return m_frameExtents; }
    void Present(const Bitmap& pixels, const RECT& dirty);

    void OnExpose(const XExposeEvent& event, std::vector<HostEvent>& out);
    void OnConfigure(const XConfigureEvent& event, std::vector<HostEvent>& out);
    void OnReparent(const XReparentEvent& event) { m_parent = event.parent; }
    void OnProperty(const XPropertyEvent& event, std::uint64_t now, std::vector<HostEvent>& out);

private:
    void SetNormalHints();
    void RequestMaximized(bool maximized);
    void RequestFrameExtents();
    void ReadFrameExtents();
    // Moves the window toward `target` from `current`, the state last asked for.
    void ApplyState(ShowState target, ShowState current);
    void ApplyStateWithoutWindowManager(ShowState target);
    [[nodiscard]] ShowState ReadState() const;
    [[nodiscard]] bool IsMapped() const;

    Connection& m_connection;
    Display* m_display;
    SurfaceId m_id;
    SurfaceOptions m_options;
    Window m_window = 0;
    WindowHints m_hints;
    Window m_parent = 0;
    GC m_gc = nullptr;
    Pixmap m_backing = 0;  // the last presented picture
    int m_backingWidth = 0;
    int m_backingHeight = 0;
    bool m_exposePending = false;
    RECT m_rect;
    RECT m_reportedRect;
    SIZE m_minimumSize;
    RECT m_frameExtents;
    bool m_enabled = true;
    SurfaceStateTracker m_state;
};

}  // namespace platform::x11
