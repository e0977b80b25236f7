// A dialog on the headless desktop for the edit, combo box and hotkey control tests: built
// from a list of controls, with a hook that records every message the dialog receives,
// and small helpers that act on a control by its id as a user would.
#pragma once

#include "support/dialog_builder.h"
#include "support/headless_desktop.h"
#include "support/message_recorder.h"

#include "platform/base/virtual_keys.h"
#include "platform/gdi/bitmap.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace edit_tests {

struct Notification {
    int id = 0;
    UINT code = 0;
    friend bool operator==(const Notification&, const Notification&) = default;
};

class EditFamilyTest : public ::testing::Test {
protected:
    // Outlives the desktop, which tells it when the dialog goes.
    test_support::RecordingHook recorder;
    test_support::HeadlessDesktop headless;
    HWND dialog = nullptr;

    // A shown, active dialog of 240 x 160 dialog units holding `items`.
    void CreateDialog(std::vector<platform::DialogItemTemplate> items)
    {
        const platform::DialogTemplate dialogTemplate = test_support::DialogOf("Edit family", 240, 160, std::move(items));
        dialog = platform::CreateDialogFromTemplate(headless.desktop, dialogTemplate, nullptr, &recorder, 0);
        ASSERT_NE(dialog, nullptr);
        headless.desktop.States().ShowWindow(dialog, SW_SHOWNORMAL);
        headless.desktop.PumpAll();
    }

    [[nodiscard]] HWND Item(int id) const { return GetDlgItem(dialog, id); }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageA(Item(id), message, wParam, lParam);
    }
    [[nodiscard]] std::string TextOf(int id) const { return GetWindowString(Item(id)); }
    void SetText(int id, const std::string& text) { SetWindowTextA(Item(id), text.c_str()); }

    void Focus(int id)
    {
        headless.desktop.Focusing().SetFocus(Item(id));
        headless.desktop.PumpAll();
    }
    // Presses a key while holding modifiers, each key handled before the next arrives as
    // at a person's typing speed.
    void Press(UINT key, const std::vector<UINT>& modifiers = {})
    {
        for (const UINT modifier : modifiers) {
            headless.host.KeyDown(modifier);
            headless.desktop.PumpAll();
        }
        headless.host.PressKey(key, {});
        headless.desktop.PumpAll();
        for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
            headless.host.KeyUp(*modifier);
            headless.desktop.PumpAll();
        }
    }
    void Type(const std::string& text)
    {
        headless.host.Type(text);
        headless.desktop.PumpAll();
    }
    // Clicks a point of a control's client area.
    void ClickAt(HWND control, POINT point)
    {
        headless.host.Click(headless.SurfaceOf(control), headless.PointIn(control, point));
        headless.desktop.PumpAll();
    }

    [[nodiscard]] std::vector<Notification> NotificationsFrom(int id) const
    {
        std::vector<Notification> found;
        for (const auto& [from, code] : recorder.log.Commands()) {
            if (from == id) {
                found.push_back({from, static_cast<UINT>(code)});
            }
        }
        return found;
    }
    [[nodiscard]] int CountOf(int id, UINT code) const
    {
        int count = 0;
        for (const auto& [from, received] : recorder.log.Commands()) {
            count += from == id && static_cast<UINT>(received) == code ? 1 : 0;
        }
        return count;
    }

    // The colour of a pixel of a control's client area, as presented on the screen.
    [[nodiscard]] COLORREF PixelIn(HWND control, POINT point)
    {
        headless.desktop.Painting().PaintPending();
        const platform::HeadlessSurface* surface = headless.screen.FindSurface(headless.SurfaceOf(control));
        const POINT inTop = headless.PointIn(control, point);
        return surface != nullptr && surface->pixels != nullptr ? surface->pixels->PixelAt(inTop.x, inTop.y)
                                                                : 0xFFFFFFFF;
    }
};

using test_support::Control;

// A bordered, auto-scrolling edit box that is a tab stop; `extraStyle` adds to that.
inline platform::DialogItemTemplate EditItem(int id, int x, int y, int cx, DWORD extraStyle = 0)
{
    constexpr DWORD kAutoScroll = 0x0080;
    return Control("Edit", "", id, x, y, cx, 13, WS_TABSTOP | WS_BORDER | kAutoScroll | extraStyle);
}

}  // namespace edit_tests
