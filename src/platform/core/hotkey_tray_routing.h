// Where system-wide hotkey presses and notification-area clicks go. Each registered hotkey
// id belongs to one window and is grabbed on the host once; the tray icon's clicks go to one
// window as its callback message, (icon id, mouse message).
#pragma once

#include "platform/base/win_types.h"
#include "platform/core/messages.h"
#include "platform/host/host.h"

#include <optional>
#include <unordered_map>

namespace platform {

class HotkeyTrayRouting {
public:
    explicit HotkeyTrayRouting(Host& host) : m_host(host) {}

    // Fails when the id is taken here or the host cannot grab the combination.
    bool RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey);
    // Fails unless the id is registered by this owner.
    bool UnregisterHotKey(HWND owner, int id);
    void SetTrayTarget(HWND owner, UINT iconId, UINT callbackMessage);

    // The message to post for a press or a click; none when no window asked for it.
    [[nodiscard]] std::optional<MSG> MessageFor(const HotkeyEvent& event) const;
    [[nodiscard]] std::optional<MSG> MessageFor(const TrayEvent& event) const;
    // NIN_TRAYREACHABLE or NIN_TRAYUNREACHABLE to the icon's owner.
    [[nodiscard]] std::optional<MSG> MessageFor(const TrayReachabilityEvent& event) const;

private:
    Host& m_host;
    std::unordered_map<int, HWND> m_hotkeyOwners;
    HWND m_trayOwner = nullptr;
    UINT m_trayIconId = 0;
    UINT m_trayCallbackMessage = 0;
};

}  // namespace platform
