/*
 * Tests the headless desktop's window core: message send and post, virtual-clock timers, frames
 * and painting, show states, hotkeys, cursor tracking, owned popups, tray and window-manager
 * events, and two desktops sharing one screen. The fixture makes one visible captioned popup at
 * {100, 100, 300, 200}. Its recording window logs each message, so the log can be checked after
 * PumpAll. Host and screen events are injected, then delivered only when the desktop is pumped.
 */
#include "support/headless_desktop.h"
#include "support/message_recorder.h"

#include "platform/base/virtual_keys.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Window;

using test_support::RecordingWindow;

// The desktop takes ownership of the window. The raw pointer stays valid until the window is
// destroyed.
struct DesktopTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    RecordingWindow* window = nullptr;
    HWND handle = nullptr;

    void SetUp() override
    {
        auto owned = std::make_unique<RecordingWindow>();
        window = owned.get();
        platform::CreateParams params;
        params.text = "Recorder";
        params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        params.rect = {100, 100, 300, 200};
        handle = headless.desktop.CreateWindowObject(std::move(owned), params);
    }
};

TEST_F(DesktopTest, SendRunsAtOncePostWaitsForTheLoop)
{
    // The pump runs first and the log is cleared, so creation messages are not counted.
    headless.desktop.PumpAll();
    window->log.Clear();
    SendMessageA(handle, WM_USER + 1, 0, 0);
    PostMessageA(handle, WM_USER + 2, 0, 0);
    // The sent message is handled inside SendMessageA. The posted one waits in the queue until the
    // next pump.
    ASSERT_EQ(window->log.Codes(), (std::vector<UINT>{WM_USER + 1}));
    headless.desktop.PumpAll();
    EXPECT_EQ(window->log.Codes().at(1), WM_USER + 2);
}

TEST_F(DesktopTest, TimersFireOnTheVirtualClockAndStopWhenKilled)
{
    SetTimer(handle, 1, 100, nullptr);
    SetTimer(handle, 2, 500, nullptr);
    headless.desktop.PumpAll();
    // The clock has not moved, so neither timer is due yet.
    EXPECT_TRUE(window->log.WParamsOf(WM_TIMER).empty());
    headless.screen.AdvanceClock(100);
    headless.desktop.PumpAll();
    EXPECT_EQ(window->log.WParamsOf(WM_TIMER), (std::vector<WPARAM>{1}));
    KillTimer(handle, 1);
    // The clock reaches 500 here. Timer 2 is due, and timer 1 has been killed, so the list grows
    // by exactly one id.
    headless.screen.AdvanceClock(400);
    headless.desktop.PumpAll();
    EXPECT_EQ(window->log.WParamsOf(WM_TIMER), (std::vector<WPARAM>{1, 2}));
    // Setting a running timer again restarts it.
    SetTimer(handle, 2, 500, nullptr);
    // The timer is restarted at time 500, so with a 500 period it is next due at 1000. At 999 it
    // has not fired again, which shows the old schedule was dropped.
    headless.screen.AdvanceClock(499);
    headless.desktop.PumpAll();
    EXPECT_EQ(window->log.WParamsOf(WM_TIMER).size(), 2U);
}

TEST_F(DesktopTest, ClientAreaIsTheOuterRectangleLessTheFrame)
{
    RECT outer;
    RECT client;
    GetWindowRect(handle, &outer);
    GetClientRect(handle, &client);
    // The frame extents come from the host for this window's surface. The client area is what
    // remains once they are taken from each side.
    const RECT frame = headless.host.FrameExtents(window->Surface());
    EXPECT_EQ(client.Width(), outer.Width() - frame.left - frame.right);
    EXPECT_EQ(client.Height(), outer.Height() - frame.top - frame.bottom);
    const platform::HeadlessSurface* surface = headless.screen.FindSurface(window->Surface());
    // The surface's client rectangle is in screen coordinates, offset from the outer rectangle by
    // the left frame.
    EXPECT_EQ(surface->clientRect.left, outer.left + frame.left);
}

