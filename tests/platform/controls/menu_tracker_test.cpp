/*
 * Tests TrackPopupMenu through scripted input. Each test queues steps with host.Script or
 * ScriptKey before tracking, and these steps run while the menu is open, so they can click, hover,
 * press keys and record what is open at that moment. The fixture gives every test a recording
 * owner window and a five-row popup menu, which TearDown destroys. The tests check what tracking
 * returns and which messages reach the owner. They also check how rows, separators, grayed items
 * and submenus respond, where the menu is placed, how Alt+Space opens the system menu, and how
 * painting marks the highlighted and checked rows.
 */
#include "button_test_support.h"
#include "support/command_hook.h"

#include "platform/controls/menu.h"
#include "platform/controls/menu_tracker.h"
#include "platform/protocol/button_protocol.h"
#include "platform/base/virtual_keys.h"
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

namespace {

using button_tests::ClickMenuRow;
using button_tests::HoverMenuRow;
using button_tests::OpenMenus;

// These are the ids of the fixture's rows. kExit is 12 even though it sits below kChecked, at row
// 4.
constexpr UINT kOpen = 10;
constexpr UINT kPrint = 11;
constexpr UINT kChecked = 13;
constexpr UINT kExit = 12;
constexpr UINT kInner = 30;
constexpr UINT kSecond = 31;

// Holds the state each tracker test shares: the headless desktop, the owner window with its
// message log, and the menu under test.
struct MenuTrackerTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    HWND owner = nullptr;
    button_tests::RecordingWindow* ownerWindow = nullptr;
    HMENU menu = nullptr;

    void SetUp() override
    {
        ownerWindow = button_tests::CreateOwner(headless, &owner);
        // By position the rows are: 0 Open, 1 Print (grayed), 2 separator, 3 Checked (checked), 4
        // Exit.
        menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, kOpen, "&Open");
        AppendMenuA(menu, MF_STRING | MF_GRAYED, kPrint, "&Print");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING | MF_CHECKED, kChecked, "&Checked");
        AppendMenuA(menu, MF_STRING, kExit, "E&xit\tAlt+F4");
    }

    void TearDown() override { DestroyMenu(menu); }

    // Tracks the fixture's menu for the owner. With TPM_RETURNCMD the result is the chosen id, or
    // 0 when nothing is chosen.
    int Track(UINT flags = TPM_RETURNCMD, POINT at = {150, 150})
    {
        return TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr);
    }

    void ScriptKey(UINT key, std::initializer_list<UINT> modifiers = {})
    {
        // Queues the key press to run during the next tracking rather than now. The lambda copies
        // key and modifiers because it runs after this call returns.
        headless.host.Script([this, key, modifiers] { headless.host.PressKey(key, modifiers); });
    }
};

TEST_F(MenuTrackerTest, AClickChoosesWithReturnCommandOrPostsWmCommandWithout)
{
    // With TPM_RETURNCMD the clicked id is returned and no WM_COMMAND follows, even after pumping.
    // The menu is already closed when Track returns.
    headless.host.Script([&] { ClickMenuRow(headless, 0); });
    EXPECT_EQ(Track(), static_cast<int>(kOpen));
    ASSERT_EQ(ownerWindow->log.Of(WM_INITMENUPOPUP).size(), 1U);
    EXPECT_EQ(ownerWindow->log.Of(WM_INITMENUPOPUP)[0].wParam, reinterpret_cast<WPARAM>(menu));
    EXPECT_TRUE(OpenMenus(headless.desktop).empty());
    headless.desktop.PumpAll();
    EXPECT_TRUE(ownerWindow->log.Commands().empty());

    headless.host.Script([&] { ClickMenuRow(headless, 4); });
    // Without TPM_RETURNCMD, tracking returns TRUE and the choice arrives later as WM_COMMAND with
    // id 12 and a zero second value, once the queue is pumped.
    EXPECT_EQ(Track(TPM_LEFTALIGN | TPM_RIGHTBUTTON), TRUE);
    headless.desktop.PumpAll();
    EXPECT_EQ(ownerWindow->log.Commands(), (std::vector<std::pair<int, int>>{{kExit, 0}}));
}

