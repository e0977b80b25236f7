/*
 * Runs one popup-menu session. Run opens the root menu as a popup window, installs a key filter
 * and puts the mouse capture on the root popup, then pumps messages until StillOpen reports the
 * session over. m_levels holds the handles of the open popups from the root at index 0 to the
 * deepest submenu; OpenLevel pushes onto it, and CloseLevelsAbove and Cleanup pop and destroy. The
 * popups forward mouse input to OnMouse, which picks the topmost level under the point and either
 * hovers it or chooses an item. Finish records the choice once and hides the popups; Cleanup,
 * called by Run and the destructor, restores the filter, releases capture and destroys the
 * windows.
 */
#include "platform/controls/menu_tracker.h"

#include "platform/controls/menu.h"
#include "platform/controls/menu_popup_window.h"
#include "platform/core/desktop.h"

#include <algorithm>
#include <memory>

namespace platform {
namespace {

// A submenu's top is placed this many pixels above its parent row's top (see OpenLevel).
constexpr int kPopupBorder = 3;

bool IsSeparator(const Menu::Item& item) { return (item.flags & MF_SEPARATOR) != 0; }
bool IsEnabled(const Menu::Item& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) == 0; }

// Keeps the span [value, value + size) inside [0, limit) where it fits: value 900, size 200, limit
// 1024 gives min(900, 824) = 824. When size exceeds limit, limit - size is negative and the result
// is 0, so the top or left edge stays on the screen.
LONG Clamp(LONG value, LONG size, LONG limit) { return std::max<LONG>(0, std::min<LONG>(value, limit - size)); }

}  // namespace

MenuTracker::MenuTracker(Desktop& desktop, Menu& menu, UINT flags, HWND owner, bool systemMenu)
    : m_desktop(desktop), m_menu(menu), m_flags(flags), m_owner(owner), m_systemMenu(systemMenu)
{
    // An unknown owner leaves m_ownerTop null, and Run then returns 0 without showing anything.
    if (Window* ownerWindow = desktop.FromHandle(owner)) {
        m_ownerTop = ownerWindow->TopLevel().Handle();
    }
}

MenuTracker::~MenuTracker() { Cleanup(); }

UINT MenuTracker::Run(POINT screenPoint)
{
    if (m_ownerTop == nullptr || m_menu.Count() == 0) {
        return 0;
    }
    // System menu item states are brought up to date from the window owning the menu before the
    // owner is notified.
    if (Window* menuWindow = m_desktop.FromHandle(m_menu.SystemMenuOwner())) {
        UpdateSystemMenuStates(&m_menu, *menuWindow);
    }
    if ((m_flags & TPM_NONOTIFY) == 0) {
        // wParam carries the menu; the low word of lParam is the item index (0 for the root) and
        // the high word is 1 for a system menu.
        m_desktop.SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&m_menu),
                              MAKELPARAM(0, m_systemMenu ? 1 : 0));
    }
    // The owner handles WM_INITMENUPOPUP synchronously and may destroy itself or empty the menu,
    // so both are checked again.
    if (m_desktop.FromHandle(m_owner) == nullptr || m_menu.Count() == 0 ||
        !OpenLevel(m_menu, screenPoint, nullptr)) {
        return 0;
    }
    // Snapshot of the active window; any later change cancels the menu (in StillOpen, OnMouse and
    // FilterKey).
    m_activeAtStart = m_desktop.Focusing().Active();
    // The previous filter is kept so that Cleanup can restore it and FilterKey can pass messages
    // on to it once the menu has finished.
    m_previousKeyFilter = m_desktop.GetKeyFilter();
    m_desktop.SetKeyFilter([this](MSG& message) { return FilterKey(message); });
    m_filterInstalled = true;
    // With capture on the root popup, mouse messages from anywhere reach a popup and then the
    // tracker; if anything else takes the capture, StillOpen cancels.
    m_desktop.Input().SetCapture(m_levels.front());
    m_desktop.RunUntil([this] { return StillOpen(); });
    // After the loop ends, pumping continues while the flag is set. FilterKey clears the flag on
    // the first message it sees and swallows that message if it is a character, so this stops then
    // or when PumpOne returns false.
    while (m_swallowTrailingCharacter && m_desktop.PumpOne()) {
    }
    // Cleanup can run twice, here and in the destructor, because it clears m_filterInstalled and
    // empties m_levels.
    Cleanup();
    return m_chosen;
}

