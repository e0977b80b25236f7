// The main window as a resizable window: the layout of the list and the buttons, the
// smallest size, the system menu's states, and hiding itself when minimized.
#include "app_fixture.h"

#include "platform/protocol/menu_protocol.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace behaviour {
namespace {

using WindowLayout = AppTest;

// In the same left-to-right order as designedButtons below.
constexpr std::array<int, 5> kButtons = {IDOK, IDC_EDIT, IDC_DELETE, IDC_UP, IDC_DOWN};

// A control's rectangle in the main window's client coordinates.
RECT RectInMain(HWND main, HWND control)
{
    RECT rect;
    ::GetWindowRect(control, &rect);
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ::ScreenToClient(main, &topLeft);
    ::ScreenToClient(main, &bottomRight);
    // Both corners are converted separately, so the rectangle keeps its size in client
    // coordinates.
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

TEST_F(WindowLayout, EnlargingGrowsTheListAndMovesTheButtonsDownAndDraggingInStopsAtTheDesignedSize)
{
    // The template's rectangles at 6 x 13 pixels per 4 x 8 dialog units, rounded.
    const RECT designedList{2, 2, 376, 184};
    // Five 75-pixel buttons side by side on one row from 187 to 210.
    const std::array<RECT, 5> designedButtons = {RECT{0, 187, 75, 210}, RECT{75, 187, 150, 210}, RECT{150, 187, 225, 210},
                                                 RECT{225, 187, 300, 210}, RECT{300, 187, 375, 210}};
    RECT designedOuter{};
    // grow pixels are added in both directions. The list grows right and down, while the buttons
    // only move down and keep their x.
    auto expectLayout = [&](int grow) {
        RECT expectedList = designedList;
        expectedList.right += grow;
        expectedList.bottom += grow;
        EXPECT_EQ(RectInMain(MainHandle(), Main().m_list.m_hWnd), expectedList);
        for (std::size_t index = 0; index < kButtons.size(); ++index) {
            SCOPED_TRACE(kButtons[index]);
            RECT expected = designedButtons[index];
            expected.top += grow;
            expected.bottom += grow;
            EXPECT_EQ(RectInMain(MainHandle(), Item(kButtons[index])), expected);
        }
    };
    Step([&] {
        expectLayout(0);
        ::GetWindowRect(MainHandle(), &designedOuter);
        RECT client;
        ::GetClientRect(MainHandle(), &client);
        // Asks for a client 100 pixels wider and taller, which matches expectLayout(100) next.
        host.DragFrameTo(MainSurface(), {client.Width() + 100, client.Height() + 100});
    });
    Step([&] {
        expectLayout(100);
        // Inward, far past the designed size: the window manager stops at the minimum.
        host.DragFrameTo(MainSurface(), {50, 40});
    });
    Step([&] {
        RECT outer;
        ::GetWindowRect(MainHandle(), &outer);
        // The frame stops at its opening outer size, the minimum track size set at start.
        EXPECT_EQ(outer.Width(), designedOuter.Width());
        EXPECT_EQ(outer.Height(), designedOuter.Height());
        expectLayout(0);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(WindowLayout, ClosedWhileMaximizedItOpensNextInItsNormalRectangleLaidOutForIt)
{
    RECT normal{};
    RECT listBefore{};
    RECT buttonBefore{};
    Step([&] {
        listBefore = RectInMain(MainHandle(), Main().m_list.m_hWnd);
        buttonBefore = RectInMain(MainHandle(), Item(IDC_DOWN));
        RECT client;
        ::GetClientRect(MainHandle(), &client);
        // Grows the client 60 wide and 40 tall, the offsets checked after the restart.
        host.DragFrameTo(MainSurface(), {client.Width() + 60, client.Height() + 40});
    });
    Step([&] {
        ::GetWindowRect(MainHandle(), &normal);
        host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Maximize});
    });
    Step([&] {
        ASSERT_TRUE(::IsZoomed(MainHandle()));
        ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
    });
    // The first run ends here. The step below runs in a second program that reads the settings the
    // first one saved.
    RunApp();

    Step([&] {
        RECT outer;
        ::GetWindowRect(MainHandle(), &outer);
        EXPECT_FALSE(::IsZoomed(MainHandle()));
        EXPECT_EQ(outer, normal);
        RECT list = listBefore;
        list.right += 60;
        list.bottom += 40;
        EXPECT_EQ(RectInMain(MainHandle(), Main().m_list.m_hWnd), list);
        RECT button = buttonBefore;
        // The buttons only move down, by the 40-pixel growth in height. Their x stays put.
        button.top += 40;
        button.bottom += 40;
        EXPECT_EQ(RectInMain(MainHandle(), Item(IDC_DOWN)), button);
        ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
    });
    RunApp();
}

TEST_F(WindowLayout, TheSystemMenuOffersWhatTheWindowsStateAllows)
{
    struct Case {
        const char* state;
        int showCommand;
        // Seven commands, each paired with whether it must be grayed in that state.
        std::array<std::pair<UINT, bool>, 7> grayed;
    };
    const std::array<Case, 3> cases = {{
        {"normal", SW_SHOWNORMAL,
         {{{SC_SIZE, false}, {SC_MOVE, false}, {SC_RESTORE, true}, {SC_MAXIMIZE, false}, {SC_MINIMIZE, false},
           {SC_CLOSE, false}, {IDM_ABOUT, false}}}},
        {"minimized", SW_MINIMIZE,
         {{{SC_SIZE, true}, {SC_MOVE, true}, {SC_RESTORE, false}, {SC_MAXIMIZE, false}, {SC_MINIMIZE, true},
           {SC_CLOSE, false}, {IDM_ABOUT, false}}}},
        {"maximized", SW_SHOWMAXIMIZED,
         {{{SC_SIZE, true}, {SC_MOVE, true}, {SC_RESTORE, false}, {SC_MAXIMIZE, true}, {SC_MINIMIZE, false},
           {SC_CLOSE, false}, {IDM_ABOUT, false}}}},
    }};
    // All three states run in one program, each step switching from the state the step before
    // left.
    for (const Case& each : cases) {
        Step([&] {
            SCOPED_TRACE(each.state);
            ::ShowWindow(MainHandle(), each.showCommand);
            const HMENU menu = ::GetSystemMenu(MainHandle(), FALSE);
            for (const auto& [command, grayed] : each.grayed) {
                SCOPED_TRACE(command);
                // Only the MF_GRAYED bit is tested, whatever other state bits are set.
                EXPECT_EQ((::GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0, grayed);
            }
        });
    }
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
}

TEST_F(WindowLayout, AMinimizedWindowHidesHalfASecondLaterUnlessRestoredMeanwhile)
{
    Step([&] { host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Minimize}); });
    Step([&] {
        ASSERT_TRUE(::IsIconic(MainHandle()));
        screen.AdvanceClock(499);
    });
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle()));
        // Restored at 499 ms, one ms before the hide would happen.
        host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Restore});
    });
    Step([&] {
        EXPECT_FALSE(::IsIconic(MainHandle()));
        // Well past the half second: the restore cancelled the pending hide.
        screen.AdvanceClock(1000);
    });
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle())) << "restored in time, the window stays";
        // Minimized again and left alone, it hides.
        host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Minimize});
    });
    // Left alone for 500 ms this time, it hides.
    Step([&] { screen.AdvanceClock(500); });
    Step([&] {
        EXPECT_FALSE(::IsWindowVisible(MainHandle()));
        EXPECT_TRUE(host.HasTrayIcon()) << "the icon is the way back";
        ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
    });
    RunApp();
}

