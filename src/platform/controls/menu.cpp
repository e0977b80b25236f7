/*
 * Keeps a menu's items in one vector and keeps the submenu tree consistent: each submenu records
 * its parent, and a menu's destructor destroys every submenu still attached. Find resolves an item
 * by position or by command; Insert and Replace build the new item through MakeItem, which checks
 * through CanAdopt that a submenu is free and would not form a cycle, then set the parent link and
 * keep at most one default item through SetDefault. Erase drops the parent link, so a submenu that
 * is handed back can be adopted or destroyed again.
 */
#include "platform/controls/menu.h"

#include <algorithm>

namespace platform {
namespace {

// The bits a caller may give an item; the rest of its flags belong to the layer.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_HILITE | MF_SEPARATOR | MF_DEFAULT;

}  // namespace

Menu::~Menu() { RemoveAll(); }

// By command the search is depth first: a submenu is searched before the items after it. Submenu
// and separator items never match a command themselves.
std::optional<Menu::Location> Menu::Find(UINT item, UINT flags)
{
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= m_items.size()) {
            return std::nullopt;
        }
        // The index is only checked against this menu; a position never reaches into submenus.
        return Location{this, item};
    }
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const Item& candidate = m_items[index];
        if (candidate.submenu != nullptr) {
            if (auto inside = candidate.submenu->Find(item, flags)) {
                return inside;
            }
        } else if ((candidate.flags & MF_SEPARATOR) == 0 && candidate.id == item) {
            return Location{this, index};
        }
    }
    return std::nullopt;
}

bool Menu::CanAdopt(const Menu* submenu) const
{
    // A submenu that already has a parent, or that is a window's system menu, cannot be adopted a
    // second time.
    if (submenu == nullptr || submenu->m_parent != nullptr || submenu->m_systemMenuOwner != nullptr) {
        return false;
    }
    // Walking up from this menu refuses a cycle: if A holds B, B adopting A finds A on B's chain
    // and fails.
    for (const Menu* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == submenu) {
            return false;
        }
    }
    return true;
}

std::optional<Menu::Item> Menu::MakeItem(UINT flags, std::uintptr_t idOrSubmenu, const char* text) const
{
    Item item;
    // Bits outside kItemFlags are dropped, so a caller can never set the private
    // kStateSetByProgram bit.
    item.flags = flags & kItemFlags;
    if ((flags & MF_SEPARATOR) != 0) {
        // A separator keeps no text, id or submenu.
        item.flags &= ~(MF_POPUP | MF_CHECKED | MF_DEFAULT);
        return item;
    }
    item.text = text != nullptr ? text : "";
    if ((flags & MF_POPUP) != 0) {
        // With MF_POPUP the argument carries the submenu pointer and id stays 0.
        auto* submenu = reinterpret_cast<Menu*>(idOrSubmenu);
        if (!CanAdopt(submenu)) {
            return std::nullopt;
        }
        item.submenu = submenu;
        return item;
    }
    item.id = static_cast<UINT>(idOrSubmenu);
    return item;
}

bool Menu::Insert(std::size_t position, UINT flags, std::uintptr_t idOrSubmenu, const char* text)
{
    std::optional<Item> item = MakeItem(flags, idOrSubmenu, text);
    if (!item) {
        return false;
    }
    if (item->submenu != nullptr) {
        // The parent is set before insertion, so a later CanAdopt on this submenu refuses it.
        item->submenu->m_parent = this;
    }
    // Positions past the end, including kNoItem from the callers, append.
    position = std::min(position, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position), std::move(*item));
    if ((m_items[position].flags & MF_DEFAULT) != 0) {
        // SetDefault clears MF_DEFAULT on every other item, so the newest default wins.
        SetDefault(position);
    }
    return true;
}

bool Menu::Replace(std::size_t position, UINT flags, std::uintptr_t idOrSubmenu, const char* text)
{
    if (position >= m_items.size()) {
        return false;
    }
    Menu* previousSubmenu = m_items[position].submenu;
    const bool sameSubmenu = (flags & MF_POPUP) != 0 && reinterpret_cast<Menu*>(idOrSubmenu) == previousSubmenu &&
                             previousSubmenu != nullptr;
    if (sameSubmenu) {
        // Cleared for a moment so CanAdopt accepts the same submenu again; it is restored when
        // MakeItem fails.
        previousSubmenu->m_parent = nullptr;
    }
    std::optional<Item> item = MakeItem(flags, idOrSubmenu, text);
    if (!item) {
        if (sameSubmenu) {
            previousSubmenu->m_parent = this;
        }
        return false;
    }
    if (!sameSubmenu) {
        // A different submenu, or none, replaces the old one, so the old one is destroyed as with
        // DeleteMenu.
        delete previousSubmenu;
    }
    if (item->submenu != nullptr) {
        item->submenu->m_parent = this;
    }
    m_items[position] = std::move(*item);
    if ((m_items[position].flags & MF_DEFAULT) != 0) {
        SetDefault(position);
    }
    return true;
}

void Menu::Erase(std::size_t position, bool destroySubmenu)
{
    if (position >= m_items.size()) {
        return;
    }
    // Read before erase, which destroys the Item holding the pointer.
    Menu* submenu = m_items[position].submenu;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    if (submenu != nullptr) {
        submenu->m_parent = nullptr;
        if (destroySubmenu) {
            delete submenu;
        }
    }
}

void Menu::RemoveAll()
{
    while (!m_items.empty()) {
        // Erasing from the back moves no other items; each submenu is destroyed, and its own
        // destructor empties it in turn.
        Erase(m_items.size() - 1, true);
    }
}

void Menu::SetDefault(std::optional<std::size_t> position)
{
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        // A nullopt position matches no index, so every item loses MF_DEFAULT.
        if (position && *position == index) {
            m_items[index].flags |= MF_DEFAULT;
        } else {
            m_items[index].flags &= ~MF_DEFAULT;
        }
    }
}

}  // namespace platform
