// The notification-area icon of the main window: the small icon of the file the settings
// name (the program's own otherwise), the tip "Quillet!", and what its clicks do.
#include "shell/main_window.h"

#include "framework/cmenu.h"
#include "framework/cwinapp.h"
#include "platform/desktop/file_icon.h"
#include "platform/desktop/notify_icon.h"
#include "platform/gdi/icon.h"
#include "platform/protocol/menu_protocol.h"

#include <cstring>

namespace {

constexpr UINT kTrayIconId = 1;

HICON SmallShellIcon(const std::string& path)
{
    SHFILEINFOA info{};
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    return list != nullptr ? ImageList_GetIcon(list, info.iIcon, ILD_NORMAL) : nullptr;
}

}  // namespace

void MainWindow::AddTrayIcon()
{
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAYNOTIFY;

    char executable[260] = {};
    GetModuleFileNameA(nullptr, executable, sizeof executable);
    if (m_hTrayIcon == nullptr) {
        if (m_strTrayIconPath.empty()) {
            m_strTrayIconPath = AfxGetApp()->GetProfileString("Settings", "Tray Icon", executable);
        }
        m_hTrayIcon = SmallShellIcon(m_strTrayIconPath);
        if (m_hTrayIcon == nullptr) {
            m_strTrayIconPath = executable;
            m_hTrayIcon = SmallShellIcon(m_strTrayIconPath);
        }
    }
    data.hIcon = m_hTrayIcon;
    std::strncpy(data.szTip, "Quillet!", sizeof data.szTip - 1);
    Shell_NotifyIconA(NIM_ADD, &data);
}

void MainWindow::RemoveTrayIcon()
{
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    Shell_NotifyIconA(NIM_DELETE, &data);
}

void MainWindow::ReleaseTrayIcon()
{
    // The notification area may still show the icon's pixels: it goes before its icon does.
    RemoveTrayIcon();
    if (m_hTrayIcon != nullptr) {
        ::DestroyIcon(m_hTrayIcon);
        m_hTrayIcon = nullptr;
    }
}

LRESULT MainWindow::OnTrayNotify(WPARAM /*iconId*/, LPARAM mouseMessage)
{
    // The tray went away with the window hidden in it: nothing would be left to click, so the
    // window comes back minimized on the taskbar.
    if (static_cast<UINT>(mouseMessage) == NIN_TRAYUNREACHABLE) {
        if (!IsWindowVisible()) {
            ShowWindow(SW_SHOWMINNOACTIVE);
        }
        return 1;
    }
    // An open dialog of ours stands for the window: the clicks bring it forward instead.
    const HWND target = ::GetLastActivePopup(m_hWnd);
    if (target == nullptr) {
        return 1;
    }
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONUP:
        ::SetForegroundWindow(target);
        if (::IsIconic(target)) {
            ::PostMessageA(target, WM_SYSCOMMAND, SC_RESTORE, 0);
        }
        break;
    case WM_RBUTTONUP:
        if (target == m_hWnd) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            if (CMenu* menu = GetSystemMenu(FALSE)) {
                menu->TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
            }
        } else {
            ::SetForegroundWindow(target);
        }
        break;
    default:
        break;
    }
    return 1;
}
