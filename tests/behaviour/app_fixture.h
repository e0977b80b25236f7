// The program on the headless host, for behaviour tests: a temporary configuration folder,
// a virtual screen with one desktop, the program's resources, and the application object.
// A test queues steps (they run when the program's loop waits for input, so a step can act
// inside any dialog), then runs the application; the run returns when the main window has
// closed. A test that forgets to close it fails with HeadlessStall instead of hanging.
#pragma once

#include "app/hotkey_app.h"
#include "hotkey/hotkey_dialog.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/host/headless/headless_host.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/main_window.h"
#include "support/config_folder.h"
#include "support/config_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace behaviour {

// The resources are in place before the application object takes its name from them.
struct ProgramResources {
    ProgramResources() { quillet::RegisterProgramResources(); }
};

class AppTest : public ::testing::Test {
protected:
    AppTest()
    {
        platform::RegisterStandardControls(desktop);
        HotkeyDialog::nextId = 0;
    }

    // Queues a step that runs when the program next waits for input.
    void Step(std::function<void()> step) { host.Script(std::move(step)); }

    // Runs the application until its main window closes. Every queued step must have run by
    // then: a step left over held actions and assertions that never happened.
    void RunApp(int showCommand = SW_SHOWNORMAL)
    {
        app.m_nCmdShow = showCommand;
        app.InitInstance();
        EXPECT_EQ(host.PendingSteps(), 0U) << "scripted steps never ran: the program ended before them";
    }
    void TearDown() override
    {
        EXPECT_EQ(host.PendingSteps(), 0U) << "scripted steps never ran";
    }

    [[nodiscard]] MainWindow& Main() const { return *static_cast<MainWindow*>(app.m_pMainWnd); }
    [[nodiscard]] HWND MainHandle() const { return Main().m_hWnd; }
    [[nodiscard]] platform::Window& MainPlatformWindow() const { return *desktop.FromHandle(MainHandle()); }
    [[nodiscard]] platform::SurfaceId MainSurface() const { return MainPlatformWindow().Surface(); }

    // Clicks a point of a control, in the control's client coordinates.
    void ClickIn(HWND control, POINT point, platform::MouseButton button = platform::MouseButton::Left)
    {
        platform::Window* window = desktop.FromHandle(control);
        const POINT origin = window->ClientOriginInTopLevel();
        host.Click(window->TopLevel().Surface(), {origin.x + point.x, origin.y + point.y}, button);
    }
    void ClickControl(HWND control)
    {
        const RECT client = desktop.FromHandle(control)->ClientRect();
        ClickIn(control, {client.Width() / 2, client.Height() / 2});
    }

    // ---- Acting as a user on controls named by id, in the main window or an open dialog ----
    // The input is queued: it takes effect when the step ends and the program handles it, so
    // a test looks at the result in its next step.
    [[nodiscard]] HWND Item(int id, HWND dialog = nullptr) const
    {
        return ::GetDlgItem(dialog != nullptr ? dialog : MainHandle(), id);
    }
    void Click(int id, HWND dialog = nullptr) { ClickControl(Item(id, dialog)); }
    // Replaces a text box's text the way a user does: a click into it, Ctrl+A, the new text.
    void TypeInto(int id, const std::string& text, HWND dialog = nullptr)
    {
        Click(id, dialog);
        host.PressKey('A', {VK_CONTROL});
        host.Type(text);
    }
    void Press(UINT key, std::initializer_list<UINT> modifiers = {}) { host.PressKey(key, modifiers); }
    // Clicks a row of the hotkey list with modifier keys held (VK_CONTROL, VK_SHIFT).
    void ClickRow(int row, std::initializer_list<UINT> modifiers = {})
    {
        RECT bounds{};
        Main().m_list.GetItemRect(row, &bounds, LVIR_BOUNDS);
        for (const UINT modifier : modifiers) {
            host.KeyDown(modifier);
        }
        ClickIn(Main().m_list.m_hWnd, {bounds.left + 20, (bounds.top + bounds.bottom) / 2});
        for (const UINT modifier : modifiers) {
            host.KeyUp(modifier);
        }
    }
    // Drags the mouse with the left button held, in a control's client coordinates.
    void Drag(HWND control, POINT from, POINT to)
    {
        platform::Window* window = desktop.FromHandle(control);
        const POINT origin = window->ClientOriginInTopLevel();
        const platform::SurfaceId surface = window->TopLevel().Surface();
        host.MouseDown(surface, {origin.x + from.x, origin.y + from.y});
        host.MouseMove(surface, {origin.x + to.x, origin.y + to.y});
        host.MouseUp(surface, {origin.x + to.x, origin.y + to.y});
    }
    // What a control shows as its text.
    [[nodiscard]] std::string TextOf(int id, HWND dialog = nullptr) const
    {
        return ::GetWindowString(Item(id, dialog));
    }
    [[nodiscard]] bool IsEnabled(int id, HWND dialog = nullptr) const
    {
        return ::IsWindowEnabled(Item(id, dialog)) != FALSE;
    }

    // The pixels of a top-level window as last painted.
    [[nodiscard]] const platform::Bitmap& PixelsOf(HWND window)
    {
        desktop.Painting().PaintPending();
        return *desktop.FromHandle(window)->TopLevel().Pixels();
    }

    // The message boxes the program has shown so far, and the one open now (by caption).
    [[nodiscard]] const std::vector<platform::ShownMessageBox>& MessageBoxes() const { return host.MessageBoxes(); }
    [[nodiscard]] HWND OpenWindow(const std::string& title) { return desktop.FindWindowByTitle(title); }

    ProgramResources resources;
    test_support::ConfigFolder config;
    test_support::ConfigHomeOverride configHome{config.ConfigHome()};
    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    platform::Desktop desktop{host};
    HotkeyApp app;
};

}  // namespace behaviour