bool MenuTracker::OpenLevel(Menu& menu, POINT anchor, const RECT* parentRow)
{
    // The popup lays out its rows in its constructor, so its size is known before it is
    // positioned.
    auto popup = std::make_unique<MenuPopupWindow>(menu, *this);
    const SIZE size = popup->PreferredSize();
    const SIZE screen = m_desktop.GetHost().ScreenSize();
    LONG x = anchor.x;
    LONG y = anchor.y;
    if (parentRow == nullptr) {
        if ((m_flags & TPM_RIGHTALIGN) != 0) {
            x -= size.cx;
        } else if ((m_flags & TPM_CENTERALIGN) != 0) {
            x -= size.cx / 2;
        } else if (x + size.cx > screen.cx) {
            x -= size.cx;
        }
        if ((m_flags & TPM_BOTTOMALIGN) != 0) {
            y -= size.cy;
        } else if ((m_flags & TPM_VCENTERALIGN) != 0) {
            y -= size.cy / 2;
        } else if (y + size.cy > screen.cy) {
            y -= size.cy;
        }
    } else {
        // Beside the parent's row, overlapping its border; to the left when the right has no room.
        x = parentRow->right;
        y = parentRow->top - kPopupBorder;
        if (x + size.cx > screen.cx) {
            // Flips to the parent's left side; Clamp below still pulls the popup back on screen if
            // that side is too narrow as well.
            x = parentRow->left - size.cx;
        }
    }
    x = Clamp(x, size.cx, screen.cx);
    y = Clamp(y, size.cy, screen.cy);

    CreateParams params;
    params.className = "#32768";
    params.style = WS_POPUP;
    params.rect = {x, y, x + size.cx, y + size.cy};
    params.owner = m_ownerTop;
    // The desktop takes ownership of the popup. On failure nothing is pushed and the caller gets
    // false.
    const HWND handle = m_desktop.CreateWindowObject(std::move(popup), params);
    if (handle == nullptr) {
        return false;
    }
    // SW_SHOWNA shows the popup without activating it, so the active window still equals
    // m_activeAtStart.
    m_desktop.States().ShowWindow(handle, SW_SHOWNA);
    m_levels.push_back(handle);
    return true;
}

void MenuTracker::CloseLevelsAbove(std::size_t level)
{
    // Keeps levels 0 through level. With three open, CloseLevelsAbove(0) destroys level 2 and then
    // level 1, deepest first.
    while (m_levels.size() > level + 1) {
        const HWND popup = m_levels.back();
        m_levels.pop_back();
        m_desktop.DestroyWindow(popup);
    }
}

MenuPopupWindow* MenuTracker::Level(std::size_t level) const
{
    if (level >= m_levels.size()) {
        return nullptr;
    }
    // Null when the level index is out of range or the handle no longer maps to a popup.
    return dynamic_cast<MenuPopupWindow*>(m_desktop.FromHandle(m_levels[level]));
}

MenuPopupWindow* MenuTracker::Deepest() const { return m_levels.empty() ? nullptr : Level(m_levels.size() - 1); }

void MenuTracker::Finish(UINT command)
{
    // Only the first call counts, so a later Cancel cannot overwrite a command that has already
    // been chosen.
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_chosen = command;
    // The menu disappears at once, even when a nested loop keeps this one from ending yet.
    if (!m_levels.empty() && m_desktop.Input().Capture() == m_levels.front()) {
        m_desktop.Input().ReleaseCapture();
    }
    // The popups are only hidden here; Cleanup destroys them after the loop returns.
    for (const HWND popup : m_levels) {
        m_desktop.States().ShowWindow(popup, SW_HIDE);
    }
    // Wakes the host so that the loop in Run checks StillOpen again without waiting for further
    // input.
    m_desktop.GetHost().Wake();
}

