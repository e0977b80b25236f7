// CWnd: the framework's window object. It attaches to a platform window as that window's
// message hook, routes every message through the class's message map (commands by id,
// notifications by control id and code, window messages by their cracked handlers) and
// hands the rest to the window's own procedure (Default). Control notifications that the
// parent does not map, such as the owner-draw request, are reflected to the child's object.
#pragma once

#include "framework/message_map.h"
#include "platform/core/win_api.h"
#include "platform/core/window.h"

#include <cstdint>
#include <memory>
#include <string>

class CMenu;

class CWnd : public platform::MessageHook {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    [[nodiscard]] HWND GetSafeHwnd() const { return m_hWnd; }
    // The framework object attached to a window, if any.
    static CWnd* FromHandle(HWND window);

    // Attaches this object to an existing window (a dialog's control) as its hook.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // ---- Thin wrappers of the window functions ----
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    [[nodiscard]] CWnd* GetDlgItem(int id) const;
    [[nodiscard]] HWND GetDlgItemHandle(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void SetWindowText(const std::string& text) const { ::SetWindowTextA(m_hWnd, text.c_str()); }
    [[nodiscard]] std::string GetWindowText() const { return ::GetWindowString(m_hWnd); }
    BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
    [[nodiscard]] BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    [[nodiscard]] BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    [[nodiscard]] BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    [[nodiscard]] BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    CWnd* SetFocus() const;
    static CWnd* GetFocus();
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) const
    {
        return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, width, height,
                              flags);
    }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
    void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    std::uintptr_t SetTimer(std::uintptr_t id, UINT milliseconds) const
    {
        return ::SetTimer(m_hWnd, id, milliseconds, nullptr);
    }
    BOOL KillTimer(std::uintptr_t id) const { return ::KillTimer(m_hWnd, id); }
    HICON SetIcon(HICON icon, BOOL big) const;
    [[nodiscard]] CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const;
    BOOL DestroyWindow();
    // The window menu (system menu); `revert` is ignored: the menu is made on first use.
    [[nodiscard]] CMenu* GetSystemMenu(BOOL revert) const;
    void SetRedraw(BOOL redraw = TRUE) const { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw), 0); }

protected:
    // Routes one message: message map first, then Default().
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own handling of the message being routed.
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification from the parent about this control (owner drawing); true when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    static const framework::MessageMap* GetThisMessageMap();
    virtual const framework::MessageMap* GetMessageMap() const;

    // Default handlers that the cracked message-map entries call through their base class.
    void OnPaint() { Default(); }
    HICON OnQueryDragIcon() { return reinterpret_cast<HICON>(Default()); }
    void OnDestroy() { Default(); }
    void OnEndSession(BOOL /*ending*/) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO* /*info*/) { Default(); }
    void OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) { Default(); }
    void OnSysCommand(UINT /*id*/, LPARAM /*lParam*/) { Default(); }
    void OnTimer(std::uintptr_t /*id*/) { Default(); }
    void OnContextMenu(CWnd* /*window*/, POINT /*point*/) { Default(); }
    void OnLButtonDown(UINT /*flags*/, POINT /*point*/) { Default(); }
    void OnRButtonDown(UINT /*flags*/, POINT /*point*/) { Default(); }
    void OnSetFocus(CWnd* /*old*/) { Default(); }
    void OnKillFocus(CWnd* /*next*/) { Default(); }

    // The window is gone: the object stays, detached.
    virtual void PostNcDestroy() {}

private:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    LRESULT HookedWindowProc(platform::Window& window, UINT message, WPARAM wParam, LPARAM lParam) final;
    void WindowDestroyed(platform::Window& window) final;
    bool DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    [[nodiscard]] platform::Window* PlatformWindow() const;

    CurrentMessage m_current;
    mutable std::unique_ptr<CMenu> m_systemMenu;
};