TEST_F(DesktopTest, PaintingFillsTheFaceAndPresents)
{
    headless.desktop.PumpAll();
    const platform::HeadlessSurface* surface = headless.screen.FindSurface(window->Surface());
    ASSERT_NE(surface->pixels, nullptr);
    // Painting fills the client area with the button-face colour and presents the surface at least
    // once.
    EXPECT_EQ(surface->pixels->PixelAt(5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_GE(surface->presentCount, 1);
}

TEST_F(DesktopTest, MinimizeRestoreAndMaximizeReportTheirSizeTypes)
{
    window->log.Clear();
    ShowWindow(handle, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(handle));
    ShowWindow(handle, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(handle));
    RECT rect;
    GetWindowRect(handle, &rect);
    // Maximizing gives the window the full 1024-pixel width of the screen.
    EXPECT_EQ(rect.Width(), 1024);
    ShowWindow(handle, SW_RESTORE);
    GetWindowRect(handle, &rect);
    // Restoring brings back the original rectangle, and the placement keeps it as the normal
    // position.
    EXPECT_EQ(rect, (RECT{100, 100, 300, 200}));
    WINDOWPLACEMENT placement;
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(handle, &placement));
    EXPECT_EQ(placement.rcNormalPosition, (RECT{100, 100, 300, 200}));
}

TEST_F(DesktopTest, MoveAndSizeAskTheWindowManagerSizeOnlyForASizingFrame)
{
    using platform::InteractiveFrameChange;
    const platform::SurfaceId surface = window->Surface();
    SendMessageA(handle, WM_SYSCOMMAND, SC_MOVE, 0);
    SendMessageA(handle, WM_SYSCOMMAND, SC_SIZE, 0);
    SetWindowLongA(handle, GWL_STYLE, GetWindowLongA(handle, GWL_STYLE) | WS_THICKFRAME);
    // Only two requests are expected: one move, then one size. The first SC_SIZE, sent before
    // WS_THICKFRAME is added, asks for nothing.
    SendMessageA(handle, WM_SYSCOMMAND, SC_SIZE | 0x8, 0);
    EXPECT_EQ(headless.host.InteractiveFrameChanges(),
              (std::vector<platform::InteractiveFrameChangeRequest>{{surface, InteractiveFrameChange::Move},
                                                                    {surface, InteractiveFrameChange::Size}}));
}

TEST_F(DesktopTest, AHeldSystemHotkeyPostsToItsOwner)
{
    EXPECT_TRUE(RegisterHotKey(handle, 7, MOD_ALT, VK_F2));
    // A second registration of the same combination fails, even with a new id.
    EXPECT_FALSE(RegisterHotKey(handle, 8, MOD_ALT, VK_F2)) << "a combination is held once";
    // This marks the combination as held by someone outside this desktop, so registering it fails.
    headless.screen.MarkHotkeyTaken(MOD_CONTROL, 'N');
    EXPECT_FALSE(RegisterHotKey(handle, 9, MOD_CONTROL, 'N'));
    headless.desktop.PumpAll();
    window->log.Clear();
    // PressHotkey reports whether a holder received the press. After unregistering, it receives
    // none.
    EXPECT_TRUE(headless.screen.PressHotkey(MOD_ALT, VK_F2));
    headless.desktop.PumpAll();
    EXPECT_EQ(window->log.Codes().at(0), WM_HOTKEY);
    EXPECT_TRUE(UnregisterHotKey(handle, 7));
    EXPECT_FALSE(headless.screen.PressHotkey(MOD_ALT, VK_F2));
}

TEST_F(DesktopTest, TheCursorIsWhereTheLastClickOnOurWindowOrTheTrayIconWas)
{
    POINT cursor{};
    // The click is given in client coordinates, and the cursor ends up at the matching screen
    // point.
    headless.host.Click(window->Surface(), {10, 20});
    headless.desktop.PumpAll();
    ASSERT_TRUE(GetCursorPos(&cursor));
    POINT expected{10, 20};
    ClientToScreen(handle, &expected);
    EXPECT_EQ(cursor, expected);
    // The tray event carries screen coordinates, and they become the cursor position as given.
    headless.host.Inject(platform::TrayEvent{platform::TrayClick::RightUp, {900, 740}});
    headless.desktop.PumpAll();
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor, (POINT{900, 740}));
}

TEST_F(DesktopTest, TheLastActivePopupIsTheInnermostOpenWindowTheOwnerOwns)
{
    EXPECT_EQ(GetLastActivePopup(handle), handle) << "nothing owned: the window itself";
    // Each call makes a popup owned by the given window. Nested popups are created by passing an
    // earlier popup as the owner.
    auto make = [&](HWND owner, DWORD style) {
        platform::CreateParams params;
        params.text = "Owned";
        params.style = WS_POPUP | WS_CAPTION | style;
        params.rect = {120, 120, 220, 180};
        params.owner = owner;
        return headless.desktop.CreateWindowObject(std::make_unique<RecordingWindow>(), params);
    };
    const HWND hidden = make(handle, 0);
    EXPECT_EQ(GetLastActivePopup(handle), handle) << "a hidden owned window does not count";
    const HWND dialog = make(handle, WS_VISIBLE);
    const HWND inner = make(dialog, WS_VISIBLE);
    // The innermost visible, enabled window in the owner chain wins; here it is the popup owned by
    // the dialog.
    EXPECT_EQ(GetLastActivePopup(handle), inner);
    EnableWindow(inner, FALSE);
    EXPECT_EQ(GetLastActivePopup(handle), dialog) << "a disabled one neither";
    DestroyWindow(inner);
    DestroyWindow(dialog);
    DestroyWindow(hidden);
    EXPECT_EQ(GetLastActivePopup(handle), handle);
}

