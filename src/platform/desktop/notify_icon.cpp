/*
 * Implements Shell_NotifyIconA on the current desktop's host, which keeps one tray icon. Calls are
 * refused unless a desktop exists and the handle is one of its windows. Adding with NIF_MESSAGE
 * records the window, id and callback message as the tray's target; deleting clears that target.
 */
#include "platform/desktop/notify_icon.h"

#include "platform/core/desktop.h"

#include <cstring>
#include <string_view>

namespace {

std::string_view TipOf(const NOTIFYICONDATAA& data)
{
    if ((data.uFlags & NIF_TIP) == 0) {
        return {};
    }
    // strnlen stops at the array size, so a tip without a terminator is not read past its 64
    // bytes.
    return {data.szTip, strnlen(data.szTip, sizeof data.szTip)};
}

}  // namespace

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data)
{
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    if (desktop == nullptr || data == nullptr || desktop->FromHandle(data->hWnd) == nullptr) {
        return FALSE;
    }
    platform::Host& host = desktop->GetHost();
    // The icon counts only when NIF_ICON is set; otherwise nullptr is passed to the host.
    const HICON icon = (data->uFlags & NIF_ICON) != 0 ? data->hIcon : nullptr;
    switch (message) {
    case NIM_ADD:
        if (!host.AddTrayIcon(icon, TipOf(*data))) {
            return FALSE;
        }
        if ((data->uFlags & NIF_MESSAGE) != 0) {
            desktop->HotkeysAndTray().SetTrayTarget(data->hWnd, data->uID, data->uCallbackMessage);
        }
        return TRUE;
    case NIM_MODIFY:
        return host.ModifyTrayIcon(icon, TipOf(*data)) ? TRUE : FALSE;
    case NIM_DELETE:
        // Delete always reports success.
        host.RemoveTrayIcon();
        desktop->HotkeysAndTray().SetTrayTarget(nullptr, 0, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsNotifyIconReachable()
{
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    return desktop != nullptr && desktop->GetHost().TrayIconReachable() ? TRUE : FALSE;
}