TEST_F(MenuTrackerTest, TheKeyboardMovesChoosesAndCloses)
{
    struct Case {
        std::vector<UINT> keys;
        int expected;
    };
    // With no row highlighted, Down starts at the first row and Up at the last. Return on a grayed
    // row chooses nothing, so Escape is needed to end. A letter picks the row whose mnemonic
    // matches it. Escape, Alt and F10 close the menu, and Return with nothing highlighted closes
    // it with 0.
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, kOpen},
        {{VK_UP, VK_RETURN}, kExit},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kChecked},  // the grayed row is passed, the separator skipped
        {{VK_END, VK_DOWN, VK_RETURN}, kOpen},                // wraps around
        {{VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},        // a grayed row cannot be chosen
        {{'X'}, kExit},
        {{'P', VK_ESCAPE}, 0},
        {{VK_ESCAPE}, 0},
        {{VK_MENU}, 0},
        {{VK_F10}, 0},
        {{VK_RETURN}, 0},
    };
    for (const Case& test : cases) {
        for (const UINT key : test.keys) {
            ScriptKey(key);
        }
        EXPECT_EQ(Track(), test.expected) << "after " << test.keys.size() << " keys ending in " << test.keys.back();
        // Each case uses up every scripted key, so none are left for the next case.
        EXPECT_EQ(headless.host.PendingSteps(), 0U);
    }
    headless.desktop.PumpAll();
    EXPECT_TRUE(ownerWindow->log.Of(WM_KEYDOWN).empty()) << "an open menu takes every key";
    EXPECT_TRUE(ownerWindow->log.Of(WM_CHAR).empty());
}

TEST_F(MenuTrackerTest, AGrayedRowOrASeparatorKeepsTheMenuOpenAndAClickOutsideClosesIt)
{
    bool stillOpen = false;
    // Clicks on the grayed row and on the separator do nothing. The third step records that the
    // menu is still open, then clicks the owner at (5, 5), outside the menu.
    headless.host.Script([&] { ClickMenuRow(headless, 1); });
    headless.host.Script([&] { ClickMenuRow(headless, 2); });
    headless.host.Script([&] {
        stillOpen = OpenMenus(headless.desktop).size() == 1;
        headless.host.Click(headless.SurfaceOf(owner), {5, 5});
    });
    EXPECT_EQ(Track(), 0);
    EXPECT_TRUE(stillOpen);
    // Closing the menu releases the mouse capture.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MenuTrackerTest, TheRightButtonChoosesOnlyWhenAskedTo)
{
    // Without TPM_RIGHTBUTTON a right click does not choose, so Escape has to end the tracking.
    // With the flag set, the same click chooses Open.
    headless.host.Script([&] { ClickMenuRow(headless, 0, 0, platform::MouseButton::Right); });
    ScriptKey(VK_ESCAPE);
    EXPECT_EQ(Track(TPM_RETURNCMD), 0);

    headless.host.Script([&] { ClickMenuRow(headless, 0, 0, platform::MouseButton::Right); });
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_RIGHTBUTTON), static_cast<int>(kOpen));
}

TEST_F(MenuTrackerTest, HotkeysReachTheOwnerWhileTheMenuIsOpen)
{
    // A hotkey registered by the owner is delivered while the menu is open. The count is taken
    // inside the loop, before Escape.
    ASSERT_TRUE(RegisterHotKey(owner, 5, MOD_CONTROL, 'Q'));
    std::size_t hotkeysSeen = 0;
    headless.host.Script([&] { headless.screen.PressHotkey(MOD_CONTROL, 'Q'); });
    headless.host.Script([&] {
        hotkeysSeen = ownerWindow->log.Of(WM_HOTKEY).size();
        headless.host.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Track(), 0);
    EXPECT_EQ(hotkeysSeen, 1U);
}

TEST_F(MenuTrackerTest, AQuitClosesAMenuOpenInsideADialogAndEndsTheDialogToo)
{
    constexpr int kMenuButton = 40;
    const platform::DialogTemplate dialog = test_support::DialogOf(
        "With menu", 200, 100, {test_support::Control("Button", "&Menu", kMenuButton, 7, 7, 50, 14, WS_TABSTOP | BS_PUSHBUTTON)});
    int tracked = -1;
    // The button's command tracks the menu from inside the dialog, with the dialog as owner.
    test_support::CommandHook hook(kMenuButton, [&](HWND dialogHandle) {
        tracked = TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, dialogHandle, nullptr);
    });
    std::size_t menusOpen = 0;
    headless.host.Script([&] { headless.ClickControl(GetDlgItem(FindWindowA(nullptr, "With menu"), kMenuButton)); });
    // The quit is posted while the menu is open. Tracking returns 0, the dialog ends with IDCANCEL
    // and its window is gone, and the queue still reports quit code 4.
    headless.host.Script([&] {
        menusOpen = OpenMenus(headless.desktop).size();
        PostQuitMessage(4);
    });
    EXPECT_EQ(platform::RunModalDialog(headless.desktop, dialog, owner, &hook, 0), IDCANCEL);
    EXPECT_EQ(menusOpen, 1U);
    EXPECT_EQ(tracked, 0);
    EXPECT_TRUE(OpenMenus(headless.desktop).empty());
    EXPECT_EQ(headless.screen.FindSurfaceByTitle("With menu"), nullptr);
    EXPECT_EQ(headless.desktop.Queue().QuitCode(), 4);
}

