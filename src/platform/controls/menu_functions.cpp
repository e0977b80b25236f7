// The classic menu functions over platform::Menu, and the system menu of a window.
#include "platform/controls/menu.h"

#include "platform/controls/control_messages.h"
#include "platform/core/desktop.h"
#include "platform/core/window.h"

#include <algorithm>
#include <memory>

using platform::CopyTextToBuffer;
using platform::Menu;

namespace {

// Used as the failure result of several functions and, for InsertMenuA by position, as "append".
constexpr UINT kNoItem = 0xFFFFFFFF;
constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;

std::optional<Menu::Location> Locate(HMENU menu, UINT item, UINT flags)
{
    if (menu == nullptr) {
        return std::nullopt;
    }
    // When found by command, the location may name a submenu rather than `menu`.
    return menu->Find(item, flags);
}

// DeleteMenu destroys the item's submenu; RemoveMenu hands it back.
BOOL EraseItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu)
{
    const auto location = Locate(menu, position, flags);
    if (!location) {
        return FALSE;
    }
    // Erases from the menu that holds the item, which may be a submenu of `menu`.
    location->menu->Erase(location->index, destroySubmenu);
    return TRUE;
}

const Menu::Item* ItemAtPosition(HMENU menu, int position)
{
    // Positions are checked against this menu only; submenus are not searched.
    if (menu == nullptr || position < 0 || static_cast<std::size_t>(position) >= menu->Count()) {
        return nullptr;
    }
    return &menu->At(static_cast<std::size_t>(position));
}

void SetGrayed(Menu& menu, UINT command, bool grayed)
{
    const auto location = menu.Find(command, MF_BYCOMMAND);
    // Items whose state EnableMenuItem set keep it; commands missing from the menu are skipped.
    if (!location || location->menu->StateSetByProgram(location->index)) {
        return;
    }
    UINT& flags = location->menu->At(location->index).flags;
    // Both enable bits are replaced, so an item left MF_DISABLED alone by the program is either
    // grayed or enabled here.
    flags = (flags & ~kEnableBits) | (grayed ? MF_GRAYED : MF_ENABLED);
}

}  // namespace

namespace platform {

void UpdateSystemMenuStates(HMENU menu, const Window& window)
{
    if (menu == nullptr) {
        return;
    }
    const bool minimized = window.State() == ShowState::Minimized;
    const bool maximized = window.State() == ShowState::Maximized;
    const DWORD style = window.Style();
    // Restore is available only while minimized or maximized; for a maximized window Move, Size
    // and Maximize are grayed, and Minimize is grayed only without WS_MINIMIZEBOX.
    SetGrayed(*menu, SC_RESTORE, !minimized && !maximized);
    SetGrayed(*menu, SC_MOVE, minimized || maximized);
    SetGrayed(*menu, SC_SIZE, minimized || maximized || (style & WS_THICKFRAME) == 0);
    SetGrayed(*menu, SC_MINIMIZE, minimized || (style & WS_MINIMIZEBOX) == 0);
    SetGrayed(*menu, SC_MAXIMIZE, maximized || (style & WS_MAXIMIZEBOX) == 0);
}

}  // namespace platform

HMENU CreateMenu() { return new Menu(); }

HMENU CreatePopupMenu() { return new Menu(); }

BOOL DestroyMenu(HMENU menu)
{
    // A submenu dies with its parent and the system menu with its window.
    if (menu == nullptr || menu->ParentMenu() != nullptr || menu->SystemMenuOwner() != nullptr) {
        return FALSE;
    }
    // The destructor removes every item and destroys each submenu still attached.
    delete menu;
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, std::uintptr_t idOrSubmenu, const char* text)
{
    if (menu == nullptr) {
        return FALSE;
    }
    return menu->Insert(menu->Count(), flags, idOrSubmenu, text) ? TRUE : FALSE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrSubmenu, const char* text)
{
    if (menu == nullptr) {
        return FALSE;
    }
    if ((flags & MF_BYPOSITION) != 0) {
        // kNoItem appends; other positions past the end are appended by Insert.
        const std::size_t index = position == kNoItem ? menu->Count() : position;
        return menu->Insert(index, flags, idOrSubmenu, text) ? TRUE : FALSE;
    }
    const auto location = menu->Find(position, flags);
    if (!location) {
        return FALSE;
    }
    // By command the new item goes in front of the found item, inside whichever menu holds it.
    return location->menu->Insert(location->index, flags, idOrSubmenu, text) ? TRUE : FALSE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrSubmenu, const char* text)
{
    const auto location = Locate(menu, position, flags);
    if (!location) {
        return FALSE;
    }
    // An old submenu is destroyed unless the same submenu is given again.
    return location->menu->Replace(location->index, flags, idOrSubmenu, text) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return EraseItem(menu, position, flags, true); }

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return EraseItem(menu, position, flags, false); }

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    const auto location = Locate(menu, item, flags);
    if (!location) {
        // -1 when the item is missing; otherwise the item's previous MF_GRAYED and MF_DISABLED
        // bits.
        return -1;
    }
    UINT& itemFlags = location->menu->At(location->index).flags;
    const UINT previous = itemFlags & kEnableBits;
    itemFlags = (itemFlags & ~kEnableBits) | (flags & kEnableBits);
    // From now on UpdateSystemMenuStates leaves this item as the program set it.
    location->menu->MarkStateSetByProgram(location->index);
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    const auto location = Locate(menu, item, flags);
    if (!location) {
        // Returns kNoItem when missing, otherwise only the previous MF_CHECKED bit.
        return kNoItem;
    }
    UINT& itemFlags = location->menu->At(location->index).flags;
    const UINT previous = itemFlags & MF_CHECKED;
    itemFlags = (itemFlags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const auto location = Locate(menu, item, flags);
    if (!location) {
        return kNoItem;
    }
    const Menu::Item& found = location->menu->At(location->index);
    const UINT state = location->menu->PublicFlags(location->index);
    if (found.submenu != nullptr) {
        // For a submenu the high byte holds its item count, capped at 255, over the low byte of
        // the flags: three items give 0x300 plus those flag bits.
        const auto count = static_cast<UINT>(std::min<std::size_t>(found.submenu->Count(), 0xFF));
        return (count << 8) | (state & 0xFF);
    }
    return state;
}

