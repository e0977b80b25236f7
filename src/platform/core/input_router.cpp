/*
 * Finds the window each key or mouse input belongs to and sends mouse messages to it, holds the
 * mouse capture, and keeps the key state left by handled key messages. Keys go to the focus within
 * the enabled top-level window of their surface; mouse events go to the capture holder if there is
 * one, otherwise to the deepest visible child under the pointer, with coordinates rebased to that
 * window's client area. The capture is both a handle here and a grab on the host, taken on the
 * captured window's top-level surface and given up by ReleaseCapture, which also tells the old
 * holder with WM_CAPTURECHANGED.
 */
#include "platform/core/input_router.h"

#include "platform/core/desktop.h"

#include <cstdint>

namespace platform {

InputRouter::InputRouter(Desktop& desktop, Host& host, const WindowTree& tree, FocusAndActivation& focusing)
    : m_desktop(desktop), m_host(host), m_tree(tree), m_focusing(focusing)
{
}

void InputRouter::NoteKeyMessage(const MSG& message)
{
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        m_keysDown[message.wParam & 0xFF] = true;
    } else if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
        m_keysDown[message.wParam & 0xFF] = false;
    }
}

// Clears the capture without releasing the host grab or sending WM_CAPTURECHANGED to the departed
// window.
void InputRouter::WindowGone(const Window& window)
{
    if (m_capture == window.Handle()) {
        m_capture = nullptr;
    }
}

// A capture held by the closing top level or any window under it is released in full, host grab
// and notice included.
void InputRouter::TopLevelClosing(const Window& top)
{
    Window* captured = m_tree.FromHandle(m_capture);
    if (captured != nullptr && &captured->TopLevel() == &top) {
        ReleaseCapture();
    }
}

HWND InputRouter::KeyTarget(SurfaceId surface) const
{
    Window* top = m_tree.TopLevelOfSurface(surface);
    // A disabled top level takes no keys, whatever its focus.
    if (top == nullptr || !top->IsEnabled()) {
        return nullptr;
    }
    const HWND focus = m_focusing.FocusWithin(*top);
    return focus != nullptr ? focus : top->Handle();
}

Window* InputRouter::ChildAtPoint(Window& parent, POINT clientPoint, POINT& localPoint) const
{
    // Children are tried last to first, so a later child overlapping an earlier one wins the
    // point.
    for (auto child = parent.Children().rbegin(); child != parent.Children().rend(); ++child) {
        Window& candidate = **child;
        // clientPoint is in parent's client coordinates, the same space as the child's window
        // rectangle.
        if (!candidate.IsVisible() || !candidate.WindowRect().Contains(clientPoint)) {
            continue;
        }
        // A disabled child under the point drops the event rather than passing it to a sibling or
        // the parent; a null result from the recursion below therefore means a disabled
        // grandchild, and then candidate takes the point itself.
        if (!candidate.IsEnabled()) {
            return nullptr;
        }
        const RECT insets = candidate.NonClientInsets();
        // Rebases into candidate's client area: a window rect at (10,20) with insets left 2 and
        // top 3 turns point (15,30) into (3,7).
        const POINT inner{clientPoint.x - candidate.WindowRect().left - insets.left,
                          clientPoint.y - candidate.WindowRect().top - insets.top};
        if (Window* deeper = ChildAtPoint(candidate, inner, localPoint)) {
            return deeper;
        }
        localPoint = inner;
        return &candidate;
    }
    // No child contains the point, so parent takes it in its own client coordinates.
    localPoint = clientPoint;
    return &parent;
}

void InputRouter::RouteMouse(const MouseEvent& event)
{
    Window* top = m_tree.TopLevelOfSurface(event.surface);
    if (top == nullptr) {
        return;
    }
    Window* target = nullptr;
    POINT local = event.point;
    // A held capture takes every event on any of our surfaces, with no hit test and no check that
    // the window is enabled.
    if (Window* captured = m_tree.FromHandle(m_capture)) {
        target = captured;
        const POINT origin = captured->ClientOriginOnScreen();
        const POINT topOrigin = top->ClientOriginOnScreen();
        // event.point is in top's client coordinates and passes through screen coordinates: top
        // origin (100,50), captured origin (130,90) and point (40,60) give (10,20).
        local = {event.point.x + topOrigin.x - origin.x, event.point.y + topOrigin.y - origin.y};
    } else {
        if (!top->IsEnabled()) {
            return;
        }
        target = ChildAtPoint(*top, event.point, local);
        if (target == nullptr) {
            return;
        }
    }
    // Only a press or double click activates, only when top is not already active, and never while
    // a capture is held.
    if ((event.action == MouseAction::Down || event.action == MouseAction::DoubleClick) &&
        m_focusing.Active() != top->Handle() && m_capture == nullptr) {
        m_focusing.Activate(top->Handle());
    }
    WPARAM keys = 0;
    if (event.shift) {
        keys |= MK_SHIFT;
    }
    if (event.control) {
        keys |= MK_CONTROL;
    }
    UINT message = WM_MOUSEMOVE;
    const bool right = event.button == MouseButton::Right;
    const bool middle = event.button == MouseButton::Middle;
    switch (event.action) {
    case MouseAction::Move:
        message = WM_MOUSEMOVE;
        break;
    case MouseAction::Down:
        message = right ? WM_RBUTTONDOWN : middle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        // The pressed button joins the key flags; a release leaves it out, the button being up.
        keys |= right ? MK_RBUTTON : MK_LBUTTON;
        break;
    case MouseAction::DoubleClick:
        message = right ? WM_RBUTTONDBLCLK : middle ? WM_MBUTTONDOWN : WM_LBUTTONDBLCLK;
        keys |= right ? MK_RBUTTON : MK_LBUTTON;
        break;
    case MouseAction::Up:
        message = right ? WM_RBUTTONUP : middle ? WM_MBUTTONUP : WM_LBUTTONUP;
        break;
    case MouseAction::Wheel: {
        Window* focused = m_tree.FromHandle(m_focusing.Focus());
        Window* wheelTarget = focused != nullptr ? focused : target;
        // Wheel messages carry screen coordinates, not client ones.
        const POINT screen{top->ClientOriginOnScreen().x + event.point.x,
                           top->ClientOriginOnScreen().y + event.point.y};
        // The delta passes through a signed 16-bit value into the high word, so -120 becomes
        // 0xFF88; the wheel goes to the focused window when the tree knows it, otherwise to the
        // window under the pointer, and skips the send below.
        m_desktop.SendMessage(wheelTarget->Handle(), WM_MOUSEWHEEL,
                    MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<std::int16_t>(event.wheelDelta))),
                    MAKEPOINTLPARAM(screen.x, screen.y));
        return;
    }
    }
    m_desktop.SendMessage(target->Handle(), message, keys, MAKEPOINTLPARAM(local.x, local.y));
}

HWND InputRouter::SetCapture(HWND handle)
{
    const HWND previous = m_capture;
    // An unknown handle leaves the capture as it was; the previous holder is returned either way.
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return previous;
    }
    m_capture = handle;
    // The host grab is taken on the surface of the window's top level.
    m_host.CaptureMouse(window->TopLevel().TopLevelData().surface);
    return previous;
}

void InputRouter::ReleaseCapture()
{
    if (m_capture == nullptr) {
        return;
    }
    const HWND previous = m_capture;
    // Cleared before the notice, so a handler that calls ReleaseCapture again returns at once
    // instead of sending another WM_CAPTURECHANGED.
    m_capture = nullptr;
    m_host.ReleaseMouse();
    m_desktop.SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
}

}  // namespace platform
