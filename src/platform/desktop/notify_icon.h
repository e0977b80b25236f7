// Shell_NotifyIconA: the one notification-area icon of a window, shown through the current
// desktop's host. Its mouse messages reach the window as the callback message, with the
// icon id in wParam and the mouse message (WM_LBUTTONUP, WM_RBUTTONUP ...) in lParam.
#pragma once

#include "platform/base/win_types.h"

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;

inline constexpr UINT NIF_MESSAGE = 0x1;
inline constexpr UINT NIF_ICON = 0x2;
inline constexpr UINT NIF_TIP = 0x4;

struct NOTIFYICONDATAA {
    DWORD cbSize = 0;
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    char szTip[64] = {};
};

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);

// Whether a notification area holds the icon now, so that a click on it can reach the
// window. A window that hides itself while this is FALSE could not be found by its user.
BOOL IsNotifyIconReachable();