TEST_F(WindowLayout, OnlyTheExactMinimizeCommandStartsTheHideTimerAndTheAboutIdMayCarryLowBits)
{
    bool aboutOpened = false;
    // The start-up's hide timer has run out first.
    Step([&] { screen.AdvanceClock(100); });
    // SC_MINIMIZE with low bits set. The window minimizes, but per the test's name only the exact
    // value starts the hide timer.
    Step([&] { ::PostMessageA(MainHandle(), WM_SYSCOMMAND, SC_MINIMIZE | 0x2, 0); });
    Step([&] {
        EXPECT_TRUE(::IsIconic(MainHandle())) << "the platform minimizes on any low bits";
        // 1000 ms later the window is still shown, so no hide timer ran.
        screen.AdvanceClock(1000);
    });
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle()));
        ::PostMessageA(MainHandle(), WM_SYSCOMMAND, IDM_ABOUT | 0x7, 0);
    });
    Step([&] {
        aboutOpened = OpenWindow("About Quillet!") != nullptr;
        // Return closes About, and the Escape after it ends the program.
        host.PressKey(VK_RETURN);
    });
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
    EXPECT_TRUE(aboutOpened);
}

TEST_F(WindowLayout, AMinimizedStartHidesAfterATenthOfASecond)
{
    Step([&] {
        EXPECT_TRUE(::IsIconic(MainHandle()));
        EXPECT_TRUE(::IsWindowVisible(MainHandle()));
        // 99 ms after a minimized start the window is still on the taskbar, and the one more ms
        // reaches 100 and hides it.
        screen.AdvanceClock(99);
    });
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle()));
        screen.AdvanceClock(1);
    });
    Step([&] {
        EXPECT_FALSE(::IsWindowVisible(MainHandle()));
        ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
    });
    // Starts the program minimized, as a show command would when it is launched.
    RunApp(SW_SHOWMINIMIZED);
}

