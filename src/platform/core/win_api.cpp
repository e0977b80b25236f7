/*
 * Win32-style free functions that route each call to the desktop current on this thread, then to
 * its painting, show-state, focus, input or hotkey parts or to its host. Calls that take a handle
 * go through DesktopOf, and those that need a window of the desktop go through WindowOf. A failed
 * lookup returns FALSE, null or 0 and does nothing else. Text calls go through WM_SETTEXT,
 * WM_GETTEXTLENGTH and WM_GETTEXT, so window procedures answer them.
 */
#include "platform/core/win_api.h"

#include "platform/core/desktop.h"
#include "platform/core/dialog.h"
#include "platform/core/window.h"

#include <algorithm>
#include <cstring>

using platform::Desktop;
using platform::Window;

namespace {

// The desktop that owns a window: every live desktop on this thread is asked, the current
// one first, so that two desktops (two "processes" in a test) never mix their windows.
Desktop* DesktopOf(HWND window)
{
    // Only the current desktop is consulted. A null handle is accepted, so calls with no window
    // still reach it, while a handle it neither owns nor knows as foreign gives null.
    Desktop* current = Desktop::CurrentOrNull();
    if (current == nullptr) {
        return nullptr;
    }
    if (window == nullptr || current->FromHandle(window) != nullptr || current->Tree().ForeignFromHandle(window)) {
        return current;
    }
    return nullptr;
}

// Returns null when no desktop accepts the handle.
Window* WindowOf(HWND handle)
{
    Desktop* desktop = DesktopOf(handle);
    return desktop != nullptr ? desktop->FromHandle(handle) : nullptr;
}

}  // namespace

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop* desktop = DesktopOf(window);
    // A handle no desktop accepts yields 0, as does a missing desktop.
    return desktop != nullptr ? desktop->SendMessage(window, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr && desktop->PostMessage(window, message, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode)
{
    if (Desktop* desktop = Desktop::CurrentOrNull()) {
        desktop->PostQuitMessage(exitCode);
    }
}

// The parent argument becomes the parent of a WS_CHILD window and the owner of any other window.
// Position and size become a rectangle, so x 10, y 20, width 100 and height 50 give 10,20,110,70.
// A null text becomes empty.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                     int height, HWND parent, int controlId)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr || className == nullptr) {
        return nullptr;
    }
    platform::CreateParams params;
    params.exStyle = exStyle;
    params.className = className;
    params.text = text != nullptr ? text : "";
    params.style = style;
    params.rect = {x, y, x + width, y + height};
    if ((style & WS_CHILD) != 0) {
        params.parent = parent;
    } else {
        params.owner = parent;
    }
    params.controlId = controlId;
    return desktop->CreateWindowOfClass(params);
}

BOOL DestroyWindow(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    // Foreign handles pass DesktopOf but are not windows of the desktop, so they are refused here.
    if (desktop == nullptr || desktop->FromHandle(window) == nullptr) {
        return FALSE;
    }
    desktop->DestroyWindow(window);
    return TRUE;
}

BOOL IsWindow(HWND window) { return WindowOf(window) != nullptr ? TRUE : FALSE; }

HWND GetParent(HWND window)
{
    Window* found = WindowOf(window);
    if (found == nullptr) {
        return nullptr;
    }
    // A child reports its parent, a top-level window its owner, and an unowned window null.
    if (found->Parent() != nullptr) {
        return found->Parent()->Handle();
    }
    return found->Owner() != nullptr ? found->Owner()->Handle() : nullptr;
}

HWND GetDlgItem(HWND dialog, int controlId)
{
    Window* found = WindowOf(dialog);
    if (found == nullptr) {
        return nullptr;
    }
    // Only direct children are searched, in the order Children returns, and the first match wins.
    for (Window* child : found->Children()) {
        if (child->ControlId() == controlId) {
            return child->Handle();
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    Window* found = WindowOf(window);
    return found != nullptr ? found->ControlId() : 0;
}

// The class name is ignored; only the title is matched.
HWND FindWindowA(const char* /*className*/, const char* title)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr || title == nullptr) {
        return nullptr;
    }
    return desktop->FindWindowByTitle(title);
}

BOOL SetWindowTextA(HWND window, const char* text)
{
    if (WindowOf(window) == nullptr) {
        return FALSE;
    }
    // TRUE is returned whatever the window procedure does with WM_SETTEXT. A null text is sent as
    // empty.
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
    return TRUE;
}

