// The notification-area icon as a StatusNotifierItem on the D-Bus session bus, the tray
// of desktops that show no XEmbed icons.
//
// The item owns a name of its own on a private connection to the session bus, exports
// the item's properties at /StatusNotifierItem, and follows the watcher's name: whenever
// a watcher comes (or comes back after a restart) the item registers with it; when the
// watcher goes, the owner of this object is told so that it can fall back to another
// tray. The host's Activate, ContextMenu and SecondaryActivate calls become clicks.
// Every callback runs from the default GLib main context, which the host dispatches.
#pragma once

#include "platform/host/host.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::x11 {

class StatusNotifierItem {
public:
    struct Callbacks {
        std::function<void(const TrayEvent&)> click;
        // The watcher came or went, or took the item or refused it.
        std::function<void()> changed;
    };

    explicit StatusNotifierItem(Callbacks callbacks);
    ~StatusNotifierItem();
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // Connects to the session bus and exports the item; false when there is no session bus.
    // The icon is copied.
    bool Start(HICON icon, std::string_view tip);
    void Update(HICON icon, std::string_view tip);
    void Stop();

    [[nodiscard]] bool Started() const;
    // A watcher is on the bus and has not refused the item: this is the tray to use.
    [[nodiscard]] bool Usable() const;
    // The watcher took the item and a host that shows items is registered with it.
    [[nodiscard]] bool Reachable() const;
    // The name the item owns on the bus.
    [[nodiscard]] const std::string& BusName() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

}  // namespace platform::x11
