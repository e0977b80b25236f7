// Menus (HMENU): an ordered list of items, each a command with a text, a separator or a
// submenu, with its grayed, checked and default states; and the classic functions that build,
// query and change them, including a window's system menu.
//
// A menu handle stays valid until DestroyMenu. A submenu appended with MF_POPUP belongs to
// its parent from then on: destroying the parent (or DeleteMenu on the item) destroys it,
// RemoveMenu hands it back. A window's system menu belongs to the window and DestroyMenu
// leaves it alone. Showing a menu is menu_tracker.h.
#pragma once

#include "platform/base/win_types.h"
#include "platform/core/messages.h"
#include "platform/protocol/menu_protocol.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

class Menu {
public:
    struct Item {
        UINT flags = 0;          // MF_POPUP / MF_SEPARATOR plus the state bits
        UINT id = 0;             // command id; 0 for separators and submenus
        std::string text;        // "&Label\tAccelerator"
        Menu* submenu = nullptr; // owned by this menu
    };

    // Where an item lives: the menu that holds it (a submenu when found by command) and its index.
    struct Location {
        Menu* menu = nullptr;
        std::size_t index = 0;
    };

    Menu() = default;
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    [[nodiscard]] std::size_t Count() const { return m_items.size(); }
    [[nodiscard]] const Item& At(std::size_t index) const { return m_items[index]; }
    [[nodiscard]] Item& At(std::size_t index) { return m_items[index]; }
    [[nodiscard]] const std::vector<Item>& Items() const { return m_items; }

    // An item by position (MF_BYPOSITION in flags) or by command, searching submenus too.
    [[nodiscard]] std::optional<Location> Find(UINT item, UINT flags);

    // Inserts before `position` (appends past the end). False when a submenu cannot be
    // adopted: it already has a parent, belongs to a window, or would contain this menu.
    bool Insert(std::size_t position, UINT flags, std::uintptr_t idOrSubmenu, const char* text);
    bool Replace(std::size_t position, UINT flags, std::uintptr_t idOrSubmenu, const char* text);
    // Takes the item out; its submenu is destroyed (DeleteMenu) or handed back (RemoveMenu).
    void Erase(std::size_t position, bool destroySubmenu);
    void RemoveAll();

    // The single default item (drawn bold); nullopt clears it.
    void SetDefault(std::optional<std::size_t> position);

    [[nodiscard]] Menu* ParentMenu() const { return m_parent; }
    // A window's system menu knows its window, and DestroyMenu refuses it.
    [[nodiscard]] HWND SystemMenuOwner() const { return m_systemMenuOwner; }
    void SetSystemMenuOwner(HWND window) { m_systemMenuOwner = window; }

    // Items whose state the program set with EnableMenuItem keep it; the layer's own
    // updates of the system menu leave them alone.
    void MarkStateSetByProgram(std::size_t position) { m_items[position].flags |= kStateSetByProgram; }
    [[nodiscard]] bool StateSetByProgram(std::size_t position) const
    {
        return (m_items[position].flags & kStateSetByProgram) != 0;
    }
    // The item's flags as GetMenuState reports them (without the layer's private bits).
    [[nodiscard]] UINT PublicFlags(std::size_t position) const { return m_items[position].flags & ~kStateSetByProgram; }

private:
    static constexpr UINT kStateSetByProgram = 0x80000000;

    bool CanAdopt(const Menu* submenu) const;
    std::optional<Item> MakeItem(UINT flags, std::uintptr_t idOrSubmenu, const char* text) const;

    std::vector<Item> m_items;
    Menu* m_parent = nullptr;
    HWND m_systemMenuOwner = nullptr;
};

// Brings a window's system menu up to date with the window's state (minimized, maximized,
// sizable, which boxes it has), except for items the program has set itself.
void UpdateSystemMenuStates(HMENU menu, const Window& window);

}  // namespace platform
