/*
 * Implements a window's geometry and message entry. TopLevel and IsShowing walk the parent links
 * upward; NonClientInsets gives the border width, which ClientRect subtracts from the outer
 * rectangle. ClientOriginInTopLevel recurses through the parents, adding each rectangle's offset
 * and insets. ClientOriginOnScreen adds the top-level window's screen position and frame to that
 * result. Dispatch sends a message to the hook when one is set, and otherwise to the virtual
 * WindowProc, whose base falls to the default handling.
 */
#include "platform/core/window.h"

#include "platform/core/default_window_proc.h"
#include "platform/core/desktop.h"
#include "platform/gdi/bitmap.h"

namespace platform {

Window::~Window() = default;

Window& Window::TopLevel()
{
    Window* window = this;
    while (window->m_parent != nullptr) {
        window = window->m_parent;
    }
    return *window;
}

bool Window::IsShowing() const
{
    for (const Window* window = this; window != nullptr; window = window->m_parent) {
        if (!window->IsVisible()) {
            return false;
        }
    }
    return true;
}

RECT Window::NonClientInsets() const
{
    if (IsTopLevel()) {
        // A top-level window without a host surface yet has no frame, so its insets are zero.
        if (m_topLevel.surface == kNoSurface) {
            return {};
        }
        return m_desktop->GetHost().FrameExtents(m_topLevel.surface);
    }
    // Edges add up: WS_EX_CLIENTEDGE with WS_BORDER gives 3 on every side.
    LONG border = 0;
    if ((m_exStyle & WS_EX_CLIENTEDGE) != 0) {
        border += 2;
    }
    if ((m_exStyle & WS_EX_STATICEDGE) != 0) {
        border += 1;
    }
    if ((m_style & WS_BORDER) != 0) {
        border += 1;
    }
    return {border, border, border, border};
}

RECT Window::ClientRect() const
{
    const RECT insets = NonClientInsets();
    const LONG width = m_rect.Width() - insets.left - insets.right;
    const LONG height = m_rect.Height() - insets.top - insets.bottom;
    // Clamped so a window narrower than its borders has an empty client area: width 3 with insets
    // 2 and 2 gives 0, not -1.
    return {0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}

POINT Window::ClientOriginInTopLevel() const
{
    if (IsTopLevel()) {
        return {0, 0};
    }
    const POINT parentOrigin = m_parent->ClientOriginInTopLevel();
    const RECT insets = NonClientInsets();
    // Parent client origin (10, 20), child at left 5, top 7 with a client edge of 2 gives (17,
    // 29).
    return {parentOrigin.x + m_rect.left + insets.left, parentOrigin.y + m_rect.top + insets.top};
}

POINT Window::ClientOriginOnScreen() const
{
    const Window* top = this;
    while (top->m_parent != nullptr) {
        top = top->m_parent;
    }
    const RECT topInsets = top->NonClientInsets();
    const POINT inTop = ClientOriginInTopLevel();
    // The top-level rectangle is the outer one on the screen, so its frame insets come before the
    // offset inside it.
    return {top->m_rect.left + topInsets.left + inTop.x, top->m_rect.top + topInsets.top + inTop.y};
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A hook calls CallWindowProc for default handling, not Dispatch, which would come back here
    // to the hook.
    if (m_hook != nullptr) {
        return m_hook->HookedWindowProc(*this, message, wParam, lParam);
    }
    return WindowProc(message, wParam, lParam);
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultWindowProc(*this, message, wParam, lParam);
}

}  // namespace platform
