// Geometry, show states, text, enabling, focus, activation and capture of the desktop's windows.
#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/gdi/bitmap.h"

namespace platform {

// Creates the host surface for a new top-level window and the bitmap its whole tree paints into,
// sized to the client rectangle. The surface rectangle is params.rect shrunk by the non-client
// insets. A WS_DISABLED style is passed on as a disabled surface.
void Desktop::CreateTopLevelSurface(Window& window, const CreateParams& params)
{
    SurfaceOptions options;
    // WS_CAPTION has two bits and both must be set to count as a caption. So WS_POPUP | WS_BORDER
    // makes a popup surface, while WS_POPUP | WS_CAPTION makes a dialog or application surface,
    // depending on whether the window has an owner.
    const bool popup = (params.style & WS_POPUP) != 0 && (params.style & WS_CAPTION) != WS_CAPTION;
    options.kind = popup ? SurfaceKind::Popup
                         : (window.Owner() != nullptr ? SurfaceKind::Dialog : SurfaceKind::Application);
    options.title = params.text;
    options.clientRect = params.rect;
    options.owner = window.Owner() != nullptr ? window.Owner()->Surface() : kNoSurface;
    options.resizable = (params.style & WS_THICKFRAME) != 0;
    // Minimize and maximize boxes need WS_SYSMENU as well as their own style bit.
    options.minimizeBox = (params.style & WS_MINIMIZEBOX) != 0 && (params.style & WS_SYSMENU) != 0;
    options.maximizeBox = (params.style & WS_MAXIMIZEBOX) != 0 && (params.style & WS_SYSMENU) != 0;
    Window::TopLevelState& state = window.TopLevelData();
    state.surface = m_host.CreateSurface(options);
    state.showState = ShowState::Normal;
    state.normalRect = params.rect;
    const RECT client = window.ClientRect();
    state.pixels = std::make_unique<Bitmap>(client.Width(), client.Height());
    const RECT insets = window.NonClientInsets();
    m_host.SetSurfaceRect(state.surface, {params.rect.left + insets.left, params.rect.top + insets.top,
                                          params.rect.right - insets.right, params.rect.bottom - insets.bottom});
    if ((params.style & WS_DISABLED) != 0) {
        m_host.SetSurfaceEnabled(state.surface, false);
    }
}

// Maximums start at the screen size and the minimum at zero, so a window that ignores
// WM_GETMINMAXINFO yields 0 x 0, which ApplyTopLevelState treats as no minimum.
SIZE Desktop::MinimumTrackSize(Window& window)
{
    MINMAXINFO info;
    info.ptMinTrackSize = {0, 0};
    const SIZE screen = m_host.ScreenSize();
    info.ptMaxTrackSize = {screen.cx, screen.cy};
    info.ptMaxSize = {screen.cx, screen.cy};
    SendMessage(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.ptMinTrackSize.x, info.ptMinTrackSize.y};
}

// Acts only when the client size differs from the bitmap's. The old invalid area is dropped, then
// the whole client is invalidated with erase, so the resized bitmap is repainted in full.
void Desktop::ResizeBitmap(Window& window)
{
    const RECT client = window.ClientRect();
    if (window.TopLevelData().pixels && (window.TopLevelData().pixels->Width() != client.Width() || window.TopLevelData().pixels->Height() != client.Height())) {
        window.TopLevelData().pixels->Resize(client.Width(), client.Height());
        window.Painting().invalid = {};
        InvalidateRect(window.Handle(), nullptr, true);
    }
}

// Only top-level windows report minimized or maximized; a child always sends SIZE_RESTORED. The
// client width and height are each cast to 16 bits to fill the two halves of lParam.
void Desktop::SendSizeMessage(Window& window)
{
    UINT type = SIZE_RESTORED;
    if (window.IsTopLevel()) {
        if (window.TopLevelData().showState == ShowState::Minimized) {
            type = SIZE_MINIMIZED;
        } else if (window.TopLevelData().showState == ShowState::Maximized) {
            type = SIZE_MAXIMIZED;
        }
    }
    const RECT client = window.ClientRect();
    SendMessage(window.Handle(), WM_SIZE, type,
                MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
}

// SWP_NOMOVE shifts the requested rectangle back to the old top-left. SWP_NOSIZE keeps the old
// size from the resulting left and top. Example: old {10,10,110,60}, requested {50,50,70,70} with
// SWP_NOSIZE gives {50,50,150,100}.
void Desktop::SetWindowRect(HWND handle, const RECT& requested, UINT flags)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    const RECT old = window->WindowRect();
    RECT rect = requested;
    if ((flags & SWP_NOMOVE) != 0) {
        rect = OffsetRect(rect, old.left - rect.left, old.top - rect.top);
    }
    if ((flags & SWP_NOSIZE) != 0) {
        rect.right = rect.left + old.Width();
        rect.bottom = rect.top + old.Height();
    }
    const bool moved = rect.left != old.left || rect.top != old.top;
    const bool resized = rect.Width() != old.Width() || rect.Height() != old.Height();
    window->StoreRect(rect);
    if (window->IsTopLevel()) {
        // normalRect follows the rectangle only while the window is Normal, so leaving the
        // maximized state returns to the last normal placement.
        if (window->TopLevelData().showState == ShowState::Normal) {
            window->TopLevelData().normalRect = rect;
        }
        const RECT insets = window->NonClientInsets();
        m_host.SetSurfaceRect(window->TopLevelData().surface, {rect.left + insets.left, rect.top + insets.top,
                                                  rect.right - insets.right, rect.bottom - insets.bottom});
        if (resized) {
            ResizeBitmap(*window);
        }
    } else if ((flags & SWP_NOREDRAW) == 0 && (moved || resized) && window->Parent() != nullptr) {
        InvalidateRect(window->Parent()->Handle(), &old, true);
        InvalidateRect(window->Parent()->Handle(), &rect, true);
    }
    // A resized child drops its old invalid area. Unless SWP_NOREDRAW is given, it repaints its
    // whole client.
    if (!window->IsTopLevel() && resized) {
        window->Painting().invalid = {};
        if ((flags & SWP_NOREDRAW) == 0) {
            InvalidateRect(handle, nullptr, true);
        }
    }
    // Showing or hiding comes after the geometry change, so a window shown here appears at its new
    // place.
    if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(handle, SW_SHOWNA);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(handle, SW_HIDE);
    }
    // A top-level window reports its client origin on screen, a child the top-left of its
    // rectangle. WM_SIZE follows only if the window survived the WM_MOVE handler.
    if (moved) {
        const POINT origin = window->IsTopLevel() ? window->ClientOriginOnScreen()
                                                  : POINT{rect.left, rect.top};
        SendMessage(handle, WM_MOVE, 0, MAKEPOINTLPARAM(origin.x, origin.y));
    }
    if (resized && FromHandle(handle) != nullptr) {
        SendSizeMessage(*window);
    }
}

