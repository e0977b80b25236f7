/*
 * Keeps each top-level window's show state, host surface and client-sized bitmap in step. Show
 * turns an SW_ command into ApplyState, which stores state and visibility, swaps the window
 * rectangle between the screen and the remembered normal rectangle, pushes rectangle and state to
 * the host, and sends WM_SHOWWINDOW and WM_SIZE; Show then activates the window when it should.
 * OnSurfaceChanged runs the other way, adopting what the host reports. The host surface is given
 * the client area, which is the window rectangle shrunk by the non-client insets, and ResizeBitmap
 * keeps the bitmap at the client size.
 */
#include "platform/core/show_states.h"

#include "platform/base/rect_math.h"
#include "platform/core/desktop.h"
#include "platform/gdi/bitmap.h"

#include <algorithm>

namespace platform {

TopLevelShowStates::TopLevelShowStates(Desktop& desktop, Host& host, const WindowTree& tree,
                                       FocusAndActivation& focusing)
    : m_desktop(desktop), m_host(host), m_tree(tree), m_focusing(focusing)
{
}

// The normal rectangle follows only while the state is Normal. The host gets the window rectangle
// less the insets, so 100,100,400,300 with insets 4,24,4,4 gives 104,124,396,296.
void TopLevelShowStates::Moved(Window& top, bool resized)
{
    const RECT& rect = top.WindowRect();
    if (top.State() == ShowState::Normal) {
        top.TopLevelData().normalRect = rect;
    }
    const RECT insets = top.NonClientInsets();
    m_host.SetSurfaceRect(top.Surface(), {rect.left + insets.left, rect.top + insets.top, rect.right - insets.right,
                                          rect.bottom - insets.bottom});
    if (resized) {
        ResizeBitmap(top);
    }
}

void TopLevelShowStates::CreateSurface(Window& window, const CreateParams& params)
{
    SurfaceOptions options;
    // WS_CAPTION is compared whole, so a WS_POPUP window with only part of the caption bits still
    // counts as a popup; an owned non-popup becomes a dialog.
    const bool popup = (params.style & WS_POPUP) != 0 && (params.style & WS_CAPTION) != WS_CAPTION;
    options.kind = popup ? SurfaceKind::Popup
                         : (window.Owner() != nullptr ? SurfaceKind::Dialog : SurfaceKind::Application);
    options.title = params.text;
    options.clientRect = params.rect;
    options.owner = window.Owner() != nullptr ? window.Owner()->Surface() : kNoSurface;
    options.resizable = (params.style & WS_THICKFRAME) != 0;
    // The minimize and maximize boxes also need WS_SYSMENU.
    options.minimizeBox = (params.style & WS_MINIMIZEBOX) != 0 && (params.style & WS_SYSMENU) != 0;
    options.maximizeBox = (params.style & WS_MAXIMIZEBOX) != 0 && (params.style & WS_SYSMENU) != 0;
    Window::TopLevelState& state = window.TopLevelData();
    state.surface = m_host.CreateSurface(options);
    state.showState = ShowState::Normal;
    state.normalRect = params.rect;
    const RECT client = window.ClientRect();
    // The bitmap takes its size from the window's client rectangle, not from params.rect, which
    // the surface call below shows to include the non-client area.
    state.pixels = std::make_unique<Bitmap>(client.Width(), client.Height());
    const RECT insets = window.NonClientInsets();
    m_host.SetSurfaceRect(state.surface, {params.rect.left + insets.left, params.rect.top + insets.top,
                                          params.rect.right - insets.right, params.rect.bottom - insets.bottom});
    if ((params.style & WS_DISABLED) != 0) {
        m_host.SetSurfaceEnabled(state.surface, false);
    }
}

// Sends WM_GETMINMAXINFO with a zero minimum and the screen size as maximum, and returns only the
// minimum track size the window leaves there, in window terms rather than client terms.
SIZE TopLevelShowStates::MinimumTrackSize(Window& window)
{
    MINMAXINFO info;
    info.ptMinTrackSize = {0, 0};
    const SIZE screen = m_host.ScreenSize();
    info.ptMaxTrackSize = {screen.cx, screen.cy};
    info.ptMaxSize = {screen.cx, screen.cy};
    m_desktop.SendMessage(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.ptMinTrackSize.x, info.ptMinTrackSize.y};
}

void TopLevelShowStates::ResizeBitmap(Window& window)
{
    const RECT client = window.ClientRect();
    // Nothing happens when there is no bitmap or the size already matches. The invalid area is
    // emptied first, so the new one is exactly the new client area with no stale part left beyond
    // it after a shrink.
    if (window.TopLevelData().pixels && (window.TopLevelData().pixels->Width() != client.Width() || window.TopLevelData().pixels->Height() != client.Height())) {
        window.TopLevelData().pixels->Resize(client.Width(), client.Height());
        window.Painting().invalid = {};
        m_desktop.Painting().InvalidateRect(window.Handle(), nullptr, true);
    }
}

void TopLevelShowStates::SendSizeMessage(Window& window)
{
    // Child windows always report SIZE_RESTORED. Width and height are each truncated to 16 bits,
    // so an 800 by 600 client packs 800 in the low word and 600 in the high word.
    UINT type = SIZE_RESTORED;
    if (window.IsTopLevel()) {
        if (window.TopLevelData().showState == ShowState::Minimized) {
            type = SIZE_MINIMIZED;
        } else if (window.TopLevelData().showState == ShowState::Maximized) {
            type = SIZE_MAXIMIZED;
        }
    }
    const RECT client = window.ClientRect();
    m_desktop.SendMessage(window.Handle(), WM_SIZE, type,
                MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
}

void TopLevelShowStates::ApplyState(Window& window, ShowState state, bool visible)
{
    const ShowState previous = window.TopLevelData().showState;
    const bool wasVisible = window.IsVisible();
    // This is recorded only on entering Minimized, so minimizing twice does not overwrite the
    // earlier state with Minimized itself.
    if (state == ShowState::Minimized && previous != ShowState::Minimized) {
        window.TopLevelData().stateBeforeMinimize = previous;
    }
    window.TopLevelData().showState = state;
    if (visible) {
        window.StoreVisible(true);
    } else {
        window.StoreVisible(false);
    }
    // Maximizing sets the window rectangle to the whole screen from 0,0. Leaving that for Normal,
    // either directly or by restoring a minimize that began maximized, puts the normal rectangle
    // back. Minimizing alone leaves the rectangle unchanged.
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
    // A hidden window is sent to the host as Hidden, while showState keeps its state for the next
    // show.
    m_host.SetSurfaceState(window.TopLevelData().surface, visible ? state : ShowState::Hidden);
    if (visible && !wasVisible) {
        // The minimum is converted to client terms because the surface is the client area. A 200
        // by 150 minimum with insets 4,24,4,4 becomes 192 by 122, and neither side goes below 0.
        const SIZE minimum = MinimumTrackSize(window);
        if (minimum.cx > 0 || minimum.cy > 0) {
            m_host.SetSurfaceMinimumSize(window.TopLevelData().surface, {std::max<LONG>(0, minimum.cx - insets.left - insets.right),
                                                            std::max<LONG>(0, minimum.cy - insets.top - insets.bottom)});
        }
        m_desktop.Painting().InvalidateRect(window.Handle(), nullptr, true);
    }
    if (previous == ShowState::Minimized && state != ShowState::Minimized) {
        // The icon painted while minimized gives way to the whole window again.
        m_desktop.Painting().InvalidateRect(window.Handle(), nullptr, true);
    }
    if (visible != wasVisible) {
        m_desktop.SendMessage(window.Handle(), WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    }
    // WM_SIZE is sent only on a state change, and only if the window survived the WM_SHOWWINDOW
    // handler.
    if (state != previous && m_tree.FromHandle(window.Handle()) != nullptr) {
        SendSizeMessage(window);
    }
}

// SW_SHOW, the no-activate commands and unknown commands keep the current state, while
// SW_SHOWNORMAL and SW_SHOWDEFAULT force Normal. Activation happens at the end only when the
// window still exists, is visible and is not minimized.
void TopLevelShowStates::Show(Window& top, int command)
{
    Window* window = &top;
    const HWND handle = top.Handle();
    const ShowState state = window->TopLevelData().showState;
    bool activate = true;
    switch (command) {
    case SW_HIDE:
        // Hiding keeps the state. If this was the active window, activation passes to the next
        // window.
        ApplyState(*window, state, false);
        activate = false;
        if (m_focusing.Active() == handle) {
            m_focusing.Deactivate(*window, false);
            m_focusing.ActivateNext(window);
        }
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        ApplyState(*window, ShowState::Normal, true);
        break;
    case SW_RESTORE: {
        // Restoring a minimized window returns it to Maximized when it was maximized before; from
        // any other state it goes to Normal.
        ShowState target = ShowState::Normal;
        if (state == ShowState::Minimized) {
            target = window->TopLevelData().stateBeforeMinimize == ShowState::Maximized ? ShowState::Maximized : ShowState::Normal;
        }
        ApplyState(*window, target, true);
        break;
    }
    case SW_SHOW:
        ApplyState(*window, state, true);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        ApplyState(*window, state, true);
        activate = false;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        ApplyState(*window, ShowState::Minimized, true);
        // SW_MINIMIZE and SW_SHOWMINNOACTIVE deactivate the window, and the final check skips
        // activation for any minimized window.
        activate = command == SW_SHOWMINIMIZED;
        if (command != SW_SHOWMINIMIZED) {
            m_focusing.Deactivate(*window, true);
        }
        break;
    case SW_SHOWMAXIMIZED:
        ApplyState(*window, ShowState::Maximized, true);
        break;
    default:
        ApplyState(*window, state, true);
        break;
    }
    if (activate && m_tree.FromHandle(handle) != nullptr && window->IsVisible() &&
        window->TopLevelData().showState != ShowState::Minimized) {
        m_focusing.Activate(handle);
    }
}

// The outer rectangle is rebuilt from the reported client rectangle by adding the insets. A Hidden
// report never becomes the stored state, and all three changes are measured before StoreRect
// overwrites the old rectangle.
void TopLevelShowStates::OnSurfaceChanged(const SurfaceChangedEvent& event)
{
    Window* top = m_tree.TopLevelOfSurface(event.surface);
    if (top == nullptr) {
        return;
    }
    const RECT insets = top->NonClientInsets();
    const RECT outer{event.clientRect.left - insets.left, event.clientRect.top - insets.top,
                     event.clientRect.right + insets.right, event.clientRect.bottom + insets.bottom};
    const bool stateChanged = event.state != ShowState::Hidden && event.state != top->TopLevelData().showState;
    const bool sizeChanged = outer.Width() != top->WindowRect().Width() || outer.Height() != top->WindowRect().Height();
    const bool moved = outer.left != top->WindowRect().left || outer.top != top->WindowRect().top;
    if (stateChanged) {
        if (event.state == ShowState::Minimized && top->TopLevelData().showState != ShowState::Minimized) {
            top->TopLevelData().stateBeforeMinimize = top->TopLevelData().showState;
        }
        top->TopLevelData().showState = event.state;
    }
    if (event.state != ShowState::Minimized) {
        // While minimized the rectangle is not stored, so a restore keeps the last normal or
        // maximized geometry.
        top->StoreRect(outer);
        if (top->TopLevelData().showState == ShowState::Normal) {
            top->TopLevelData().normalRect = outer;
        }
    }
    if (sizeChanged && event.state != ShowState::Minimized) {
        // InvalidateRect runs even when ResizeBitmap found the bitmap already matching and
        // invalidated nothing.
        ResizeBitmap(*top);
        m_desktop.Painting().InvalidateRect(top->Handle(), nullptr, true);
    }
    if (moved && event.state != ShowState::Minimized) {
        // WM_MOVE carries the reported client position, not the outer corner.
        m_desktop.SendMessage(top->Handle(), WM_MOVE, 0, MAKEPOINTLPARAM(event.clientRect.left, event.clientRect.top));
    }
    if (stateChanged || (sizeChanged && event.state != ShowState::Minimized)) {
        SendSizeMessage(*top);
    }
}

}  // namespace platform