int GetWindowTextLengthA(HWND window)
{
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

int GetWindowTextA(HWND window, char* buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0) {
        return 0;
    }
    // The buffer is emptied first, so a window that answers nothing leaves an empty string.
    // Capacity counts the terminator.
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

std::string GetWindowString(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    // One byte more than the reported length leaves room for the terminator, and the string is
    // then cut to what was copied. A length of 5 gives a 6-byte buffer and, with 5 copied, a
    // 5-character string; a negative count gives an empty string.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

BOOL SetDlgItemTextA(HWND dialog, int controlId, const char* text)
{
    // An id with no control passes a null handle on to SetWindowTextA.
    return SetWindowTextA(GetDlgItem(dialog, controlId), text);
}

LONG GetWindowLongA(HWND window, int index)
{
    Window* found = WindowOf(window);
    if (found == nullptr) {
        return 0;
    }
    // Only the style, extended style and control id are kept; other indexes read as 0.
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(found->Style());
    case GWL_EXSTYLE:
        return static_cast<LONG>(found->ExStyle());
    case GWL_ID:
        return found->ControlId();
    default:
        return 0;
    }
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
    Window* found = WindowOf(window);
    if (found == nullptr) {
        return 0;
    }
    // The old value is read first and returned. An unsupported index changes nothing and returns
    // 0.
    const LONG previous = GetWindowLongA(window, index);
    switch (index) {
    case GWL_STYLE:
        found->SetStyle(static_cast<DWORD>(value));
        break;
    case GWL_EXSTYLE:
        found->SetExStyle(static_cast<DWORD>(value));
        break;
    case GWL_ID:
        found->SetControlId(value);
        break;
    default:
        break;
    }
    return previous;
}

BOOL ShowWindow(HWND window, int command)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr && desktop->States().ShowWindow(window, command) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    Window* found = WindowOf(window);
    return found != nullptr && found->IsShowing() ? TRUE : FALSE;
}

BOOL IsIconic(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    if (desktop == nullptr) {
        return FALSE;
    }
    // A foreign window's state is asked of the host. A window of the desktop counts only when it
    // is a minimized top-level window.
    if (const auto foreign = desktop->Tree().ForeignFromHandle(window)) {
        return desktop->GetHost().IsForeignWindowMinimized(*foreign) ? TRUE : FALSE;
    }
    Window* found = desktop->FromHandle(window);
    return found != nullptr && found->IsTopLevel() && found->State() == platform::ShowState::Minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window)
{
    Window* found = WindowOf(window);
    return found != nullptr && found->IsTopLevel() && found->State() == platform::ShowState::Maximized ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr && desktop->States().EnableWindow(window, enable != FALSE) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    Window* found = WindowOf(window);
    return found != nullptr && found->IsEnabled() ? TRUE : FALSE;
}

HWND SetFocus(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr ? desktop->Focusing().SetFocus(window) : nullptr;
}

HWND GetFocus()
{
    Desktop* desktop = Desktop::CurrentOrNull();
    return desktop != nullptr ? desktop->Focusing().Focus() : nullptr;
}

HWND GetActiveWindow()
{
    Desktop* desktop = Desktop::CurrentOrNull();
    return desktop != nullptr ? desktop->Focusing().Active() : nullptr;
}

HWND SetActiveWindow(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    if (desktop == nullptr) {
        return nullptr;
    }
    // Returns the window that was active before this call asked for activation.
    const HWND previous = desktop->Focusing().Active();
    desktop->Focusing().Activate(window);
    return previous;
}

HWND GetLastActivePopup(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr ? desktop->Tree().LastActivePopup(window) : nullptr;
}

BOOL GetCursorPos(POINT* point)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr || point == nullptr) {
        return FALSE;
    }
    *point = desktop->Events().CursorPosition();
    return TRUE;
}

BOOL SetForegroundWindow(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    if (desktop == nullptr) {
        return FALSE;
    }
    // A foreign window is activated by the host; anything else goes through Focusing. TRUE is
    // returned either way.
    if (const auto foreign = desktop->Tree().ForeignFromHandle(window)) {
        desktop->GetHost().ActivateForeignWindow(*foreign);
        return TRUE;
    }
    desktop->Focusing().Activate(window);
    return TRUE;
}