TEST_F(MenuTrackerTest, TheMenuIsAlignedToThePointAndKeptOnTheScreen)
{
    struct Case {
        UINT flags;
        POINT point;
    };
    // The first two cases place the named corner at the point. The last two would run off the 1024
    // by 768 screen, at the bottom right and past the left and top edges, and must be moved back
    // inside.
    const Case cases[] = {
        {TPM_LEFTALIGN, {150, 150}},
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {300, 300}},
        {TPM_LEFTALIGN, {1020, 760}},
        {TPM_RIGHTALIGN, {5, 5}},
    };
    std::vector<RECT> rects;
    for (const Case& test : cases) {
        // Each step records the open menu's rectangle and then closes it, so every Track returns.
        headless.host.Script([&] {
            rects.push_back(OpenMenus(headless.desktop).at(0)->WindowRect());
            headless.host.PressKey(VK_ESCAPE);
        });
        Track(test.flags | TPM_RETURNCMD, test.point);
    }
    ASSERT_EQ(rects.size(), 4U);
    EXPECT_EQ((POINT{rects[0].left, rects[0].top}), (POINT{150, 150}));
    EXPECT_EQ((POINT{rects[1].right, rects[1].bottom}), (POINT{300, 300}));
    for (const RECT& rect : rects) {
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_LE(rect.right, 1024);
        EXPECT_LE(rect.bottom, 768);
    }
}

TEST_F(MenuTrackerTest, SubmenusOpenByKeyboardAndByHover)
{
    // Appends a More entry holding two rows, which becomes position 5 of the menu.
    const HMENU submenu = CreatePopupMenu();
    AppendMenuA(submenu, MF_STRING, kInner, "&Inner");
    AppendMenuA(submenu, MF_STRING, kSecond, "&Second");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<std::uintptr_t>(submenu), "&More");
    const int moreRow = GetMenuItemCount(menu) - 1;

    // 'M' opens More with its first row highlighted, Down moves to Second, and Return chooses it.
    ScriptKey('M');
    ScriptKey(VK_DOWN);
    ScriptKey(VK_RETURN);
    EXPECT_EQ(Track(), static_cast<int>(kSecond));
    const auto opened = ownerWindow->log.Of(WM_INITMENUPOPUP);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[1].wParam, reinterpret_cast<WPARAM>(submenu));
    // The second WM_INITMENUPOPUP names the submenu and, in its low word, the submenu's position
    // in the parent.
    EXPECT_EQ(LOWORD(opened[1].lParam), moreRow);

    std::size_t openAfterLeft = 0;
    // Up wraps to More, Right opens the submenu and Left closes it again, leaving only the top
    // menu open.
    ScriptKey(VK_UP);
    ScriptKey(VK_RIGHT);
    ScriptKey(VK_LEFT);
    headless.host.Script([&] {
        openAfterLeft = OpenMenus(headless.desktop).size();
        headless.host.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Track(), 0);
    EXPECT_EQ(openAfterLeft, 1U);

    // Hovering over More opens the submenu, so its first row can be clicked to choose Inner.
    headless.host.Script([&] { HoverMenuRow(headless, moreRow); });
    headless.host.Script([&] { ClickMenuRow(headless, 0, 1); });
    EXPECT_EQ(Track(), static_cast<int>(kInner));
}