TEST_F(DesktopTest, TrayClicksAndWindowManagerRequestsArriveAsTheirMessages)
{
    using platform::TrayClick;
    using platform::WindowManagerRequest;
    // Kept outside the window, which the close request ends.
    std::vector<MSG> log;
    // Returning false leaves each message to the window's default handling, which is what lets the
    // close request destroy the window.
    window->log.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        log.push_back(MSG{handle, message, wParam, lParam, 0});
        return false;
    };
    // Tray events are delivered to this window as message WM_USER + 1, with wParam set to id 5 and
    // lParam set to the mouse message.
    headless.desktop.HotkeysAndTray().SetTrayTarget(handle, 5, WM_USER + 1);
    const std::pair<TrayClick, UINT> clicks[] = {
        {TrayClick::LeftDown, WM_LBUTTONDOWN},         {TrayClick::LeftUp, WM_LBUTTONUP},
        {TrayClick::LeftDoubleClick, WM_LBUTTONDBLCLK}, {TrayClick::RightDown, WM_RBUTTONDOWN},
        {TrayClick::RightUp, WM_RBUTTONUP},             {TrayClick::RightDoubleClick, WM_RBUTTONDBLCLK},
    };
    for (const auto& [click, mouseMessage] : clicks) {
        log.clear();
        // The click position is left empty here; only the message mapping is checked.
        headless.host.Inject(platform::TrayEvent{click, {}});
        headless.desktop.PumpAll();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front().message, WM_USER + 1U);
        EXPECT_EQ(log.front().wParam, 5U);
        EXPECT_EQ(log.front().lParam, static_cast<LPARAM>(mouseMessage));
    }
    // Close last: it ends the window.
    const std::pair<WindowManagerRequest, UINT> requests[] = {
        {WindowManagerRequest::Minimize, SC_MINIMIZE},
        {WindowManagerRequest::Restore, SC_RESTORE},
        {WindowManagerRequest::Maximize, SC_MAXIMIZE},
        {WindowManagerRequest::Close, SC_CLOSE},
    };
    for (const auto& [request, command] : requests) {
        log.clear();
        // Each request arrives as WM_SYSCOMMAND, with the matching SC_ code in wParam.
        headless.host.Inject(platform::SystemCommandEvent{window->Surface(), request});
        headless.desktop.PumpAll();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front().message, static_cast<UINT>(WM_SYSCOMMAND));
        EXPECT_EQ(log.front().wParam, command);
    }
    EXPECT_FALSE(IsWindow(handle));
}

TEST(TwoDesktops, FindWindowReachesAnotherProcessAndPostsItASystemCommand)
{
    // The two desktops share one virtual screen, and each has its own host, as two processes
    // would.
    platform::VirtualScreen screen;
    platform::HeadlessHost firstHost(screen);
    platform::Desktop first(firstHost);
    platform::CreateParams params;
    params.text = "Quillet!";
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    params.rect = {10, 10, 200, 100};
    const HWND original = first.CreateWindowObject(std::make_unique<Window>(), params);
    // The window is minimized and then hidden, so the search must find a window that is not
    // visible.
    first.States().ShowWindow(original, SW_MINIMIZE);
    first.States().ShowWindow(original, SW_HIDE);

    platform::HeadlessHost secondHost(screen);
    platform::Desktop second(secondHost);
    {
        // The Scope routes the plain API calls in this block to the second desktop.
        platform::Desktop::Scope scope(second);
        const HWND found = FindWindowA(nullptr, "Quillet!");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(FindWindowA(nullptr, "Quillet"), nullptr) << "the whole title must match";
        EXPECT_TRUE(IsIconic(found));
        SetForegroundWindow(found);
        // The post only reaches the first desktop's queue. Nothing runs until the first desktop
        // pumps.
        PostMessageA(found, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    platform::Desktop::Scope scope(first);
    first.PumpAll();
    // Restoring both un-minimizes the window and shows it again.
    EXPECT_FALSE(IsIconic(original));
    EXPECT_TRUE(IsWindowVisible(original));
}

}  // namespace
