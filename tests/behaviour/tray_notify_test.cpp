// The notification-area icon: its picture and tip, and what its clicks do.
#include "app_fixture.h"

#include "platform/controls/menu_popup_window.h"
#include "platform/gdi/icon.h"
#include "platform/protocol/menu_protocol.h"
#include "support/icon_theme_folder.h"

namespace behaviour {
namespace {

using TrayIcon = AppTest;

// The menus open now (the system menu shown from the tray).
std::vector<platform::MenuPopupWindow*> OpenMenus(platform::Desktop& desktop)
{
    // Scans every top-level window and keeps those that are visible menu popups.
    std::vector<platform::MenuPopupWindow*> menus;
    for (platform::Window* top : desktop.Tree().TopLevels()) {
        auto* popup = dynamic_cast<platform::MenuPopupWindow*>(top);
        if (popup != nullptr && popup->IsVisible()) {
            menus.push_back(popup);
        }
    }
    return menus;
}

std::vector<std::uint32_t> SmallPixels(HICON icon)
{
    // A null icon gives an empty vector, so a comparison fails instead of dereferencing null.
    return icon != nullptr ? icon->PixelsArgb(platform::kSmallIconSize) : std::vector<std::uint32_t>{};
}

TEST_F(TrayIcon, ShowsTheFileTheSettingsNameOrTheProgramsOwnIconWithItsTipWhileTheWindowLives)
{
    const test_support::IconThemeFolder theme;
    // The theme holds a 16-pixel green folder image, so a folder named in the settings shows up as
    // all green below.
    theme.AddPng("test-16", "folder", 16, RGB(0, 128, 0));
    const test_support::TemporaryFolder folder;
    const std::vector<std::uint32_t> own = SmallPixels(platform::LoadApplicationIcon());
    // Opaque alpha with the same 0, 128, 0 colour as the theme's PNG, one entry per pixel of the
    // 16 x 16 small icon.
    const std::vector<std::uint32_t> green(16 * 16, 0xFF008000);
    struct Case {
        const char* what;
        std::string setting;  // empty: no entry
        // A reference to one of the two vectors above, which outlive every case.
        const std::vector<std::uint32_t>& pixels;
    };
    const Case cases[] = {
        {"no entry", "", own},
        {"a folder", folder.Path().string(), green},
        {"a missing file", folder / "gone.txt", own},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The settings are written before RunApp starts the program, and the override points the
        // program at this config home.
        config.WriteSettings(each.setting.empty() ? "[Settings]\n" : "[Settings]\nTray Icon=" + each.setting + "\n");
        test_support::ConfigHomeOverride fresh{config.ConfigHome()};
        Step([&] {
            ASSERT_TRUE(host.HasTrayIcon());
            EXPECT_EQ(host.TrayTip(), "Quillet!");
            EXPECT_EQ(SmallPixels(host.TrayIconImage()), each.pixels);
            ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
        });
        RunApp();
        // Checked after RunApp, so the icon must be gone once the window is.
        EXPECT_FALSE(host.HasTrayIcon()) << "removed when the window goes";
        const bool written = config.ReadSettings().find("Tray Icon=") != std::string::npos;
        // The program leaves the Tray Icon entry alone: it stays only where the test wrote it and
        // is never added.
        EXPECT_EQ(written, !each.setting.empty()) << "the entry is only read";
    }
}

TEST_F(TrayIcon, ALeftClickBringsAHiddenWindowBackInTheStateItHadBeforeTheMinimize)
{
    // The normal and maximized rounds each start, minimize and close their own program run.
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "normal");
        Step([&] {
            if (maximized) {
                ::ShowWindow(MainHandle(), SW_SHOWMAXIMIZED);
            }
            host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Minimize});
        });
        // 500 ms after the minimize the window has left the taskbar, so the click below acts on a
        // hidden window.
        Step([&] { screen.AdvanceClock(500); });
        Step([&] {
            ASSERT_FALSE(::IsWindowVisible(MainHandle()));
            host.ClickTrayIcon(platform::MouseButton::Left, {1000, 760});
        });
        Step([&] {
            EXPECT_TRUE(::IsWindowVisible(MainHandle()));
            EXPECT_FALSE(::IsIconic(MainHandle()));
            // IsZoomed returns a BOOL, so it is turned into a bool before being compared with the
            // case.
            EXPECT_EQ(::IsZoomed(MainHandle()) != FALSE, maximized);
            EXPECT_EQ(::GetActiveWindow(), MainHandle());
            // Active both through the API and on the headless screen's side.
            EXPECT_EQ(screen.ActiveSurface(), MainSurface());
            ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
        });
        RunApp();
    }
}

