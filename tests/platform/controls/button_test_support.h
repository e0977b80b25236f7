// Shared pieces of the button, static, menu and message-box tests: a recording top-level
// window to own menus and message boxes, and helpers that act on open menus.
#pragma once

#include "support/dialog_builder.h"
#include "support/headless_desktop.h"
#include "support/message_recorder.h"

#include "platform/controls/menu_popup_window.h"

#include <vector>

namespace button_tests {

using test_support::Control;
using test_support::MessageLog;
using test_support::RecordingHook;
using test_support::RecordingWindow;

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
    for (platform::Window* top : desktop.Tree().TopLevels()) {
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