// Sets a top-level window's show state and visibility, moves the host surface to match, and sends
// WM_SHOWWINDOW and WM_SIZE. Maximizing fills the screen. Leaving maximized, directly or by
// restoring from a minimize that began maximized, returns to normalRect. The host sees Hidden
// whenever the window is not visible.
void Desktop::ApplyTopLevelState(Window& window, ShowState state, bool visible)
{
    const ShowState previous = window.TopLevelData().showState;
    const bool wasVisible = window.IsVisible();
    // stateBeforeMinimize is written only when entering the minimized state, so minimizing twice
    // keeps the first value. Example: Maximized, then Minimized, stores Maximized, and SW_RESTORE
    // returns to Maximized.
    if (state == ShowState::Minimized && previous != ShowState::Minimized) {
        window.TopLevelData().stateBeforeMinimize = previous;
    }
    window.TopLevelData().showState = state;
    if (visible) {
        window.StoreVisible(true);
    } else {
        window.StoreVisible(false);
    }
    if (state == ShowState::Maximized && previous != ShowState::Maximized) {
        const SIZE screen = m_host.ScreenSize();
        window.StoreRect({0, 0, screen.cx, screen.cy});
        ResizeBitmap(window);
    } else if (state == ShowState::Normal && previous == ShowState::Maximized) {
        window.StoreRect(window.TopLevelData().normalRect);
        ResizeBitmap(window);
    } else if (state == ShowState::Normal && previous == ShowState::Minimized &&
               window.TopLevelData().stateBeforeMinimize == ShowState::Maximized) {
        window.StoreRect(window.TopLevelData().normalRect);
        ResizeBitmap(window);
    }
    const RECT insets = window.NonClientInsets();
    const RECT& rect = window.WindowRect();
    m_host.SetSurfaceRect(window.TopLevelData().surface, {rect.left + insets.left, rect.top + insets.top,
                                             rect.right - insets.right, rect.bottom - insets.bottom});
    m_host.SetSurfaceState(window.TopLevelData().surface, visible ? state : ShowState::Hidden);
    // On becoming visible, the window's minimum tracking size goes to the host in client terms,
    // never below zero. Example: minimum 200 x 150 with insets 4,23,4,4 gives 192 x 123. The whole
    // window is then invalidated.
    if (visible && !wasVisible) {
        const SIZE minimum = MinimumTrackSize(window);
        if (minimum.cx > 0 || minimum.cy > 0) {
            m_host.SetSurfaceMinimumSize(window.TopLevelData().surface, {std::max<LONG>(0, minimum.cx - insets.left - insets.right),
                                                            std::max<LONG>(0, minimum.cy - insets.top - insets.bottom)});
        }
        InvalidateRect(window.Handle(), nullptr, true);
    }
    if (previous == ShowState::Minimized && state != ShowState::Minimized) {
        // The icon painted while minimized gives way to the whole window again.
        InvalidateRect(window.Handle(), nullptr, true);
    }
    if (visible != wasVisible) {
        SendMessage(window.Handle(), WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    }
    // WM_SIZE only for a real state change, and only if the window survived the WM_SHOWWINDOW
    // handler.
    if (state != previous && FromHandle(window.Handle()) != nullptr) {
        SendSizeMessage(window);
    }
}

// Returns the visibility before the call. A hidden child loses focus from itself and its subtree.
// The parent repaints the child's area and WM_SHOWWINDOW is sent only when visibility actually
// changed. For top-level windows the command maps to a show state and, unless excluded, to
// activation.
bool Desktop::ShowWindow(HWND handle, int command)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return false;
    }
    const bool wasVisible = window->IsVisible();
    if (!window->IsTopLevel()) {
        if (command == SW_HIDE) {
            window->StoreVisible(false);
            m_focusing.FocusOutOf(*window);
        } else {
            window->StoreVisible(true);
        }
        if (wasVisible != window->IsVisible() && window->Parent() != nullptr) {
            const RECT area = window->WindowRect();
            InvalidateRect(window->Parent()->Handle(), &area, true);
            SendMessage(handle, WM_SHOWWINDOW, window->IsVisible() ? TRUE : FALSE, 0);
        }
        return wasVisible;
    }

    const ShowState state = window->TopLevelData().showState;
    bool activate = true;
    switch (command) {
    case SW_HIDE:
        ApplyTopLevelState(*window, state, false);
        activate = false;
        // Hiding the active window deactivates it and hands activation to another window.
        if (m_focusing.Active() == handle) {
            m_focusing.Deactivate(*window, false);
            m_focusing.ActivateNext(window);
        }
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        ApplyTopLevelState(*window, ShowState::Normal, true);
        break;
    // Restoring from minimized goes back to the state held before minimizing; restoring from any
    // other state goes to Normal.
    case SW_RESTORE: {
        ShowState target = ShowState::Normal;
        if (state == ShowState::Minimized) {
            target = window->TopLevelData().stateBeforeMinimize == ShowState::Maximized ? ShowState::Maximized : ShowState::Normal;
        }
        ApplyTopLevelState(*window, target, true);
        break;
    }
    case SW_SHOW:
        ApplyTopLevelState(*window, state, true);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        ApplyTopLevelState(*window, state, true);
        activate = false;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        ApplyTopLevelState(*window, ShowState::Minimized, true);
        // SW_MINIMIZE and SW_SHOWMINNOACTIVE deactivate the window explicitly; SW_SHOWMINIMIZED
        // does not.
        activate = command == SW_SHOWMINIMIZED;
        if (command != SW_SHOWMINIMIZED) {
            m_focusing.Deactivate(*window, true);
        }
        break;
    case SW_SHOWMAXIMIZED:
        ApplyTopLevelState(*window, ShowState::Maximized, true);
        break;
    default:
        ApplyTopLevelState(*window, state, true);
        break;
    }
    // Activation needs the window to have survived the messages above, to be visible and not
    // minimized.
    if (activate && FromHandle(handle) != nullptr && window->IsVisible() &&
        window->TopLevelData().showState != ShowState::Minimized) {
        m_focusing.Activate(handle);
    }
    return wasVisible;
}

