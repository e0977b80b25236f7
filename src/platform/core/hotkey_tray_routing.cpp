#include "platform/core/hotkey_tray_routing.h"

namespace platform {
namespace {

UINT MouseMessageOf(TrayClick click)
{
    switch (click) {
    case TrayClick::LeftDown:
        return WM_LBUTTONDOWN;
    case TrayClick::LeftUp:
        return WM_LBUTTONUP;
    case TrayClick::LeftDoubleClick:
        return WM_LBUTTONDBLCLK;
    case TrayClick::RightDown:
        return WM_RBUTTONDOWN;
    case TrayClick::RightUp:
        return WM_RBUTTONUP;
    case TrayClick::RightDoubleClick:
        return WM_RBUTTONDBLCLK;
    }
    return WM_LBUTTONDOWN;
}

}  // namespace

bool HotkeyTrayRouting::RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey)
{
    if (m_hotkeyOwners.contains(id) || !m_host.GrabHotkey(id, modifiers, virtualKey)) {
        return false;
    }
    m_hotkeyOwners[id] = owner;
    return true;
}

bool HotkeyTrayRouting::UnregisterHotKey(HWND owner, int id)
{
    const auto found = m_hotkeyOwners.find(id);
    if (found == m_hotkeyOwners.end() || found->second != owner) {
        return false;
    }
    m_host.ReleaseHotkey(id);
    m_hotkeyOwners.erase(found);
    return true;
}

void HotkeyTrayRouting::SetTrayTarget(HWND owner, UINT iconId, UINT callbackMessage)
{
    m_trayOwner = owner;
    m_trayIconId = iconId;
    m_trayCallbackMessage = callbackMessage;
}

std::optional<MSG> HotkeyTrayRouting::MessageFor(const HotkeyEvent& event) const
{
    const auto found = m_hotkeyOwners.find(event.id);
    if (found == m_hotkeyOwners.end()) {
        return std::nullopt;
    }
    return MSG{found->second, WM_HOTKEY, static_cast<WPARAM>(event.id), 0, 0};
}

std::optional<MSG> HotkeyTrayRouting::MessageFor(const TrayEvent& event) const
{
    if (m_trayOwner == nullptr) {
        return std::nullopt;
    }
    return MSG{m_trayOwner, m_trayCallbackMessage, m_trayIconId, static_cast<LPARAM>(MouseMessageOf(event.click)), 0};
}

std::optional<MSG> HotkeyTrayRouting::MessageFor(const TrayReachabilityEvent& event) const
{
    if (m_trayOwner == nullptr) {
        return std::nullopt;
    }
    const UINT code = event.reachable ? NIN_TRAYREACHABLE : NIN_TRAYUNREACHABLE;
    return MSG{m_trayOwner, m_trayCallbackMessage, m_trayIconId, static_cast<LPARAM>(code), 0};
}

}  // namespace platform
