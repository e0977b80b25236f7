/*
 * Supplies the fall-back answers of window procedures. Text and font are kept in the desktop's
 * window states, and system commands act on the top-level window. Keyboard window commands and
 * right clicks turn into WM_SYSCOMMAND or WM_CONTEXTMENU. Messages it does not name return 0, and
 * the window menu opens only through a handler installed with SetWindowMenuHandler.
 */
#include "platform/core/default_window_proc.h"

#include "platform/base/key_flags.h"
#include "platform/core/desktop.h"
#include "platform/core/messages.h"
#include "platform/base/virtual_keys.h"
#include "platform/core/window.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Shared by every window; while it is null, SC_KEYMENU does nothing.
WindowMenuHandler g_windowMenuHandler = nullptr;

LRESULT CopyText(const std::string& text, WPARAM capacity, LPARAM buffer)
{
    if (capacity == 0 || buffer == 0) {
        return 0;
    }
    auto* destination = reinterpret_cast<char*>(buffer);
    // The capacity counts the terminator: "hello" into 4 bytes copies "hel", ends it with a null
    // and returns 3. A zero capacity or a null buffer writes nothing.
    const std::size_t count = std::min<std::size_t>(text.size(), capacity - 1);
    std::memcpy(destination, text.data(), count);
    destination[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT SystemCommand(Window& window, UINT command, LPARAM lParam)
{
    Desktop& desktop = window.GetDesktop();
    // Minimize, maximize, restore and close act on the top-level window even when a child gets the
    // command; move and size do not.
    Window& top = window.TopLevel();
    // The low four bits are masked off, so a command with them set still matches.
    switch (command & 0xFFF0) {
    case SC_MINIMIZE:
        desktop.States().ShowWindow(top.Handle(), SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        desktop.States().ShowWindow(top.Handle(), SW_MAXIMIZE);
        return 0;
    case SC_RESTORE:
        desktop.States().ShowWindow(top.Handle(), SW_RESTORE);
        return 0;
    case SC_CLOSE:
        desktop.SendMessage(top.Handle(), WM_CLOSE, 0, 0);
        return 0;
    case SC_KEYMENU:
        if (g_windowMenuHandler != nullptr && (top.Style() & WS_SYSMENU) != 0) {
            // The menu opens at the top-level window's client origin on screen, not at a pointer
            // position.
            const POINT origin = top.ClientOriginOnScreen();
            g_windowMenuHandler(top.Handle(), origin);
        }
        return 0;
    // Keyboard move and size modes belong to the window manager; a child window has none.
    case SC_MOVE:
        if (window.IsTopLevel()) {
            desktop.GetHost().BeginInteractiveFrameChange(top.Surface(), InteractiveFrameChange::Move);
        }
        return 0;
    case SC_SIZE:
        // Sizing also needs a WS_THICKFRAME; the host carries out the drag.
        if (window.IsTopLevel() && (top.Style() & WS_THICKFRAME) != 0) {
            desktop.GetHost().BeginInteractiveFrameChange(top.Surface(), InteractiveFrameChange::Size);
        }
        return 0;
    default:
        (void)lParam;
        return 0;
    }
}

// The keyboard's window commands (Alt+F4, Alt+Space) and the context-menu request from the
// keyboard or a right click, handed up to the parent when the window does not want it.
LRESULT DefaultInput(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop& desktop = window.GetDesktop();
    switch (message) {
    case WM_SYSKEYDOWN:
        // F10 is a system key, so Shift+F10 arrives here.
        if (wParam == VK_F10 && desktop.Input().IsKeyDown(VK_SHIFT)) {
            // 0xFFFF in both halves marks a keyboard request without a point, unlike the screen
            // point that a right click sends.
            desktop.SendMessage(window.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.Handle()),
                                MAKELPARAM(0xFFFF, 0xFFFF));
            return 0;
        }
        if (wParam == VK_F4 && KeyFlags::FromLParam(lParam).altHeld) {
            // Posted rather than sent, so the close runs after the current key message has
            // finished dispatching.
            desktop.PostMessage(window.TopLevel().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        if (wParam == VK_SPACE && KeyFlags::FromLParam(lParam).altHeld) {
            desktop.PostMessage(window.TopLevel().Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return 0;
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_APPS) {
            desktop.SendMessage(window.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.Handle()),
                                MAKELPARAM(0xFFFF, 0xFFFF));
        }
        return 0;
    case WM_RBUTTONUP: {
        const POINT origin = window.ClientOriginOnScreen();
        // Client coordinates become screen ones: a click at (10, 20) in a client whose origin is
        // at (100, 200) reports (110, 220).
        desktop.SendMessage(window.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.Handle()),
                            MAKEPOINTLPARAM(origin.x + GET_X_LPARAM(lParam), origin.y + GET_Y_LPARAM(lParam)));
        return 0;
    }
    case WM_CONTEXTMENU:
        // Passes the request to the parent, which may handle it or pass it on the same way. A
        // top-level window ends the chain with 0.
        if (window.Parent() != nullptr) {
            return desktop.SendMessage(window.Parent()->Handle(), WM_CONTEXTMENU, wParam, lParam);
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace

void SetWindowMenuHandler(WindowMenuHandler handler) { g_windowMenuHandler = handler; }

LRESULT DefaultWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop& desktop = window.GetDesktop();
    switch (message) {
    case WM_SETTEXT:
        // A null text pointer stores an empty text.
        desktop.States().SetWindowText(window.Handle(), lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_GETTEXT:
        return CopyText(window.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window.Text().size());
    case WM_SETFONT:
        desktop.States().SetWindowFont(window.Handle(), reinterpret_cast<HFONT>(wParam));
        // A nonzero low word of lParam asks for a redraw, which invalidates and erases the whole
        // window.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) {
            desktop.Painting().InvalidateRect(window.Handle(), nullptr, true);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window.Font());
    case WM_SETICON:
        desktop.States().SetTopLevelIcon(window.Handle(), wParam == ICON_BIG, reinterpret_cast<HICON>(lParam));
        return 0;
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(desktop.States().TopLevelIcon(window.Handle(), wParam == ICON_BIG));
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // A window that draws nothing still begins and ends one painting here.
        desktop.Painting().BeginPaint(window.Handle(), paint);
        desktop.Painting().EndPaint(paint);
        return 0;
    }
    case WM_ERASEBKGND:
        if (window.IsTopLevel()) {
            const RECT client = window.ClientRect();
            FillSolidRect(reinterpret_cast<HDC>(wParam), client, GetSysColor(COLOR_BTNFACE));
            return 1;
        }
        return 0;
    case WM_ICONERASEBKGND:
        // Handled exactly as WM_ERASEBKGND, including the fill for top-level windows only.
        return DefaultWindowProc(window, WM_ERASEBKGND, wParam, lParam);
    case WM_CLOSE:
        desktop.DestroyWindow(window.Handle());
        return 0;
    case WM_SYSCOMMAND:
        return SystemCommand(window, static_cast<UINT>(wParam), lParam);
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
        return DefaultInput(window, message, wParam, lParam);
    case WM_ACTIVATE:
        // Activation moves the focus to the window itself, except for dialogs.
        if (LOWORD(wParam) != WA_INACTIVE && !window.IsDialog()) {
            desktop.Focusing().SetFocus(window.Handle());
        }
        return 0;
    case WM_SETREDRAW:
        desktop.Painting().SetRedraw(window.Handle(), wParam != 0);
        return 0;
    case WM_MOUSEACTIVATE:
    case WM_SETCURSOR:
        return 0;
    case WM_QUERYDRAGICON:
        return 0;
    case WM_QUERYENDSESSION:
        // Agrees by default, so Desktop::EndSession cancels only when some window's own procedure
        // returns 0.
        return TRUE;
    case WM_GETDLGCODE:
        return 0;
    default:
        return 0;
    }
}

}  // namespace platform