// Reports the current desktop's active window, so a foreign window is never reported.
HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr ? desktop->Input().SetCapture(window) : nullptr;
}

// Returns TRUE even when there is no desktop.
BOOL ReleaseCapture()
{
    if (Desktop* desktop = Desktop::CurrentOrNull()) {
        desktop->Input().ReleaseCapture();
    }
    return TRUE;
}

HWND GetCapture()
{
    Desktop* desktop = Desktop::CurrentOrNull();
    return desktop != nullptr ? desktop->Input().Capture() : nullptr;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    Window* found = WindowOf(window);
    if (found == nullptr || rect == nullptr) {
        return FALSE;
    }
    if (found->IsTopLevel()) {
        *rect = found->WindowRect();
        return TRUE;
    }
    // Children answer in screen coordinates, as every window does.
    const POINT parentOrigin = found->Parent()->ClientOriginOnScreen();
    // A child's rectangle is kept in its parent's client coordinates, so local 10,5,60,25 under a
    // parent client origin of 110,130 gives 120,135,170,155.
    const RECT& local = found->WindowRect();
    *rect = {local.left + parentOrigin.x, local.top + parentOrigin.y, local.right + parentOrigin.x,
             local.bottom + parentOrigin.y};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    Window* found = WindowOf(window);
    if (found == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = found->ClientRect();
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    Window* found = WindowOf(window);
    if (found == nullptr || point == nullptr) {
        return FALSE;
    }
    // The client origin is subtracted, so screen 150,200 with origin 110,130 gives 40,70;
    // ClientToScreen adds it back.
    const POINT origin = found->ClientOriginOnScreen();
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    Window* found = WindowOf(window);
    if (found == nullptr || point == nullptr) {
        return FALSE;
    }
    const POINT origin = found->ClientOriginOnScreen();
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND /*insertAfter*/, int x, int y, int width, int height, UINT flags)
{
    Desktop* desktop = DesktopOf(window);
    if (desktop == nullptr || desktop->FromHandle(window) == nullptr) {
        return FALSE;
    }
    // insertAfter is ignored. The width and height become a rectangle, and the flags go to States
    // unchanged.
    desktop->States().SetWindowRect(window, {x, y, x + width, y + height}, flags);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    // Never changes z-order or activation; a repaint of FALSE adds SWP_NOREDRAW.
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint != FALSE ? 0U : SWP_NOREDRAW));
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement)
{
    Window* found = WindowOf(window);
    // The caller must set length to the structure's size, or the call fails.
    if (found == nullptr || placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        return FALSE;
    }
    placement->flags = 0;
    switch (found->State()) {
    case platform::ShowState::Minimized:
        placement->showCmd = SW_SHOWMINIMIZED;
        break;
    case platform::ShowState::Maximized:
        placement->showCmd = SW_SHOWMAXIMIZED;
        break;
    default:
        placement->showCmd = found->IsVisible() ? SW_SHOWNORMAL : SW_HIDE;
        break;
    }
    // Minimized and maximized positions are not tracked and report -1,-1.
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // Top-level windows report their remembered normal rectangle, children their current one.
    placement->rcNormalPosition = found->IsTopLevel() ? found->NormalRect() : found->WindowRect();
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    Desktop* desktop = DesktopOf(window);
    if (desktop == nullptr) {
        return FALSE;
    }
    // Returns TRUE once a desktop accepts the handle, even when the painter then finds nothing to
    // invalidate.
    desktop->Painting().InvalidateRect(window, rect, erase != FALSE);
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    if (desktop == nullptr) {
        return FALSE;
    }
    // Paints everything pending on the desktop, not just this window.
    desktop->Painting().UpdateWindow(window);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr && paint != nullptr ? desktop->Painting().BeginPaint(window, *paint) : nullptr;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    Desktop* desktop = DesktopOf(window);
    if (desktop == nullptr || paint == nullptr) {
        return FALSE;
    }
    desktop->Painting().EndPaint(*paint);
    return TRUE;
}

HDC GetDC(HWND window)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr ? desktop->Painting().GetDC(window) : nullptr;
}

int ReleaseDC(HWND /*window*/, HDC dc)
{
    // The window argument is ignored. The context is released from the current desktop, and 1 is
    // returned whenever a desktop exists.
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr) {
        return 0;
    }
    desktop->Painting().ReleaseDC(dc);
    return 1;
}

