// CMenu: the framework's object for a menu handle, with typed wrappers of the menu functions.
#pragma once

#include "platform/protocol/menu_protocol.h"

#include <cstdint>
#include <string>

class CWnd;

class CMenu {
public:
    CMenu() = default;
    // The destructor does not destroy m_hMenu, so the holder must call DestroyMenu or Detach.
    ~CMenu() = default;
    // Without copies, two objects cannot end up holding one handle by assignment.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Public, so code outside the class can read the handle directly or replace it.
    HMENU m_hMenu = nullptr;

    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL AppendMenu(UINT flags, std::uintptr_t id = 0, const char* text = nullptr) const;
    UINT EnableMenuItem(UINT id, UINT enable) const;
    UINT GetMenuState(UINT id, UINT flags) const;
    [[nodiscard]] int GetMenuItemCount() const;
    [[nodiscard]] UINT GetMenuItemID(int position) const;
    [[nodiscard]] std::string GetMenuString(UINT id, UINT flags) const;
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr) const;
};
