// The classic window functions, acting on the desktop that owns the given window (or on the
// current desktop where no window is given). They keep the program and framework code in
// the familiar shape; each is a thin call into platform::Desktop.
#pragma once

#include "platform/core/hotkey_combination.h"
#include "platform/core/messages.h"
#include "platform/base/win_types.h"

#include <cstdint>
#include <span>
#include <string>

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(window, message, wParam, lParam);
}
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageA(window, message, wParam, lParam);
}
void PostQuitMessage(int exitCode);

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                     int height, HWND parent, int controlId);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, int controlId);
int GetDlgCtrlID(HWND window);
HWND FindWindowA(const char* className, const char* title);

BOOL SetWindowTextA(HWND window, const char* text);
int GetWindowTextA(HWND window, char* buffer, int capacity);
int GetWindowTextLengthA(HWND window);
std::string GetWindowString(HWND window);
BOOL SetDlgItemTextA(HWND dialog, int controlId, const char* text);

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_ID = -12;
LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);

BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// The innermost visible, enabled window owned by this one (an open modal dialog), else itself.
HWND GetLastActivePopup(HWND window);
BOOL GetCursorPos(POINT* point);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

std::uintptr_t SetTimer(HWND window, std::uintptr_t id, UINT milliseconds, void* unused);
BOOL KillTimer(HWND window, std::uintptr_t id);

int GetSystemMetrics(int index);
BOOL MessageBeep(UINT type);
// High bit set while the key is down, from the real keyboard.
std::int16_t GetAsyncKeyState(int virtualKey);
// High bit set while the key is down, as the messages handled so far saw it.
std::int16_t GetKeyState(int virtualKey);

// Milliseconds on the host's clock, from an arbitrary start.
std::uint64_t GetTickCount64();
// Waits until the desktop has input or `milliseconds` pass, whichever comes first, and
// handles what is ready. One wait: a caller that needs the whole time checks the clock.
void WaitMessageTimeout(DWORD milliseconds);
// Claims `name` for this process on the whole display (one copy of a program at a time);
// FALSE when another process holds it. The claim ends with the process.
BOOL ClaimSingleInstance(const char* name);

BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
BOOL UnregisterHotKey(HWND window, int id);
// Grabs, in one exchange with the desktop, the combinations the window is about to register,
// so that each RegisterHotKey of one of them answers at once, as it would have then. What the
// window does not register is released by ReleasePreparedHotKeys.
void PrepareHotKeys(HWND window, std::span<const platform::HotKeyCombination> combinations);
// The same for the window about to be made, sent before it exists and answered while it is
// being made; its registrations claim them, and its ReleasePreparedHotKeys releases the rest.
void PrepareHotKeysAhead(std::span<const platform::HotKeyCombination> combinations);
void ReleasePreparedHotKeys(HWND window);
// FALSE for a combination that could never be pressed on this desktop (see Host).
BOOL IsHotKeyDeliverable(UINT modifiers, UINT virtualKey);

BOOL EndDialog(HWND dialog, std::intptr_t result);