std::uintptr_t SetTimer(HWND window, std::uintptr_t id, UINT milliseconds, void* /*unused*/)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr ? desktop->SetTimer(window, id, milliseconds) : 0;
}

BOOL KillTimer(HWND window, std::uintptr_t id)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr && desktop->KillTimer(window, id) ? TRUE : FALSE;
}

int GetSystemMetrics(int index)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    // The screen size comes from the host. The other metrics are fixed and need no desktop, and
    // unlisted ones give 0.
    switch (index) {
    case SM_CXSCREEN:
        return desktop != nullptr ? desktop->GetHost().ScreenSize().cx : 0;
    case SM_CYSCREEN:
        return desktop != nullptr ? desktop->GetHost().ScreenSize().cy : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CYCAPTION:
        return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

BOOL MessageBeep(UINT type)
{
    if (Desktop* desktop = Desktop::CurrentOrNull()) {
        desktop->GetHost().Beep(type);
    }
    return TRUE;
}

std::uint64_t GetTickCount64()
{
    Desktop* desktop = Desktop::CurrentOrNull();
    // Uses the host's millisecond clock, and returns 0 without a desktop.
    return desktop != nullptr ? desktop->GetHost().NowMilliseconds() : 0;
}

void WaitMessageTimeout(DWORD milliseconds)
{
    if (Desktop* desktop = Desktop::CurrentOrNull()) {
        desktop->WaitForInput(milliseconds);
    }
}

BOOL ClaimSingleInstance(const char* name)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr || name == nullptr) {
        return FALSE;
    }
    return desktop->GetHost().ClaimSingleInstance(name) ? TRUE : FALSE;
}

std::int16_t GetAsyncKeyState(int virtualKey)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr || virtualKey < 0) {
        return 0;
    }
    // GetAsyncKeyState asks the host for the key's state now, while GetKeyState below asks the
    // desktop's input tracking. Either one sets only the high bit, and a negative key gives 0.
    return desktop->GetHost().IsKeyDown(static_cast<UINT>(virtualKey)) ? static_cast<std::int16_t>(0x8000) : 0;
}

std::int16_t GetKeyState(int virtualKey)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    if (desktop == nullptr || virtualKey < 0) {
        return 0;
    }
    return desktop->Input().IsKeyDown(static_cast<UINT>(virtualKey)) ? static_cast<std::int16_t>(0x8000) : 0;
}

BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr && desktop->RegisterHotKey(window, id, modifiers, virtualKey) ? TRUE : FALSE;
}

void PrepareHotKeys(HWND window, std::span<const platform::HotKeyCombination> combinations)
{
    // Only a window of ours can own grabs.
    if (Desktop* desktop = DesktopOf(window); desktop != nullptr && desktop->FromHandle(window) != nullptr) {
        desktop->HotkeysAndTray().PrepareHotKeys(window, combinations);
    }
}

void PrepareHotKeysAhead(std::span<const platform::HotKeyCombination> combinations)
{
    if (Desktop* desktop = Desktop::CurrentOrNull()) {
        desktop->HotkeysAndTray().PrepareHotKeysAhead(combinations);
    }
}

void ReleasePreparedHotKeys(HWND window)
{
    if (Desktop* desktop = DesktopOf(window)) {
        desktop->HotkeysAndTray().ReleasePreparedHotKeys(window);
    }
}

BOOL IsHotKeyDeliverable(UINT modifiers, UINT virtualKey)
{
    Desktop* desktop = Desktop::CurrentOrNull();
    // With no desktop, every combination counts as deliverable.
    return desktop == nullptr || desktop->GetHost().CanDeliverHotkey(modifiers, virtualKey) ? TRUE : FALSE;
}

BOOL UnregisterHotKey(HWND window, int id)
{
    Desktop* desktop = DesktopOf(window);
    return desktop != nullptr && desktop->HotkeysAndTray().UnregisterHotKey(window, id) ? TRUE : FALSE;
}

BOOL EndDialog(HWND dialog, std::intptr_t result)
{
    // Only dialog windows can be ended; any other window, or no window, gives FALSE.
    auto* window = dynamic_cast<platform::DialogWindow*>(WindowOf(dialog));
    if (window == nullptr) {
        return FALSE;
    }
    window->End(result);
    return TRUE;
}