// A top-level title goes to the host surface; a child's text is repainted inside its parent's
// bitmap.
void Desktop::SetWindowText(HWND handle, const std::string& text)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    window->StoreText(text);
    if (window->IsTopLevel()) {
        m_host.SetSurfaceTitle(window->TopLevelData().surface, text);
    } else {
        InvalidateRect(handle, nullptr, true);
    }
}

void Desktop::SetWindowFont(HWND handle, HFONT font)
{
    if (Window* window = FromHandle(handle)) {
        window->StoreFont(font);
    }
}

// Returns whether the window was disabled before the call. A call that changes nothing returns at
// once, without WM_ENABLE or a repaint. Disabling the focused window leaves no window focused.
bool Desktop::EnableWindow(HWND handle, bool enable)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return false;
    }
    const bool wasDisabled = !window->IsEnabled();
    if (enable == !wasDisabled) {
        return wasDisabled;
    }
    if (enable) {
        window->StoreEnabled(true);
    } else {
        window->StoreEnabled(false);
        if (m_focusing.Focus() == handle) {
            m_focusing.SetFocus(nullptr);
        }
    }
    if (window->IsTopLevel()) {
        m_host.SetSurfaceEnabled(window->TopLevelData().surface, enable);
    }
    SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(handle, nullptr, true);
    return wasDisabled;
}

