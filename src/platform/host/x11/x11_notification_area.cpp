/*
 * Keeps one tray icon across both kinds of tray. Add copies the icon and tip, starts the
 * StatusNotifierItem and lets ChooseTray pick a tray. The item's changed callback reruns
 * ChooseTray whenever its watcher appears, vanishes or answers. Clicks from the item queue up
 * until TakeClicks drains them.
 */
#include "platform/host/x11/x11_notification_area.h"

#include "platform/gdi/icon.h"

#include <utility>

namespace platform::x11 {

NotificationArea::NotificationArea(Connection& connection)
    : m_connection(connection), m_xembed(connection),
      m_item(StatusNotifierItem::Callbacks{[this](const TrayEvent& click) { m_clicks.push_back(click); },
                                           [this] { ChooseTray(); }})
{
}

NotificationArea::~NotificationArea()
{
    Remove();
}

bool NotificationArea::Add(HICON icon, std::string_view tip)
{
    // A second Add, or one after the X connection is lost, returns false and changes nothing.
    if (m_added || m_connection.Lost()) {
        return false;
    }
    m_added = true;
    m_icon = icon != nullptr ? icon->Clone() : nullptr;
    m_tip = tip;
    // Start's result is not checked: an item that cannot start is never Usable, so ChooseTray
    // picks XEmbed.
    m_item.Start(m_icon.get(), m_tip);
    ChooseTray();
    return true;
}

bool NotificationArea::Modify(HICON icon, std::string_view tip)
{
    if (!m_added) {
        return false;
    }
    m_icon = icon != nullptr ? icon->Clone() : nullptr;
    m_tip = tip;
    if (m_item.Started()) {
        m_item.Update(m_icon.get(), m_tip);
    }
    m_xembed.Modify(m_icon.get(), m_tip);
    return true;
}

void NotificationArea::Remove()
{
    m_item.Stop();
    m_xembed.Remove();
    m_added = false;
    m_icon.reset();
    m_clicks.clear();
}

bool NotificationArea::Reachable() const
{
    return m_item.Reachable() || m_xembed.Embedded();
}

std::deque<TrayEvent> NotificationArea::TakeClicks()
{
    return std::exchange(m_clicks, {});
}

void NotificationArea::ChooseTray()
{
    if (!m_added) {
        return;
    }
    // One icon at a time: a desktop that has both kinds of tray would otherwise show two.
    if (m_item.Usable()) {
        m_xembed.Remove();
    } else if (m_xembed.IconWindow() == 0 && !m_connection.Lost()) {
        // Only when no XEmbed icon window exists yet, so repeated changes add it once.
        m_xembed.Add(m_icon.get(), m_tip);
    }
}

}  // namespace platform::x11
