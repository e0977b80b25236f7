/*
 * Wraps a single menu handle. CreatePopupMenu or Attach fills m_hMenu, the other methods pass it
 * to the matching menu function, and DestroyMenu or Detach clear it.
 */
#include "framework/cmenu.h"

#include "framework/cwnd.h"

#include <utility>

BOOL CMenu::CreatePopupMenu()
{
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr ? TRUE : FALSE;
}

// The handle is cleared before it is destroyed, so the object never keeps a handle it has
// released, even when destruction fails.
BOOL CMenu::DestroyMenu() { return ::DestroyMenu(std::exchange(m_hMenu, nullptr)); }

BOOL CMenu::Attach(HMENU menu)
{
    // Any handle held before is overwritten without being destroyed.
    m_hMenu = menu;
    return menu != nullptr ? TRUE : FALSE;
}

HMENU CMenu::Detach() { return std::exchange(m_hMenu, nullptr); }

BOOL CMenu::AppendMenu(UINT flags, std::uintptr_t id, const char* text) const
{
    return ::AppendMenuA(m_hMenu, flags, id, text);
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable) const
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, id, enable));
}

UINT CMenu::GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }

std::string CMenu::GetMenuString(UINT id, UINT flags) const
{
    char buffer[256] = {};
    const int length = ::GetMenuStringA(m_hMenu, id, buffer, static_cast<int>(sizeof buffer), flags);
    // Names longer than the 256-byte buffer come back truncated, and a length of zero or below
    // gives an empty string.
    return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) const
{
    // A null owner sends no owner window to TrackPopupMenu.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner != nullptr ? owner->m_hWnd : nullptr, rect);
}