TEST_F(MenuTrackerTest, TheHighlightedRowIsFilledAndACheckedRowShowsItsMark)
{
    COLORREF highlighted = 0;
    long checkInk = 0;
    long uncheckedInk = 0;
    // Hovering highlights row 0, and the next step samples the pixels while the menu is still
    // open.
    headless.host.Script([&] { HoverMenuRow(headless, 0); });
    headless.host.Script([&] {
        platform::MenuPopupWindow* popup = OpenMenus(headless.desktop).at(0);
        const platform::Bitmap& pixels = *headless.screen.FindSurface(popup->Surface())->pixels;
        // Subtracting the client origin turns screen coordinates into surface coordinates. The
        // sample is taken 2 pixels inside the row's corner.
        const POINT origin = popup->ClientOriginOnScreen();
        const RECT open = popup->ItemRectOnScreen(0);
        highlighted = pixels.PixelAt(open.left - origin.x + 2, open.top - origin.y + 2);
        // The check column is the first 18 pixels of a row.
        auto inkInCheckColumn = [&](int row) {
            const RECT rect = popup->ItemRectOnScreen(row);
            long count = 0;
            for (LONG y = rect.top; y < rect.bottom; ++y) {
                for (LONG x = rect.left; x < rect.left + 18; ++x) {
                    count += pixels.PixelAt(x - origin.x, y - origin.y) == GetSysColor(COLOR_MENUTEXT) ? 1 : 0;
                }
            }
            return count;
        };
        // Row 3 is checked and row 4 is not. The check mark must leave at least 15 pixels of menu
        // text colour in the check column, and the unchecked row none.
        checkInk = inkInCheckColumn(3);
        uncheckedInk = inkInCheckColumn(4);
        headless.host.PressKey(VK_ESCAPE);
    });
    Track();
    EXPECT_EQ(highlighted, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GE(checkInk, 15);
    EXPECT_EQ(uncheckedInk, 0);
}

TEST_F(MenuTrackerTest, TheMenuClosesWhenItsOwnerGoesAway)
{
    // Destroying the owner while tracking closes the menu and returns 0. Afterwards the destroyed
    // handle cannot own a menu.
    headless.host.Script([&] { DestroyWindow(owner); });
    EXPECT_EQ(Track(), 0);
    EXPECT_TRUE(OpenMenus(headless.desktop).empty());
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << "no owner, no menu";
}

TEST_F(MenuTrackerTest, AltSpaceOpensTheWindowMenuAndPostsTheChoiceAsASystemCommand)
{
    bool systemMenuShown = false;
    headless.host.Script([&] {
        const auto menus = OpenMenus(headless.desktop);
        systemMenuShown = menus.size() == 1 && &menus[0]->GetMenu() == GetSystemMenu(owner, FALSE);
        headless.host.PressKey('N');
    });
    // Alt+Space goes through the host like any key press. The scripted step runs once the menu is
    // open, confirms that it is the owner's system menu, and presses 'N', the mnemonic of
    // Minimize.
    headless.host.PressKey(VK_SPACE, {VK_MENU});
    headless.desktop.PumpAll();
    EXPECT_TRUE(systemMenuShown);
    const auto initialised = ownerWindow->log.Of(WM_INITMENUPOPUP);
    ASSERT_EQ(initialised.size(), 1U);
    EXPECT_EQ(HIWORD(initialised[0].lParam), 1) << "the owner is told it is the system menu";
    const auto commands = ownerWindow->log.Of(WM_SYSCOMMAND);
    ASSERT_FALSE(commands.empty());
    // The choice is posted as WM_SYSCOMMAND, not WM_COMMAND, and it minimizes the owner.
    EXPECT_EQ(commands.back().wParam, SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(owner));
}

TEST_F(MenuTrackerTest, TheLayerKeepsSystemMenuStatesExceptThoseTheProgramSet)
{
    const HMENU system = GetSystemMenu(owner, FALSE);
    // The program enables Move itself before the window is maximized.
    EnableMenuItem(system, SC_MOVE, MF_BYCOMMAND | MF_ENABLED);
    ShowWindow(owner, SW_MAXIMIZE);
    headless.desktop.PumpAll();
    std::vector<bool> grayed;
    headless.host.Script([&] {
        for (const UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE}) {
            grayed.push_back((GetMenuState(system, command, MF_BYCOMMAND) & MF_GRAYED) != 0);
        }
        headless.host.PressKey(VK_ESCAPE);
    });
    headless.host.PressKey(VK_SPACE, {VK_MENU});
    headless.desktop.PumpAll();
    // The order is Restore, Move, Size, Maximize, Minimize. When the menu opens for the maximized
    // window, Size and Maximize are grayed and Restore and Minimize are enabled, while Move stays
    // as the program set it.
    EXPECT_EQ(grayed, (std::vector<bool>{false, false, true, true, false}));
    // Escape leaves the window maximized.
    EXPECT_TRUE(IsZoomed(owner));
}

}  // namespace
