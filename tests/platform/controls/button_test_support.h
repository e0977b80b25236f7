// Shared pieces of the button, static, menu and message-box tests: a top-level window and a
// dialog hook that record what they are told, and helpers that act on open menus.
#pragma once

#include "support/headless_desktop.h"

#include "platform/controls/menu_popup_window.h"

#include <vector>

namespace button_tests {

struct Received {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Keeps every message with its parameters; `onMessage` may act on one (return true to
// answer it instead of the default handling).
struct MessageLog {
    std::vector<Received> messages;
    std::function<bool(UINT, WPARAM, LPARAM)> onMessage;

    [[nodiscard]] std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> found;
        for (const Received& received : messages) {
            if (received.message == message) {
                found.push_back(received);
            }
        }
        return found;
    }
    // The (id, notification) pairs of every WM_COMMAND.
    [[nodiscard]] std::vector<std::pair<int, int>> Commands() const
    {
        std::vector<std::pair<int, int>> commands;
        for (const Received& received : Of(WM_COMMAND)) {
            commands.emplace_back(LOWORD(received.wParam), HIWORD(received.wParam));
        }
        return commands;
    }
};

class RecordingWindow : public platform::Window {
public:
    MessageLog log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        log.messages.push_back({message, wParam, lParam});
        if (log.onMessage && log.onMessage(message, wParam, lParam)) {
            return 0;
        }
        return Window::WindowProc(message, wParam, lParam);
    }
};

// A dialog's hook that records and otherwise leaves everything to the dialog.
class RecordingHook final : public platform::MessageHook {
public:
    MessageLog log;

    LRESULT HookedWindowProc(platform::Window& window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        log.messages.push_back({message, wParam, lParam});
        if (log.onMessage && log.onMessage(message, wParam, lParam)) {
            return 0;
        }
        return window.CallWindowProc(message, wParam, lParam);
    }
    void WindowDestroyed(platform::Window& /*window*/) override {}
};

// One visible control of a dialog template.
inline platform::DialogItemTemplate Control(const char* className, const char* text, int id, int x, int y, int cx,
                                           int cy, DWORD style)
{
    platform::DialogItemTemplate item;
    item.className = className;
    item.text = text;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = style | WS_VISIBLE;
    return item;
}

// A visible, active top-level window with a system menu.
inline RecordingWindow* CreateOwner(test_support::HeadlessDesktop& headless, HWND* handle,
                                    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                                  WS_MAXIMIZEBOX)
{
    auto owned = std::make_unique<RecordingWindow>();
    RecordingWindow* window = owned.get();
    platform::CreateParams params;
    params.text = "Owner";
    params.style = style | WS_VISIBLE;
    params.rect = {100, 100, 500, 400};
    *handle = headless.desktop.CreateWindowObject(std::move(owned), params);
    headless.desktop.PumpAll();
    window->log.messages.clear();
    return window;
}

// The menus that are open now, outermost first.
inline std::vector<platform::MenuPopupWindow*> OpenMenus(platform::Desktop& desktop)
{
    std::vector<platform::MenuPopupWindow*> menus;
    for (platform::Window* top : desktop.TopLevelWindows()) {
        auto* popup = dynamic_cast<platform::MenuPopupWindow*>(top);
        if (popup != nullptr && popup->IsVisible()) {
            menus.push_back(popup);
        }
    }
    return menus;
}

// A point inside a row of an open menu, in the coordinates of the menu's own surface.
inline POINT RowPoint(test_support::HeadlessDesktop& headless, platform::MenuPopupWindow& menu, int row)
{
    const RECT rect = menu.ItemRectOnScreen(row);
    const platform::HeadlessSurface* surface = headless.screen.FindSurface(menu.Surface());
    return {(rect.left + rect.right) / 2 - surface->clientRect.left, (rect.top + rect.bottom) / 2 - surface->clientRect.top};
}

inline void ClickMenuRow(test_support::HeadlessDesktop& headless, int row, std::size_t level = 0,
                         platform::MouseButton button = platform::MouseButton::Left)
{
    platform::MenuPopupWindow* menu = OpenMenus(headless.desktop).at(level);
    headless.host.Click(menu->Surface(), RowPoint(headless, *menu, row), button);
}

inline void HoverMenuRow(test_support::HeadlessDesktop& headless, int row, std::size_t level = 0)
{
    platform::MenuPopupWindow* menu = OpenMenus(headless.desktop).at(level);
    headless.host.MouseMove(menu->Surface(), RowPoint(headless, *menu, row));
}

}  // namespace button_tests
