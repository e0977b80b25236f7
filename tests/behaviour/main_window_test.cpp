// The main window: where it opens, its window menu and the About box, minimizing, and closing.
#include "app_fixture.h"

#include <algorithm>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/system_colors.h"
#include "platform/protocol/menu_protocol.h"

namespace behaviour {
namespace {

using StartUp = AppTest;

TEST_F(StartUp, OpensCentredAtTheTemplateSizeAndLeavesAPicture)
{
    Step([&] {
        RECT client;
        RECT outer;
        ::GetClientRect(MainHandle(), &client);
        ::GetWindowRect(MainHandle(), &outer);
        // 252 x 130 dialog units at 6 x 13 pixels a unit pair.
        EXPECT_EQ(client, (RECT{0, 0, 378, 211}));
        // Centring is checked on the outer rectangle, frame included. For example, a 1024-wide
        // screen and a 390-wide window give a left edge of (1024 - 390) / 2 = 317.
        EXPECT_EQ(outer.left, (screen.Size().cx - outer.Width()) / 2);
        EXPECT_EQ(outer.top, (screen.Size().cy - outer.Height()) / 2);
        EXPECT_TRUE(Main().IsLayoutReady());
        // The smallest size the frame can be dragged to equals the size it opens at, so the window
        // can grow but never shrink below its start.
        EXPECT_EQ(Main().MinimumTrackSize(), (SIZE{outer.Width(), outer.Height()}));
        const platform::HeadlessSurface* surface = screen.FindSurface(MainSurface());
        // ASSERT so that the dereferences below are not reached when the headless screen has no
        // record of the surface.
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->title, "Quillet!");
        EXPECT_EQ(surface->state, platform::ShowState::Normal);
        EXPECT_EQ(Main().m_list.GetItemCount(), 0);
        // Writes a picture of the window into the build folder to look at by eye. It fails only if
        // the PNG cannot be written.
        EXPECT_TRUE(PixelsOf(MainHandle()).SavePng(QUILLET_BUILD_DIR "/main_window.png"));
    });
    // The checks above run in their own step. Escape comes in a later step, and it ends the
    // program so that RunApp returns.
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
    EXPECT_EQ(OpenWindow("Quillet!"), nullptr);
}

TEST_F(StartUp, EscapeAndTheCloseBoxEndTheProgramAfterSaving)
{
    // Both ways of closing run in one test. The settings file is removed before each round, so the
    // finds below can only match what that round wrote.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        std::filesystem::remove(config.SettingsFile());
        Step([&] {
            if (closeBox) {
                // The close box is injected as a window-manager Close request, the path the
                // frame's button takes, and not as a key.
                host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Close});
            } else {
                host.PressKey(VK_ESCAPE);
            }
        });
        RunApp();
        EXPECT_EQ(OpenWindow("Quillet!"), nullptr);
        // The destroy handling saved the geometry.
        const std::string settings = config.ReadSettings();
        // Only the presence of the keys is checked, not their values.
        EXPECT_NE(settings.find("cx="), std::string::npos) << settings;
        EXPECT_NE(settings.find("Enabled="), std::string::npos) << settings;
    }
}