// 0 is the "nothing chosen" result that Run returns.
void MenuTracker::Cancel() { Finish(0); }

void MenuTracker::Cleanup()
{
    if (m_filterInstalled) {
        m_filterInstalled = false;
        m_desktop.SetKeyFilter(m_previousKeyFilter);
    }
    if (!m_levels.empty() && m_desktop.Input().Capture() == m_levels.front()) {
        m_desktop.Input().ReleaseCapture();
    }
    while (!m_levels.empty()) {
        const HWND popup = m_levels.back();
        m_levels.pop_back();
        m_desktop.DestroyWindow(popup);
    }
}

// Serves as the loop condition in Run and as a re-check in Activate. It cancels when the owner is
// gone, the capture has left the root popup, the active window has changed or any open popup has
// been destroyed.
bool MenuTracker::StillOpen()
{
    if (m_finished) {
        return false;
    }
    bool lost = m_desktop.FromHandle(m_owner) == nullptr || m_desktop.Input().Capture() != m_levels.front() ||
                m_desktop.Focusing().Active() != m_activeAtStart;
    for (const HWND popup : m_levels) {
        lost = lost || m_desktop.FromHandle(popup) == nullptr;
    }
    if (lost) {
        Cancel();
    }
    return !m_finished;
}

// ---- Mouse ----

void MenuTracker::OnMouse(UINT message, POINT screenPoint)
{
    // Popups that Finish hid can still deliver input until Cleanup destroys them; that input is
    // ignored.
    if (m_finished) {
        return;
    }
    if (m_desktop.Focusing().Active() != m_activeAtStart) {
        Cancel();
        return;
    }
    int level = -1;
    int index = -1;
    // Searches from the deepest level down to the root, so where a submenu overlaps its parent the
    // one opened last wins.
    for (std::size_t candidate = m_levels.size(); candidate-- > 0;) {
        MenuPopupWindow* popup = Level(candidate);
        if (popup != nullptr && popup->WindowRect().Contains(screenPoint)) {
            level = static_cast<int>(candidate);
            // Index is -1 when the point is in a popup but on no row, such as its border.
            index = popup->ItemAtScreenPoint(screenPoint);
            break;
        }
    }
    switch (message) {
    case WM_MOUSEMOVE:
        Hover(level, index);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        // A press outside every open menu cancels. A press inside only highlights; the choice
        // waits for the release.
        if (level < 0) {
            Cancel();
        } else {
            Hover(level, index);
        }
        return;
    case WM_RBUTTONUP:
    case WM_LBUTTONUP: {
        // A right-button release chooses nothing unless TPM_RIGHTBUTTON was given.
        if (message == WM_RBUTTONUP && (m_flags & TPM_RIGHTBUTTON) == 0) {
            return;
        }
        MenuPopupWindow* popup = level >= 0 ? Level(static_cast<std::size_t>(level)) : nullptr;
        if (popup == nullptr || index < 0 || static_cast<std::size_t>(index) >= popup->GetMenu().Count()) {
            return;
        }
        const Menu::Item& item = popup->GetMenu().At(static_cast<std::size_t>(index));
        // Releasing over a separator, a submenu row or a grayed row keeps the menu open.
        if (!IsSeparator(item) && item.submenu == nullptr && IsEnabled(item)) {
            Finish(item.id);
        }
        return;
    }
    default:
        return;
    }
}

