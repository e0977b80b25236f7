// The notification-area icon as an XEmbed tray icon.
//
// The icon window asks the owner of _NET_SYSTEM_TRAY_S<screen> to dock it. With no tray
// running, it waits for a tray's MANAGER announcement and docks then; when the tray goes
// away, the icon hides and waits for the next one. The icon is painted at the size the
// tray gives it, over the tray's own background, and clicks on it become tray events.
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_click_tracker.h"
#include "platform/host/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::x11 {

class TrayIcon {
public:
    explicit TrayIcon(Connection& connection);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The icon is copied. Adding succeeds without a tray: the icon shows when one comes.
    bool Add(HICON icon, std::string_view tip);
    bool Modify(HICON icon, std::string_view tip);
    void Remove();

    [[nodiscard]] Window IconWindow() const { return m_window; }
    // Asked a tray to dock it (the tray may not have taken it in yet).
    [[nodiscard]] bool Docked() const { return m_trayOwner != 0; }
    // Inside a tray's window, where a user can click it.
    [[nodiscard]] bool Embedded() const
    {
        return m_trayOwner != 0 && m_parent != 0 && m_parent != m_connection.Root();
    }
    [[nodiscard]] const std::string& Tip() const { return m_tip; }

    void OnManagerAnnounced(const XClientMessageEvent& event);
    void OnDestroy(const XDestroyWindowEvent& event);
    void OnExpose(const XExposeEvent& event);
    void OnConfigure(const XConfigureEvent& event);
    void OnReparent(const XReparentEvent& event);
    void OnMap(const XMapEvent& event);
    std::optional<TrayEvent> OnButton(const XButtonEvent& event);

private:
    void CreateIconWindow();
    void DockWithOwner(Window owner);
    void Paint();

    Connection& m_connection;
    Display* m_display;
    Window m_window = 0;
    GC m_gc = nullptr;
    Window m_parent = 0;
    Window m_trayOwner = 0;
    std::unique_ptr<Icon> m_icon;
    std::string m_tip;
    ClickTracker m_clicks;
};

}  // namespace platform::x11
