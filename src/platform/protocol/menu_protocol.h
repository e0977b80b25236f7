// Menus as callers see them: item flags, TrackPopupMenu's flags and the functions that
// build, query, change and show a menu (HMENU). The menu itself is controls/menu.h, its
// showing controls/menu_tracker.h.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>

// Item kinds and states; MF_BYPOSITION selects an item by index instead of by command.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_DEFAULT = 0x1000;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenuA(HMENU menu, UINT flags, std::uintptr_t idOrSubmenu, const char* text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrSubmenu, const char* text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrSubmenu, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Returns the previous MF_GRAYED | MF_DISABLED bits, or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
// Returns the previous MF_CHECKED bit, or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags (a submenu's item count in bits 8 to 15), or -1 (0xFFFFFFFF).
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command id at a position; -1 (0xFFFFFFFF) for a submenu or no item.
UINT GetMenuItemID(HMENU menu, int position);
// Copies the item's text (with its '&' and "\t" parts); returns its length. A null buffer
// asks only for the length.
int GetMenuStringA(HMENU menu, UINT item, char* buffer, int capacity, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
// One item at most is the default; item -1 (0xFFFFFFFF) clears it.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// The window's own copy of the system menu, made on first use; revert TRUE drops the copy
// and returns null.
HMENU GetSystemMenu(HWND window, BOOL revert);

// Without TPM_RETURNCMD the chosen command is posted to the owner as WM_COMMAND and the
// result is TRUE once the menu was shown; with it, the result is the command (0 for none).
// `reserved` and `excluded` are accepted and ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* excluded);