int GetMenuItemCount(HMENU menu) { return menu != nullptr ? static_cast<int>(menu->Count()) : -1; }

UINT GetMenuItemID(HMENU menu, int position)
{
    const Menu::Item* item = ItemAtPosition(menu, position);
    // Separators report their id of 0; only submenus give kNoItem.
    return item == nullptr || item->submenu != nullptr ? kNoItem : item->id;
}

int GetMenuStringA(HMENU menu, UINT item, char* buffer, int capacity, UINT flags)
{
    // A negative capacity is treated as zero.
    const auto capacityInBytes = static_cast<std::size_t>(std::max(capacity, 0));
    const auto location = Locate(menu, item, flags);
    if (!location) {
        return static_cast<int>(CopyTextToBuffer({}, buffer, capacityInBytes));  // the buffer reads as ""
    }
    const std::string& text = location->menu->At(location->index).text;
    // With no buffer or no room the length of the text is returned and nothing is copied.
    if (buffer == nullptr || capacity <= 0) {
        return static_cast<int>(text.size());
    }
    return static_cast<int>(CopyTextToBuffer(text, buffer, capacityInBytes));
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const Menu::Item* item = ItemAtPosition(menu, position);
    return item != nullptr ? item->submenu : nullptr;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    if (menu == nullptr) {
        return FALSE;
    }
    // kNoItem clears the default in every position.
    if (item == kNoItem) {
        menu->SetDefault(std::nullopt);
        return TRUE;
    }
    // Only this menu's own items are searched, not submenus; by command, submenu and separator
    // items never match.
    for (std::size_t index = 0; index < menu->Count(); ++index) {
        const Menu::Item& candidate = menu->At(index);
        const bool matches = byPosition != 0 ? index == item
                                             : candidate.submenu == nullptr &&
                                                   (candidate.flags & MF_SEPARATOR) == 0 && candidate.id == item;
        if (matches) {
            menu->SetDefault(index);
            return TRUE;
        }
    }
    return FALSE;
}

HMENU GetSystemMenu(HWND window, BOOL revert)
{
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    platform::Window* found = desktop != nullptr ? desktop->FromHandle(window) : nullptr;
    // Only top-level windows have a system menu.
    if (found == nullptr || !found->IsTopLevel()) {
        return nullptr;
    }
    if (revert != FALSE) {
        // Reverting drops the window's menu and returns nullptr; the next call builds a fresh one.
        found->SetSystemMenu(nullptr);
        return nullptr;
    }
    if (found->SystemMenu() == nullptr) {
        // Built on first request and kept by the window; later calls return the same menu.
        auto menu = std::make_shared<Menu>();
        menu->Insert(menu->Count(), MF_STRING, SC_RESTORE, "&Restore");
        menu->Insert(menu->Count(), MF_STRING, SC_MOVE, "&Move");
        menu->Insert(menu->Count(), MF_STRING, SC_SIZE, "&Size");
        menu->Insert(menu->Count(), MF_STRING, SC_MINIMIZE, "Mi&nimize");
        menu->Insert(menu->Count(), MF_STRING, SC_MAXIMIZE, "Ma&ximize");
        menu->Insert(menu->Count(), MF_SEPARATOR, 0, nullptr);
        // MF_DEFAULT makes Close the single default item.
        menu->Insert(menu->Count(), MF_STRING | MF_DEFAULT, SC_CLOSE, "&Close\tAlt+F4");
        // Marking the owner makes DestroyMenu refuse the menu and CanAdopt refuse it as a submenu.
        menu->SetSystemMenuOwner(window);
        // Grays the items the window's current state and style rule out before the menu is first
        // returned.
        platform::UpdateSystemMenuStates(menu.get(), *found);
        found->SetSystemMenu(std::move(menu));
    }
    return found->SystemMenu();
}
