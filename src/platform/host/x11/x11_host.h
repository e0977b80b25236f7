// The X11 host: every top-level surface is an X window on a real display, hotkeys are key
// grabs on the root window, the tray icon is a StatusNotifierItem or an XEmbed icon, and another process's window
// is found in the window tree by its title. Xlib only, no toolkit.
//
// The host is driven from the user-interface thread alone. SIGTERM, SIGINT and SIGHUP, and
// the loss of the X connection, become an EndSessionEvent on that thread, so the layer
// saves and ends in order.
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_clipboard.h"
#include "platform/host/x11/x11_connection.h"
#include "platform/host/x11/x11_event_dispatcher.h"
#include "platform/host/x11/x11_foreign_windows.h"
#include "platform/host/x11/x11_hotkey_grabs.h"
#include "platform/host/x11/x11_key_translator.h"
#include "platform/host/x11/x11_keyboard_map.h"
#include "platform/host/x11/x11_surface_table.h"
#include "platform/host/x11/x11_glib_loop.h"
#include "platform/host/x11/x11_notification_area.h"
#include "platform/host/x11/x11_wake_pipe.h"

#include <chrono>
#include <deque>
#include <memory>
#include <string>

namespace platform::x11 {

class X11Host final : public Host {
public:
    // Connects to `displayName` (nullptr: $DISPLAY); nullptr and a reason when it cannot.
    static std::unique_ptr<X11Host> Open(const char* displayName, std::string* errorOut);
    ~X11Host() override;
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    [[nodiscard]] std::uint64_t NowMilliseconds() const override;
    bool PollEvents(HostEventSink& sink) override;
    void WaitForEvents(std::optional<std::uint64_t> timeoutMilliseconds, HostEventSink& sink) override;
    void Wake() override;

    SurfaceId CreateSurface(const SurfaceOptions& options) override;
    void DestroySurface(SurfaceId surface) override;
    void SetSurfaceTitle(SurfaceId surface, std::string_view title) override;
    void SetSurfaceIcon(SurfaceId surface, HICON icon) override;
    void SetSurfaceRect(SurfaceId surface, const RECT& clientRect) override;
    void SetSurfaceState(SurfaceId surface, ShowState state) override;
    void SetSurfaceMinimumSize(SurfaceId surface, SIZE clientSize) override;
    void SetSurfaceEnabled(SurfaceId surface, bool enabled) override;
    void ActivateSurface(SurfaceId surface) override;
    void BeginInteractiveFrameChange(SurfaceId surface, InteractiveFrameChange change) override;
    [[nodiscard]] RECT FrameExtents(SurfaceId surface) const override;
    void Present(SurfaceId surface, const Bitmap& pixels, const RECT& dirty) override;
    void CaptureMouse(SurfaceId surface) override;
    void ReleaseMouse() override;

    [[nodiscard]] SIZE ScreenSize() const override;
    void Beep(UINT type) override;
    [[nodiscard]] std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    [[nodiscard]] bool IsKeyDown(UINT virtualKey) const override;
    int Launch(const LaunchRequest& request) override;

    bool GrabHotkey(int id, UINT modifiers, UINT virtualKey) override;
    void SendHotkeyGrabs(std::span<const HotkeyGrab> grabs) override;
    std::vector<bool> CollectHotkeyGrabs() override;
    void ReleaseHotkey(int id) override;
    [[nodiscard]] bool CanDeliverHotkey(UINT modifiers, UINT virtualKey) const override;

    [[nodiscard]] std::optional<ForeignWindow> FindForeignWindow(std::string_view title) override;
    void ActivateForeignWindow(ForeignWindow window) override;
    [[nodiscard]] bool IsForeignWindowMinimized(ForeignWindow window) override;
    void PostForeignSystemCommand(ForeignWindow window, WindowManagerRequest request) override;
    [[nodiscard]] bool ClaimSingleInstance(std::string_view name) override;

    bool AddTrayIcon(HICON icon, std::string_view tip) override;
    bool ModifyTrayIcon(HICON icon, std::string_view tip) override;
    void RemoveTrayIcon() override;
    [[nodiscard]] bool TrayIconReachable() const override { return m_tray.Reachable(); }

    // The X window behind a surface and the XEmbed tray icon's window (0 for none), which
    // tray holds the icon, and the icon's name on the session bus, for tests and diagnostics.
    [[nodiscard]] std::uint64_t NativeWindow(SurfaceId surface) const;
    [[nodiscard]] std::uint64_t TrayIconWindow() const { return m_tray.XEmbed().IconWindow(); }
    [[nodiscard]] bool TrayIconDocked() const { return m_tray.XEmbed().Docked(); }
    [[nodiscard]] bool TrayIconIsStatusNotifier() const { return m_tray.UsesStatusNotifier(); }
    [[nodiscard]] const std::string& StatusNotifierName() const { return m_tray.StatusNotifierName(); }

private:
    X11Host(std::unique_ptr<Connection> connection, int xkbEventBase);
    // Hands every X event that is ready to the sink; whether any host event came of it.
    bool DeliverXEvents(HostEventSink& sink);
    [[nodiscard]] bool IsOwnWindow(Window window) const;

    std::unique_ptr<Connection> m_connection;
    Display* m_display;
    std::chrono::steady_clock::time_point m_start;
    KeyboardMap m_keyboard;
    KeyTranslator m_keys;
    HotkeyGrabs m_hotkeys;
    Window m_selectionWindow;
    Clipboard m_clipboard;
    NotificationArea m_tray;
    ForeignWindows m_foreign;
    SurfaceTable m_surfaces;
    LaunchedWindows m_launched;
    EventDispatcher m_dispatcher;
    WakePipe m_wake;
    GlibLoop m_glib;
    std::deque<HostEvent> m_pending;
    bool m_connectionLossReported = false;
    bool m_trayAdded = false;
    bool m_trayReportedReachable = false;
    bool m_woken = false;
    SurfaceId m_capture = kNoSurface;
};

}  // namespace platform::x11
