// Turns X events into host events. Each X event type has its own small handler, found
// through a table indexed by the event type; the handler hands the event to the part of
// the host it concerns (a surface, the tray icon, the clipboard, the hotkeys).
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_click_tracker.h"
#include "platform/host/x11/x11_clipboard.h"
#include "platform/host/x11/x11_connection.h"
#include "platform/host/x11/x11_foreign_windows.h"
#include "platform/host/x11/x11_hotkey_grabs.h"
#include "platform/host/x11/x11_key_translator.h"
#include "platform/host/x11/x11_keyboard_map.h"
#include "platform/host/x11/x11_launched_windows.h"
#include "platform/host/x11/x11_surface_table.h"
#include "platform/host/x11/x11_tray_icon.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::x11 {

struct HostParts {
    Connection& connection;
    KeyboardMap& keyboard;
    KeyTranslator& keys;
    HotkeyGrabs& hotkeys;
    Clipboard& clipboard;
    TrayIcon& tray;
    ForeignWindows& foreign;
    SurfaceTable& surfaces;
    LaunchedWindows& launched;
    std::function<std::uint64_t()> now;
};

class EventDispatcher {
public:
    // `xkbEventBase` is the XKB extension's event code, or -1 without it.
    EventDispatcher(const HostParts& parts, int xkbEventBase);

    void Dispatch(XEvent& event, std::vector<HostEvent>& out);

private:
    using Handler = void (EventDispatcher::*)(XEvent& event, std::vector<HostEvent>& out);

    void OnKeyPress(XEvent& event, std::vector<HostEvent>& out);
    void OnKeyRelease(XEvent& event, std::vector<HostEvent>& out);
    void OnButtonPress(XEvent& event, std::vector<HostEvent>& out);
    void OnButtonRelease(XEvent& event, std::vector<HostEvent>& out);
    void OnMotion(XEvent& event, std::vector<HostEvent>& out);
    void OnFocusIn(XEvent& event, std::vector<HostEvent>& out);
    void OnFocusOut(XEvent& event, std::vector<HostEvent>& out);
    void OnExpose(XEvent& event, std::vector<HostEvent>& out);
    void OnConfigure(XEvent& event, std::vector<HostEvent>& out);
    void OnReparent(XEvent& event, std::vector<HostEvent>& out);
    void OnMap(XEvent& event, std::vector<HostEvent>& out);
    void OnDestroy(XEvent& event, std::vector<HostEvent>& out);
    void OnProperty(XEvent& event, std::vector<HostEvent>& out);
    void OnClientMessage(XEvent& event, std::vector<HostEvent>& out);
    void OnSelectionRequest(XEvent& event, std::vector<HostEvent>& out);
    void OnSelectionClear(XEvent& event, std::vector<HostEvent>& out);
    void OnMapping(XEvent& event, std::vector<HostEvent>& out);
    void OnKeyboardExtension(XEvent& event, std::vector<HostEvent>& out);

    // The surface that takes input from `window`: known and enabled.
    [[nodiscard]] Surface* InputSurface(Window window) const;
    void KeyboardChanged();

    HostParts m_parts;
    int m_xkbEventBase;
    std::array<Handler, LASTEvent> m_handlers{};
    ClickTracker m_clicks;
};

}  // namespace platform::x11