// The icon is stored in the big or small slot. The host receives it only when it is non-null, so
// storing null leaves the host's icon as it was.
void Desktop::SetTopLevelIcon(HWND handle, bool big, HICON icon)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    (big ? window->TopLevelData().bigIcon : window->TopLevelData().smallIcon) = icon;
    if (window->IsTopLevel() && icon != nullptr) {
        m_host.SetSurfaceIcon(window->TopLevelData().surface, icon);
    }
}

// Null for an unknown handle.
HICON Desktop::TopLevelIcon(HWND handle, bool big) const
{
    const Window* window = FromHandle(handle);
    if (window == nullptr) {
        return nullptr;
    }
    return big ? window->TopLevelData().bigIcon : window->TopLevelData().smallIcon;
}

// Returns the previous capture window. An unknown handle leaves the capture unchanged. The host
// captures the mouse for the window's top-level surface.
HWND Desktop::SetCapture(HWND handle)
{
    const HWND previous = m_capture;
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return previous;
    }
    m_capture = handle;
    m_host.CaptureMouse(window->TopLevel().TopLevelData().surface);
    return previous;
}

// Does nothing without a capture. The capture is cleared before WM_CAPTURECHANGED, so the handler
// already sees no capture.
void Desktop::ReleaseCapture()
{
    if (m_capture == nullptr) {
        return;
    }
    const HWND previous = m_capture;
    m_capture = nullptr;
    m_host.ReleaseMouse();
    SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
}

}  // namespace platform
