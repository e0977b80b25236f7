// A window of the platform layer: a node in a desktop's window tree with a rectangle, a
// style, a text, a font and a window procedure. Controls derive from it and override
// WindowProc; the framework reaches a window through its message hook (subclassing), which
// sees every message first and passes what it does not handle to the window's own procedure.
//
// Top-level windows (no parent) are shown on a host surface and own the bitmap that they and
// all their children paint into. A child's rectangle is in its parent's client coordinates;
// a top-level window's rectangle is its outer rectangle (frame included) on the screen.
#pragma once

#include "platform/core/messages.h"
#include "platform/base/win_types.h"
#include "platform/gdi/bitmap.h"
#include "platform/host/host.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Bitmap;
class Desktop;
class Window;

// The framework's hook on a window: it sees each message first. Whatever it does not handle
// it passes on with window.CallWindowProc(...).
class MessageHook {
public:
    virtual LRESULT HookedWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window is being destroyed; the hook must forget it.
    virtual void WindowDestroyed(Window& window) = 0;

protected:
    ~MessageHook() = default;
};

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] HWND Handle() const { return m_handle; }
    [[nodiscard]] Desktop& GetDesktop() const { return *m_desktop; }
    [[nodiscard]] Window* Parent() const { return m_parent; }
    [[nodiscard]] Window* Owner() const { return m_owner; }
    [[nodiscard]] const std::vector<Window*>& Children() const { return m_children; }
    [[nodiscard]] bool IsTopLevel() const { return m_parent == nullptr; }
    [[nodiscard]] Window& TopLevel();
    // A dialog window answers true, so the dialog keyboard rules find it.
    [[nodiscard]] virtual bool IsDialog() const { return false; }
    [[nodiscard]] virtual const char* ClassName() const { return "Window"; }

    [[nodiscard]] DWORD Style() const { return m_style; }
    [[nodiscard]] DWORD ExStyle() const { return m_exStyle; }
    void SetStyle(DWORD style) { m_style = style; }
    void SetExStyle(DWORD exStyle) { m_exStyle = exStyle; }
    [[nodiscard]] int ControlId() const { return m_controlId; }
    void SetControlId(int id) { m_controlId = id; }
    [[nodiscard]] const std::string& Text() const { return m_text; }
    [[nodiscard]] HFONT Font() const { return m_font; }
    [[nodiscard]] bool IsVisible() const { return (m_style & WS_VISIBLE) != 0; }
    // Visible itself and every ancestor visible (and, for the top level, not hidden).
    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] bool IsEnabled() const { return (m_style & WS_DISABLED) == 0; }
    [[nodiscard]] bool IsRedrawEnabled() const { return m_redraw; }

    // Outer rectangle: in the parent's client coordinates for a child, on the screen for a
    // top-level window (frame included).
    [[nodiscard]] const RECT& WindowRect() const { return m_rect; }
    // Thickness of the non-client border around the client area (left, top, right, bottom):
    // the host's frame for a top-level window, WS_BORDER / WS_EX_CLIENTEDGE for a child.
    [[nodiscard]] RECT NonClientInsets() const;
    // The client area in the window's own client coordinates: (0, 0, width, height).
    [[nodiscard]] RECT ClientRect() const;
    // Where this window's client origin lies in its top-level window's client area.
    [[nodiscard]] POINT ClientOriginInTopLevel() const;
    // Client origin on the screen.
    [[nodiscard]] POINT ClientOriginOnScreen() const;

    // The window procedure entry: goes through the hook when there is one.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own procedure, skipping the hook (what a hook calls for default handling).
    LRESULT CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return WindowProc(message, wParam, lParam);
    }
    void SetHook(MessageHook* hook) { m_hook = hook; }
    [[nodiscard]] MessageHook* Hook() const { return m_hook; }

    // Top-level state.
    [[nodiscard]] ShowState State() const { return m_topLevel.showState; }
    [[nodiscard]] SurfaceId Surface() const { return m_topLevel.surface; }
    [[nodiscard]] const RECT& NormalRect() const { return m_topLevel.normalRect; }
    [[nodiscard]] Bitmap* Pixels() const { return m_topLevel.pixels.get(); }
    [[nodiscard]] HMENU SystemMenu() const { return m_systemMenu.get(); }
    // The window menu is made on first use by the menu control and owned by the window.
    void SetSystemMenu(std::shared_ptr<Menu> menu) { m_systemMenu = std::move(menu); }
    // Where the keyboard focus goes when this top-level window is next activated.
    void RememberFocus(HWND focus) { m_topLevel.focusBeforeDeactivate = focus; }

    // ---- What the desktop keeps on the window ----
    // These change the record only: the desktop's SetWindowText, SetWindowRect ... also
    // tell the window, its host surface and the painter.
    void StoreText(std::string text) { m_text = std::move(text); }
    void StoreFont(HFONT font) { m_font = font; }
    void StoreRect(const RECT& rect) { m_rect = rect; }
    void StoreRedraw(bool redraw) { m_redraw = redraw; }
    void StoreVisible(bool visible) { m_style = visible ? (m_style | WS_VISIBLE) : (m_style & ~WS_VISIBLE); }
    void StoreEnabled(bool enabled) { m_style = enabled ? (m_style & ~WS_DISABLED) : (m_style | WS_DISABLED); }

    // What of the client area must be painted again.
    struct PaintState {
        RECT invalid;
        bool eraseBackground = false;
    };
    [[nodiscard]] PaintState& Painting() { return m_painting; }
    [[nodiscard]] const PaintState& Painting() const { return m_painting; }

    // What only a top-level window has: its surface on the host, its show state and the
    // bitmap it and its children paint into.
    struct TopLevelState {
        SurfaceId surface = kNoSurface;
        ShowState showState = ShowState::Hidden;
        ShowState stateBeforeMinimize = ShowState::Normal;
        RECT normalRect;
        std::unique_ptr<Bitmap> pixels;
        RECT presentDirty;  // painted but not yet presented
        HICON bigIcon = nullptr;
        HICON smallIcon = nullptr;
        HWND focusBeforeDeactivate = nullptr;
    };
    [[nodiscard]] TopLevelState& TopLevelData() { return m_topLevel; }
    [[nodiscard]] const TopLevelState& TopLevelData() const { return m_topLevel; }
    [[nodiscard]] bool IsBeingDestroyed() const { return m_destroying; }

protected:
    // Controls override this; the base gives the default handling of every message.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called once after the window joined the tree (before WM_CREATE).
    virtual void OnCreated() {}

private:
    // The tree links (handle, parent, owner, children, hook) are the window tree's alone.
    friend class WindowTree;

    Desktop* m_desktop = nullptr;
    HWND m_handle = nullptr;
    Window* m_parent = nullptr;
    Window* m_owner = nullptr;
    std::vector<Window*> m_children;
    MessageHook* m_hook = nullptr;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    int m_controlId = 0;
    std::string m_text;
    HFONT m_font = nullptr;
    RECT m_rect;
    bool m_redraw = true;
    bool m_destroying = false;
    PaintState m_painting;
    TopLevelState m_topLevel;
    std::shared_ptr<Menu> m_systemMenu;
};

}  // namespace platform
