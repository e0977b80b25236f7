// Showing a menu: TrackPopupMenu opens the menu as a popup window at a point, keeps it on
// the screen and runs a modal loop in which every window's messages (hotkeys included) keep
// flowing, until the user chooses an item or closes the menu.
//
// Mouse: hovering highlights a row and opens its submenu, a release over an enabled command
// chooses it, a press outside every open menu closes them all. Keyboard: Up and Down move
// (skipping separators; grayed rows can be highlighted but not chosen), Right and Left open
// and close submenus, Enter chooses, Escape closes one level, Alt and F10 close all, and a
// row's '&' letter chooses it. The menu also closes when another window becomes active,
// when its owner goes away or when something else takes the mouse capture.
#pragma once

#include "platform/core/messages.h"
#include "platform/base/key_flags.h"
#include "platform/base/win_types.h"
#include "platform/core/messages.h"
#include "platform/protocol/menu_protocol.h"

#include <functional>
#include <vector>

namespace platform {

class Desktop;
class Menu;
class MenuPopupWindow;

class MenuTracker {
public:
    // `owner` receives WM_INITMENUPOPUP (unless TPM_NONOTIFY); `systemMenu` says so in it.
    MenuTracker(Desktop& desktop, Menu& menu, UINT flags, HWND owner, bool systemMenu);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Shows the menu at a screen point and returns the chosen command, or 0.
    UINT Run(POINT screenPoint);

    // From the popup windows: a mouse message at a screen point.
    void OnMouse(UINT message, POINT screenPoint);
    // Closes every open menu without a choice.
    void Cancel();

private:
    // Opens a menu at a point (the root) or beside its parent's row (a submenu).
    bool OpenLevel(Menu& menu, POINT anchor, const RECT* parentRow);
    void CloseLevelsAbove(std::size_t level);
    void Finish(UINT command);
    void Cleanup();
    bool StillOpen();
    bool FilterKey(MSG& message);
    void OnKeyDown(UINT virtualKey, KeyFlags flags, bool system);
    // False for a key that is none of them.
    bool OnNavigationKey(UINT virtualKey, MenuPopupWindow& deepest);
    void OnMnemonic(char32_t key);
    void Hover(int level, int index);
    void Activate(std::size_t level, int index, bool fromKeyboard);
    void MoveHighlight(int step, bool fromEnd);
    [[nodiscard]] MenuPopupWindow* Level(std::size_t level) const;
    [[nodiscard]] MenuPopupWindow* Deepest() const;

    Desktop& m_desktop;
    Menu& m_menu;
    UINT m_flags;
    HWND m_owner;
    HWND m_ownerTop = nullptr;
    bool m_systemMenu;
    std::vector<HWND> m_levels;
    HWND m_activeAtStart = nullptr;
    std::function<bool(MSG&)> m_previousKeyFilter;
    bool m_filterInstalled = false;
    bool m_finished = false;
    // A key that closed the menu still has its character on the way; it must not reach the owner.
    bool m_swallowTrailingCharacter = false;
    UINT m_chosen = 0;
};

// The window menu (Alt+Space): the system menu of a top-level window at a screen point; the
// choice is posted to the window as WM_SYSCOMMAND.
void ShowWindowMenu(HWND window, POINT screenPoint);

}  // namespace platform
