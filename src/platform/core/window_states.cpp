/*
 * Applies changes to a window's rectangle, visibility, text, font, enabled state and icons. Each
 * method first looks the handle up in the window tree; an unknown handle does nothing and yields
 * false or nullptr. It then stores the value on the window and tells whoever is affected. The
 * painter invalidates areas, and the host surface is updated for top-level windows. Top-level
 * moves and shows go to TopLevelShowStates, and notifications are sent through the desktop. Hiding
 * or disabling a window can take the focus from it.
 */
#include "platform/core/window_states.h"

#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/gdi/bitmap.h"

namespace platform {

WindowStates::WindowStates(Desktop& desktop, Host& host, const WindowTree& tree, Painter& painter,
                           FocusAndActivation& focusing, TopLevelShowStates& showStates)
    : m_desktop(desktop), m_host(host), m_tree(tree), m_painter(painter), m_focusing(focusing),
      m_showStates(showStates)
{
}

void WindowStates::SetWindowRect(HWND handle, const RECT& requested, UINT flags)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    const RECT old = window->WindowRect();
    RECT rect = requested;
    // SWP_NOMOVE keeps the old corner but the requested size: request (50, 50, 150, 100) with old
    // corner (10, 20) gives (10, 20, 110, 70).
    if ((flags & SWP_NOMOVE) != 0) {
        rect = OffsetRect(rect, old.left - rect.left, old.top - rect.top);
    }
    // SWP_NOSIZE keeps the old size, anchored at the new top-left.
    if ((flags & SWP_NOSIZE) != 0) {
        rect.right = rect.left + old.Width();
        rect.bottom = rect.top + old.Height();
    }
    const bool moved = rect.left != old.left || rect.top != old.top;
    const bool resized = rect.Width() != old.Width() || rect.Height() != old.Height();
    window->StoreRect(rect);
    // Top-level changes go to the show states. For a child, both the old and new areas in the
    // parent are repainted, so the uncovered pixels and the newly covered ones are drawn again.
    if (window->IsTopLevel()) {
        m_showStates.Moved(*window, resized);
    } else if ((flags & SWP_NOREDRAW) == 0 && (moved || resized) && window->Parent() != nullptr) {
        m_painter.InvalidateRect(window->Parent()->Handle(), &old, true);
        m_painter.InvalidateRect(window->Parent()->Handle(), &rect, true);
    }
    if (!window->IsTopLevel() && resized) {
        // The pending invalid area is dropped because the child was resized, and the whole client
        // area is invalidated unless SWP_NOREDRAW is set.
        window->Painting().invalid = {};
        if ((flags & SWP_NOREDRAW) == 0) {
            m_painter.InvalidateRect(handle, nullptr, true);
        }
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(handle, SW_SHOWNA);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(handle, SW_HIDE);
    }
    if (moved) {
        // WM_MOVE carries the client origin on the screen for a top-level window, but the outer
        // rectangle's top-left in the parent's client coordinates for a child.
        const POINT origin = window->IsTopLevel() ? window->ClientOriginOnScreen()
                                                  : POINT{rect.left, rect.top};
        m_desktop.SendMessage(handle, WM_MOVE, 0, MAKEPOINTLPARAM(origin.x, origin.y));
    }
    // The handle is looked up again after WM_MOVE was sent, so WM_SIZE is not sent through a
    // window that has since left the tree.
    if (resized && m_tree.FromHandle(handle) != nullptr) {
        m_showStates.SendSizeMessage(*window);
    }
}

bool WindowStates::ShowWindow(HWND handle, int command)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return false;
    }
    const bool wasVisible = window->IsVisible();
    // For a child, every command other than SW_HIDE shows it. The result is the previous
    // visibility.
    if (!window->IsTopLevel()) {
        if (command == SW_HIDE) {
            window->StoreVisible(false);
            m_focusing.FocusOutOf(*window);
        } else {
            window->StoreVisible(true);
        }
        // The repaint and WM_SHOWWINDOW happen only when the visibility actually changed.
        if (wasVisible != window->IsVisible() && window->Parent() != nullptr) {
            const RECT area = window->WindowRect();
            m_painter.InvalidateRect(window->Parent()->Handle(), &area, true);
            m_desktop.SendMessage(handle, WM_SHOWWINDOW, window->IsVisible() ? TRUE : FALSE, 0);
        }
        return wasVisible;
    }

    m_showStates.Show(*window, command);
    return wasVisible;
}

void WindowStates::SetWindowText(HWND handle, const std::string& text)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    window->StoreText(text);
    if (window->IsTopLevel()) {
        m_host.SetSurfaceTitle(window->TopLevelData().surface, text);
    } else {
        m_painter.InvalidateRect(handle, nullptr, true);
    }
}

void WindowStates::SetWindowFont(HWND handle, HFONT font)
{
    if (Window* window = m_tree.FromHandle(handle)) {
        window->StoreFont(font);
    }
}

bool WindowStates::EnableWindow(HWND handle, bool enable)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return false;
    }
    const bool wasDisabled = !window->IsEnabled();
    // Already in the requested state: nothing is sent, and the previous disabled state is
    // returned, as on a change.
    if (enable == !wasDisabled) {
        return wasDisabled;
    }
    if (enable) {
        window->StoreEnabled(true);
    } else {
        window->StoreEnabled(false);
        // A disabled window cannot keep the keyboard focus.
        if (m_focusing.Focus() == handle) {
            m_focusing.SetFocus(nullptr);
        }
    }
    if (window->IsTopLevel()) {
        m_host.SetSurfaceEnabled(window->TopLevelData().surface, enable);
    }
    m_desktop.SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    m_painter.InvalidateRect(handle, nullptr, true);
    return wasDisabled;
}

void WindowStates::SetTopLevelIcon(HWND handle, bool big, HICON icon)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    (big ? window->TopLevelData().bigIcon : window->TopLevelData().smallIcon) = icon;
    // The icon is stored on a child window too, but only a top-level window passes it to its
    // surface, and a null icon is never passed.
    if (window->IsTopLevel() && icon != nullptr) {
        m_host.SetSurfaceIcon(window->TopLevelData().surface, icon);
    }
}

HICON WindowStates::TopLevelIcon(HWND handle, bool big) const
{
    const Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return nullptr;
    }
    return big ? window->TopLevelData().bigIcon : window->TopLevelData().smallIcon;
}

}  // namespace platform