TEST_F(StartUp, SettingsThatCannotBeSavedAreSaidOnceWithABeepAndTheSessionGoesOn)
{
    // A folder in the settings file's place: neither read nor replaced, whoever runs the test.
    std::filesystem::create_directories(config.SettingsFile());
    // Counts over every message box recorded so far, so the numbers are cumulative across the
    // steps and after RunApp.
    auto settingsBoxes = [&] {
        return std::count_if(MessageBoxes().begin(), MessageBoxes().end(),
                             [](const platform::ShownMessageBox& box) { return box.caption == "Save Settings Error"; });
    };
    // Two saving calls are made in one step, yet the next step expects a single error box.
    Step([&] {
        Main().SaveListSettings();
        Main().CommitSettings();
    });
    Step([&] {
        ASSERT_EQ(settingsBoxes(), 1);
        const platform::ShownMessageBox& box = MessageBoxes().back();
        EXPECT_NE(box.text.find("Quillet!.conf"), std::string::npos) << box.text;
        EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
        ASSERT_FALSE(host.Beeps().empty());
        // The beep is of the same exclamation type as the box's icon.
        EXPECT_EQ(host.Beeps().back(), static_cast<UINT>(MB_ICONEXCLAMATION));
        // Return dismisses the box so that the next step can run.
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        EXPECT_NE(OpenWindow("Quillet!"), nullptr) << "the program goes on";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    // The closing save also fails on the folder, and the count must still be 1.
    EXPECT_EQ(settingsBoxes(), 1) << "closing fails to save again but does not say it twice";
}

TEST_F(StartUp, TheWindowMenuEndsWithTheAboutItemWhichOpensTheAboutBox)
{
    bool aboutSeen = false;
    Step([&] {
        const HMENU menu = ::GetSystemMenu(MainHandle(), FALSE);
        const int count = ::GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
        EXPECT_EQ(::GetMenuItemID(menu, count - 1), IDM_ABOUT);
        // Zero-filled, so if GetMenuStringA fails the text compares as empty and the check fails
        // instead of reading garbage.
        char text[64] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(count - 1), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "&About Quillet!...");
        // The item just before About must be a separator.
        EXPECT_NE(::GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR, 0U);
        // Alt+Space opens the window menu. The 'A' in the next step then picks the About item by
        // the mnemonic in "&About".
        host.PressKey(VK_SPACE, {VK_MENU});
    });
    Step([&] { host.PressKey('A'); });
    Step([&] {
        const HWND about = OpenWindow("About Quillet!");
        ASSERT_NE(about, nullptr);
        aboutSeen = true;
        // The About box is modal, so the main window is disabled until it closes.
        EXPECT_FALSE(::IsWindowEnabled(MainHandle())) << "the main window waits for the About box";
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        EXPECT_EQ(OpenWindow("About Quillet!"), nullptr);
        EXPECT_TRUE(::IsWindowEnabled(MainHandle()));
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    // Shows that the step got past its ASSERT. A failed ASSERT only leaves the lambda and would
    // otherwise go unnoticed here.
    EXPECT_TRUE(aboutSeen);
}

TEST_F(StartUp, AMinimizedWindowShowsItsIconCentredUntilItHides)
{
    // The frame's minimize button.
    Step([&] { host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Minimize}); });
    Step([&] {
        ASSERT_TRUE(::IsIconic(MainHandle()));
        EXPECT_TRUE(::IsWindowVisible(MainHandle()));
        ::InvalidateRect(MainHandle(), nullptr, TRUE);
        const platform::Bitmap& pixels = PixelsOf(MainHandle());
        RECT client;
        ::GetClientRect(MainHandle(), &client);
        // The 32 x 32 icon square is centred with the odd pixel going right and down. For example,
        // a client 100 wide gives (100 - 32 + 1) / 2 = 34.
        const int left = (client.Width() - 32 + 1) / 2;
        const int top = (client.Height() - 32 + 1) / 2;
        int iconPixels = 0;
        for (int y = top; y < top + 32; ++y) {
            for (int x = left; x < left + 32; ++x) {
                // Counts the pixels of the square that differ from the button-face background.
                iconPixels += pixels.PixelAt(x, y) != GetSysColor(COLOR_BTNFACE) ? 1 : 0;
            }
        }
        // More than 200 of the square's 1024 pixels must be painted.
        EXPECT_GT(iconPixels, 200) << "the icon is drawn in the middle";
        // Two pixels left of the square, on its middle row, there must be only background.
        EXPECT_EQ(pixels.PixelAt(left - 2, top + 16), GetSysColor(COLOR_BTNFACE)) << "and nothing else";
        // Half a second after the minimize the window leaves the taskbar.
        screen.AdvanceClock(499);
    });
    // At 499 ms the window is still shown, and the one more ms below reaches the 500 ms at which
    // it hides.
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle()));
        screen.AdvanceClock(1);
    });
    Step([&] {
        EXPECT_FALSE(::IsWindowVisible(MainHandle()));
        // Hidden from the taskbar, the window stays minimized.
        EXPECT_TRUE(::IsIconic(MainHandle()));
        host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Restore});
    });
    Step([&] {
        ASSERT_FALSE(::IsIconic(MainHandle()));
        // Restored, the window shows its controls again and no icon.
        const platform::Bitmap& pixels = PixelsOf(MainHandle());
        RECT client;
        ::GetClientRect(MainHandle(), &client);
        // The centre of the restored client is in the window colour, not the icon and not the
        // button face.
        EXPECT_EQ(pixels.PixelAt(client.Width() / 2, client.Height() / 2), GetSysColor(COLOR_WINDOW));
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

}  // namespace
}  // namespace behaviour
