// The main window as a resizable top-level window: the layout of the list and the button
// row, the smallest size, the system menu's states, the system commands (also as menu
// commands from the notification area) and hiding when minimized.
#include "shell/main_window.h"

#include "framework/cmenu.h"
#include "platform/desktop/notify_icon.h"
#include "platform/protocol/menu_protocol.h"
#include "res/resource_ids.h"

#include <array>

namespace {

// OnSize moves each of these buttons by the change in client height only, keeping its x, so they
// stay a fixed distance from the bottom edge whatever the width does.
constexpr std::array<int, 5> kButtonIds = {IDOK, IDC_EDIT, IDC_DELETE, IDC_UP, IDC_DOWN};

}  // namespace

void MainWindow::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // Until the layout is ready, the default minimum track size is left in place; afterwards the
    // window cannot be dragged smaller than m_sizeMinTrack.
    if (m_bLayoutReady) {
        info->ptMinTrackSize = {m_sizeMinTrack.cx, m_sizeMinTrack.cy};
    }
}

void MainWindow::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // This runs before the early return, so the system menu's states also follow a minimize.
    UpdateSystemMenu();
    // Returning before m_sizeLastClient is updated keeps the pre-minimize size, so a restore to
    // the same size gives deltas of zero.
    if (!m_bLayoutReady || type == SIZE_MINIMIZED) {
        return;
    }
    // Redraw stays off while the children move, so nothing paints halfway; Invalidate below
    // repaints everything once.
    SetRedraw(FALSE);
    // For example, a client growing from 400x300 to 430x320 widens and heightens the list by 30
    // and 20 and moves every button down by 20.
    const int dw = cx - m_sizeLastClient.cx;
    const int dh = cy - m_sizeLastClient.cy;
    m_sizeLastClient = {cx, cy};

    RECT list;
    m_list.GetWindowRect(&list);
    m_list.SetWindowPos(nullptr, 0, 0, list.Width() + dw, list.Height() + dh,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    for (const int id : kButtonIds) {
        const HWND button = GetDlgItemHandle(id);
        RECT rect;
        ::GetWindowRect(button, &rect);
        // SetWindowPos on a child takes its parent's client coordinates, so the screen rectangle
        // is converted first.
        ScreenToClient(&rect);
        ::SetWindowPos(button, nullptr, rect.left, rect.top + dh, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    SetRedraw(TRUE);
    Invalidate(TRUE);
}

void MainWindow::UpdateSystemMenu()
{
    CMenu* menu = GetSystemMenu(FALSE);
    if (menu == nullptr) {
        return;
    }
    const bool minimized = IsIconic() != FALSE;
    const bool maximized = IsZoomed() != FALSE;
    auto state = [](bool grayed) { return MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED); };
    // Maximized: Size, Move and Maximize are grayed, Restore enabled. In the normal state only
    // Restore is grayed.
    menu->EnableMenuItem(SC_SIZE, state(minimized || maximized));
    menu->EnableMenuItem(SC_MOVE, state(minimized || maximized));
    menu->EnableMenuItem(SC_RESTORE, state(!minimized && !maximized));
    menu->EnableMenuItem(SC_MAXIMIZE, state(maximized));
    menu->EnableMenuItem(SC_MINIMIZE, state(minimized));
    menu->EnableMenuItem(SC_CLOSE, state(false));
    menu->EnableMenuItem(IDM_ABOUT, state(false));
}

void MainWindow::OnSysCommand(UINT id, LPARAM lParam)
{
    // The low four bits of a system command id are masked off before the comparison.
    if ((id & 0xFFF0) == IDM_ABOUT) {
        OnAbout();
        return;
    }
    if (id == SC_MINIMIZE) {
        // The hide is delayed until after the default minimize below has run.
        SetTimer(IDT_HIDE, 500);
    }
    CDialog::OnSysCommand(id, lParam);
}

void MainWindow::OnTimer(std::uintptr_t id)
{
    // With no notification area holding the icon, a hidden window could not be found again:
    // it stays minimized on the taskbar instead.
    if (IsIconic() && IsNotifyIconReachable()) {
        ShowWindow(SW_HIDE);
    }
    KillTimer(id);
}

void MainWindow::OnMenuRestore()
{
    // A minimized window hidden in the tray is shown again first, or the restore would leave it
    // invisible.
    if (IsIconic()) {
        ShowWindow(SW_SHOW);
    }
    PostMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
}

void MainWindow::OnMenuMaximize()
{
    if (IsIconic()) {
        ShowWindow(SW_SHOW);
    }
    PostMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

void MainWindow::OnMenuMinimize() { PostMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); }

void MainWindow::OnMenuMove()
{
    SetFocus();
    // SendMessage returns only after the system's move loop has ended.
    SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
}

void MainWindow::OnMenuSize()
{
    SetFocus();
    SendMessage(WM_SYSCOMMAND, SC_SIZE, 0);
}

void MainWindow::OnMenuClose() { SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }
