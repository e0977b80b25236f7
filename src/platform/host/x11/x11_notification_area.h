// The notification-area icon in whichever tray the desktop has: a StatusNotifierItem
// while a watcher is on the session bus, the XEmbed icon otherwise. A watcher that comes
// later takes the icon over from the XEmbed tray; when it goes, the XEmbed icon comes
// back. Clicks from either arrive as the same tray events.
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_connection.h"
#include "platform/host/x11/x11_status_notifier_item.h"
#include "platform/host/x11/x11_tray_icon.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace platform::x11 {

class NotificationArea {
public:
    explicit NotificationArea(Connection& connection);
    ~NotificationArea();
    NotificationArea(const NotificationArea&) = delete;
    NotificationArea& operator=(const NotificationArea&) = delete;

    // The icon is copied. Adding succeeds without any tray: the icon shows when one comes.
    bool Add(HICON icon, std::string_view tip);
    bool Modify(HICON icon, std::string_view tip);
    void Remove();

    // True while a tray of either kind holds the icon.
    [[nodiscard]] bool Reachable() const;
    [[nodiscard]] bool UsesStatusNotifier() const { return m_added && m_item.Usable(); }
    [[nodiscard]] const std::string& StatusNotifierName() const { return m_item.BusName(); }

    // The XEmbed icon, whose X events the host hands over.
    [[nodiscard]] TrayIcon& XEmbed() { return m_xembed; }
    [[nodiscard]] const TrayIcon& XEmbed() const { return m_xembed; }

    // Clicks that came from the status notifier host since the last call.
    [[nodiscard]] std::deque<TrayEvent> TakeClicks();

private:
    void ChooseTray();

    Connection& m_connection;
    TrayIcon m_xembed;
    StatusNotifierItem m_item;
    std::unique_ptr<Icon> m_icon;
    std::string m_tip;
    bool m_added = false;
    std::deque<TrayEvent> m_clicks;
};

}  // namespace platform::x11