TEST_F(WindowLayout, WithNoTrayAMinimizedWindowStaysOnTheTaskbar)
{
    // Set before the program starts, so the window opens with no notification area.
    host.SetTrayPresent(false);
    Step([&] {
        ASSERT_TRUE(::IsIconic(MainHandle()));
        // 200 ms is past the 100 ms start-up hide, but with no tray the window stays.
        screen.AdvanceClock(200);
    });
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle())) << "a minimized start stays reachable";
        host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Restore});
    });
    Step([&] { host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Minimize}); });
    // 1000 ms is past the half-second hide, which likewise does not happen without a tray.
    Step([&] { screen.AdvanceClock(1000); });
    Step([&] {
        EXPECT_TRUE(::IsIconic(MainHandle()));
        EXPECT_TRUE(::IsWindowVisible(MainHandle())) << "and so does one minimized later";
        ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
    });
    RunApp(SW_SHOWMINIMIZED);
}

TEST_F(WindowLayout, WhenTheTrayGoesAwayAWindowHiddenInItComesBackMinimized)
{
    Step([&] { host.Inject(platform::SystemCommandEvent{MainSurface(), platform::WindowManagerRequest::Minimize}); });
    Step([&] { screen.AdvanceClock(500); });
    Step([&] {
        ASSERT_FALSE(::IsWindowVisible(MainHandle()));
        // The tray vanishes while the window is hidden in it.
        host.SetTrayPresent(false);
    });
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle())) << "back on the taskbar";
        EXPECT_TRUE(::IsIconic(MainHandle()));
        // The window comes back without taking the focus away.
        EXPECT_NE(::GetForegroundWindow(), MainHandle()) << "without taking the focus";
        // A tray that comes back leaves the window where it is.
        host.SetTrayPresent(true);
    });
    Step([&] {
        EXPECT_TRUE(::IsWindowVisible(MainHandle()));
        ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
    });
    RunApp();
}

TEST_F(WindowLayout, MoveAndSizeFromTheSystemMenuAskTheWindowManagerForAKeyboardMoveOrSize)
{
    using platform::InteractiveFrameChange;
    // Two ways of opening the system menu: right-clicking the tray icon, and Alt+Space on the
    // focused window.
    const auto openFromTray = [&] { host.ClickTrayIcon(platform::MouseButton::Right, {700, 600}); };
    const auto openWithAltSpace = [&] { Press(VK_SPACE, {VK_MENU}); };
    struct Case {
        const char* how;
        std::function<void()> act;
        UINT menuKey;  // 0: no menu
        std::vector<InteractiveFrameChange> asked;
    };
    const Case cases[] = {
        {"Move from the tray's menu", openFromTray, 'M', {InteractiveFrameChange::Move}},
        {"Size from the tray's menu", openFromTray, 'S', {InteractiveFrameChange::Size}},
        {"Move from the keyboard's menu", openWithAltSpace, 'M', {InteractiveFrameChange::Move}},
        {"the commands with low bits set",
         [&] {
             ::PostMessageA(MainHandle(), WM_SYSCOMMAND, SC_SIZE | 0x2, 0);
             ::PostMessageA(MainHandle(), WM_SYSCOMMAND, SC_MOVE | 0x2, 0);
         },
         0, {InteractiveFrameChange::Size, InteractiveFrameChange::Move}},
        {"Move sent to a child window",
         [&] { ::SendMessageA(Main().m_list.m_hWnd, WM_SYSCOMMAND, SC_MOVE, 0); }, 0, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.how);
        std::vector<platform::InteractiveFrameChangeRequest> expected;
        const std::size_t earlier = host.InteractiveFrameChanges().size();  // by the windows of earlier cases
        Step([&] {
            for (const InteractiveFrameChange change : each.asked) {
                expected.push_back({MainSurface(), change});
            }
            each.act();
        });
        // Only cases that open a menu pick an item by its mnemonic in a following step.
        if (each.menuKey != 0) {
            Step([&] { Press(each.menuKey); });
        }
        Step([&] {
            const auto& asked = host.InteractiveFrameChanges();
            // Compares only the requests made after this case began, since the host keeps those of
            // earlier rounds.
            EXPECT_EQ(std::vector(asked.begin() + static_cast<std::ptrdiff_t>(earlier), asked.end()), expected);
            ::PostMessageA(MainHandle(), WM_CLOSE, 0, 0);
        });
        RunApp();
    }
}

}  // namespace
}  // namespace behaviour