TEST_F(TrayIcon, ARightClickShowsTheSystemMenuAtTheCursorWhoseChoicesActOnTheWindow)
{
    // Each choice is made with its mnemonic while the window is hidden.
    struct Case {
        const char* what;
        UINT key;
        // Close ends the program, so no checking step follows and RunApp returns on its own.
        bool visible;  // false: the program ends
        bool maximized;
    };
    const Case cases[] = {
        {"Restore", 'R', true, false},
        {"Maximize", 'X', true, true},
        {"Close", 'C', false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Step([&] { host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Minimize}); });
        Step([&] { screen.AdvanceClock(500); });
        Step([&] {
            ASSERT_FALSE(::IsWindowVisible(MainHandle()));
            host.ClickTrayIcon(platform::MouseButton::Right, {700, 600});
        });
        Step([&] {
            const auto menus = OpenMenus(desktop);
            ASSERT_EQ(menus.size(), 1U);
            // The popup shows the window's own system menu, not a copy.
            EXPECT_EQ(&menus[0]->GetMenu(), ::GetSystemMenu(MainHandle(), FALSE));
            RECT placed;
            ::GetWindowRect(menus[0]->Handle(), &placed);
            // The menu's top-left corner lands at the click point.
            EXPECT_EQ((POINT{placed.left, placed.top}), (POINT{700, 600})) << "left-aligned at the cursor";
            EXPECT_FALSE(::IsWindowVisible(MainHandle())) << "the window is not brought forward first";
            host.PressKey(each.key);
        });
        // Only the cases that leave the window open need a step that checks it and then closes it.
        if (each.visible) {
            Step([&] {
                EXPECT_TRUE(OpenMenus(desktop).empty());
                EXPECT_TRUE(::IsWindowVisible(MainHandle()));
                EXPECT_FALSE(::IsIconic(MainHandle()));
                EXPECT_EQ(::IsZoomed(MainHandle()) != FALSE, each.maximized);
                ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
            });
        }
        RunApp();
        EXPECT_EQ(OpenWindow("Quillet!"), nullptr);
        // Even Close chosen from the tray's menu writes the geometry.
        EXPECT_NE(config.ReadSettings().find("cx="), std::string::npos) << "closed with the usual saving";
    }
}

TEST_F(TrayIcon, WhileADialogOfOursIsOpenBothClicksBringItForwardAndShowNoMenu)
{
    for (const bool about : {true, false}) {
        SCOPED_TRACE(about ? "About box" : "properties dialog");
        // A fresh dialog object for each round. The steps capture it by reference, which is safe
        // only because RunApp finishes inside the loop body.
        HotkeyDialog properties;
        HWND dialog = nullptr;
        if (about) {
            // Opens About by posting the same system command the window menu sends.
            Step([&] { ::PostMessageA(MainHandle(), WM_SYSCOMMAND, IDM_ABOUT, 0); });
        } else {
            Step([&] {
                properties.title = "Add Hotkey";
                properties.DoModal();
            });
        }
        for (const platform::MouseButton button : {platform::MouseButton::Left, platform::MouseButton::Right}) {
            Step([&] {
                // Looked up inside the step because the dialog window exists only once the earlier
                // step has run.
                dialog = about ? OpenWindow("About Quillet!") : properties.m_hWnd;
                ASSERT_NE(dialog, nullptr);
                // Another program takes the focus.
                host.Inject(platform::FocusEvent{desktop.FromHandle(dialog)->Surface(), false});
            });
            // button is copied because the step runs after the loop variable has moved on, while
            // dialog is an outer variable that stays alive.
            Step([&, button] {
                ASSERT_NE(::GetActiveWindow(), dialog);
                host.ClickTrayIcon(button, {700, 600});
            });
            Step([&] {
                // The click brings the dialog forward again and opens no menu in either case.
                EXPECT_EQ(::GetActiveWindow(), dialog);
                EXPECT_TRUE(OpenMenus(desktop).empty());
            });
        }
        // The first Escape closes the dialog and the second closes the main window.
        Step([&] { host.PressKey(VK_ESCAPE); });
        Step([&] {
            // With the dialog gone, the main window has no popup left.
            EXPECT_EQ(::GetLastActivePopup(MainHandle()), MainHandle());
            host.PressKey(VK_ESCAPE);
        });
        RunApp();
    }
}

}  // namespace
}  // namespace behaviour