void MenuTracker::Hover(int level, int index)
{
    // With the pointer outside all menus, only the deepest popup loses its highlight; open
    // submenus stay open.
    if (level < 0) {
        if (MenuPopupWindow* deepest = Deepest()) {
            deepest->SetHighlight(-1);
        }
        return;
    }
    const auto levelIndex = static_cast<std::size_t>(level);
    MenuPopupWindow* popup = Level(levelIndex);
    if (popup == nullptr) {
        return;
    }
    const Menu& menu = popup->GetMenu();
    if (index < 0 || static_cast<std::size_t>(index) >= menu.Count() ||
        IsSeparator(menu.At(static_cast<std::size_t>(index)))) {
        CloseLevelsAbove(levelIndex);
        popup->SetHighlight(-1);
        return;
    }
    const Menu::Item& item = menu.At(static_cast<std::size_t>(index));
    MenuPopupWindow* child = Level(levelIndex + 1);
    // The row's submenu is already open as the next level, so only deeper levels close. The child
    // is not reopened and WM_INITMENUPOPUP is not sent again on each move.
    if (item.submenu != nullptr && child != nullptr && &child->GetMenu() == item.submenu) {
        CloseLevelsAbove(levelIndex + 1);
        popup->SetHighlight(index);
        return;
    }
    if (item.submenu != nullptr && IsEnabled(item)) {
        // fromKeyboard is false, so the new submenu opens with no row highlighted.
        Activate(levelIndex, index, false);
        return;
    }
    CloseLevelsAbove(levelIndex);
    popup->SetHighlight(index);
}

// ---- Choosing and opening ----

void MenuTracker::Activate(std::size_t level, int index, bool fromKeyboard)
{
    MenuPopupWindow* popup = Level(level);
    if (popup == nullptr || index < 0 || static_cast<std::size_t>(index) >= popup->GetMenu().Count()) {
        return;
    }
    const Menu::Item& item = popup->GetMenu().At(static_cast<std::size_t>(index));
    if (IsSeparator(item)) {
        return;
    }
    // A disabled row is still highlighted, but it is neither chosen nor opened.
    CloseLevelsAbove(level);
    popup->SetHighlight(index);
    if (!IsEnabled(item)) {
        return;
    }
    if (item.submenu == nullptr) {
        Finish(item.id);
        return;
    }
    Menu* submenu = item.submenu;
    if ((m_flags & TPM_NONOTIFY) == 0) {
        // The low word of lParam is the row index in the parent menu; the high word is 0 because a
        // submenu is never the system menu here.
        m_desktop.SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu),
                              MAKELPARAM(static_cast<WORD>(index), 0));
    }
    // The owner may have changed the menus or closed everything meanwhile.
    popup = Level(level);
    if (!StillOpen() || popup == nullptr || static_cast<std::size_t>(index) >= popup->GetMenu().Count() ||
        popup->GetMenu().At(static_cast<std::size_t>(index)).submenu != submenu || submenu->Count() == 0) {
        return;
    }
    const RECT row = popup->ItemRectOnScreen(index);
    // When opened from the keyboard, the first non-separator row of the new level is highlighted;
    // MoveHighlight works on Deepest, which is now that level.
    if (OpenLevel(*submenu, POINT{}, &row) && fromKeyboard) {
        MoveHighlight(1, true);
    }
}

// ---- The window menu ----

void ShowWindowMenu(HWND window, POINT screenPoint)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr || desktop->FromHandle(window) == nullptr) {
        return;
    }
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) {
        return;
    }
    UINT command = 0;
    {
        // The inner scope runs the tracker's destructor, and with it Cleanup, before the command
        // is posted.
        MenuTracker tracker(*desktop, *menu, TPM_LEFTALIGN, window, true);
        command = tracker.Run(screenPoint);
    }
    if (command != 0 && desktop->FromHandle(window) != nullptr) {
        // The command is posted, so the window handles it after this function returns.
        desktop->PostMessage(window, WM_SYSCOMMAND, command, 0);
    }
}

}  // namespace platform

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner, const RECT* /*excluded*/)
{
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    // An owner the desktop does not know fails at once, before any tracker exists.
    if (menu == nullptr || desktop == nullptr || desktop->FromHandle(owner) == nullptr) {
        return FALSE;
    }
    UINT command = 0;
    {
        platform::MenuTracker tracker(*desktop, *menu, flags, owner, false);
        command = tracker.Run(POINT{x, y});
    }
    // With TPM_RETURNCMD the command id itself is returned, 0 when nothing was chosen. Otherwise
    // the choice goes out as WM_COMMAND and TRUE is returned even when nothing was chosen.
    if ((flags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(command);
    }
    if (command != 0 && desktop->FromHandle(owner) != nullptr) {
        desktop->PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    }
    return TRUE;
}
