/*
 * Drives a real dialog of buttons on a headless desktop with the mouse, the keyboard and messages.
 * It checks the recorded BN_CLICKED notifications, the check and pushed states, the dialog codes
 * and the drawn pixels. SetUp gives each test a fresh dialog, pumps it until idle and clears the
 * startup messages, so the log holds only what the test causes. Input sent through headless.host
 * takes effect only after desktop.PumpAll, while the effect of a SendMessageA call can be checked
 * at once. TakeCommands reads and clears the log, so each call sees only the commands since the
 * previous one.
 */
#include "button_test_support.h"

#include "platform/controls/button.h"
#include "platform/base/virtual_keys.h"
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

namespace {

using button_tests::RecordingHook;

constexpr int kEdit = 1001;
constexpr int kDisabled = 1002;
constexpr int kCheck = 1010;
constexpr int kThreeState = 1011;
constexpr int kPlainCheck = 1012;
constexpr int kGroup = 1019;
constexpr int kRadioOne = 1020;
constexpr int kRadioTwo = 1021;
// WS_GROUP on this radio button starts a new group, which separates it from radio buttons 1 and 2.
constexpr int kRadioOtherGroup = 1022;

// IDOK is the default push button, and the disabled button starts disabled. There are three check
// boxes of different kinds and a group box. Radio buttons 1 and 2 form one group, and radio button
// 3 starts a second one.
platform::DialogTemplate ButtonsDialog()
{
    return test_support::DialogOf(
        "Buttons", 200, 120,
        {
            test_support::Control("Button", "&Add", IDOK, 5, 5, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
            test_support::Control("Button", "&Edit", kEdit, 60, 5, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
            test_support::Control("Button", "&Disabled", kDisabled, 115, 5, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED),
            test_support::Control("Button", "&Check", kCheck, 5, 25, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
            test_support::Control("Button", "&Three", kThreeState, 5, 40, 80, 10, BS_AUTO3STATE | WS_TABSTOP),
            test_support::Control("Button", "&Plain", kPlainCheck, 5, 55, 80, 10, BS_CHECKBOX | WS_TABSTOP),
            test_support::Control("Button", "&Group", kGroup, 90, 20, 100, 60, BS_GROUPBOX),
            test_support::Control("Button", "Radio &1", kRadioOne, 95, 32, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
            test_support::Control("Button", "Radio &2", kRadioTwo, 95, 44, 80, 10, BS_AUTORADIOBUTTON),
            test_support::Control("Button", "Radio &3", kRadioOtherGroup, 95, 56, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP),
        },
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | WS_VISIBLE);
}

struct ButtonTest : ::testing::Test {
    RecordingHook hook;  // outlives the dialog, which the desktop destroys
    test_support::HeadlessDesktop headless;
    HWND dialog = nullptr;

    void SetUp() override
    {
        // The hook receives the dialog's messages, and every check below reads its log.
        dialog = platform::CreateDialogFromTemplate(headless.desktop, ButtonsDialog(), nullptr, &hook, 0);
        ASSERT_NE(dialog, nullptr);
        // Pumping delivers the messages from creation; clearing then starts each test with an
        // empty log.
        headless.desktop.PumpAll();
        hook.log.messages.clear();
    }

    [[nodiscard]] HWND Item(int id) const { return GetDlgItem(dialog, id); }
    [[nodiscard]] LRESULT Check(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0); }
    // BST_PUSHED is the pressed look, which is separate from the check state.
    [[nodiscard]] bool Pushed(int id) const { return (SendMessageA(Item(id), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

    void ClickAndPump(int id)
    {
        // Pumping after the click delivers the resulting notification before the caller reads the
        // log.
        headless.ClickControl(Item(id));
        headless.desktop.PumpAll();
    }

    [[nodiscard]] std::vector<std::pair<int, int>> TakeCommands()
    {
        auto commands = hook.log.Commands();
        hook.log.messages.clear();
        return commands;
    }

    // The colour of a pixel of a control, in the control's client coordinates.
    [[nodiscard]] COLORREF PixelOf(int id, POINT point) const
    {
        // Pixels are read from the dialog's surface, so the point in the control is first turned
        // into the dialog surface's coordinates.
        const POINT inTop = headless.PointIn(Item(id), point);
        const platform::HeadlessSurface* surface = headless.screen.FindSurface(headless.SurfaceOf(dialog));
        return surface->pixels->PixelAt(inTop.x, inTop.y);
    }
};

using Commands = std::vector<std::pair<int, int>>;

// Four routes each give exactly one BN_CLICKED: a click, Space, Alt with the mnemonic letter, and
// BM_CLICK. Space reaches the button only because the click gave it the focus.
TEST_F(ButtonTest, AClickSpaceOrMnemonicSendsOneClickedNotification)
{
    ClickAndPump(kEdit);
    ASSERT_EQ(hook.log.Of(WM_COMMAND).size(), 1U);
    EXPECT_EQ(hook.log.Of(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(Item(kEdit)));
    EXPECT_EQ(TakeCommands(), (Commands{{kEdit, BN_CLICKED}}));
    EXPECT_EQ(GetFocus(), Item(kEdit)) << "a click takes the focus";

    headless.host.PressKey(VK_SPACE);
    headless.desktop.PumpAll();
    EXPECT_EQ(TakeCommands(), (Commands{{kEdit, BN_CLICKED}}));

    headless.host.PressKey('E', {VK_MENU});
    headless.desktop.PumpAll();
    EXPECT_EQ(TakeCommands(), (Commands{{kEdit, BN_CLICKED}}));

    SendMessageA(Item(kEdit), BM_CLICK, 0, 0);
    EXPECT_EQ(TakeCommands(), (Commands{{kEdit, BN_CLICKED}}));
}

// The pressed look follows the pointer while the button is held. Releasing outside clicks nothing
// and frees the capture. Holding Space shows the button pressed, and the click comes only when the
// key is released.
TEST_F(ButtonTest, PressFeedbackFollowsTheMouseAndAReleaseOutsideClicksNothing)
{
    const POINT inside = headless.PointIn(Item(kEdit), {10, 10});
    const POINT outside = headless.PointIn(Item(kEdit), {-30, 10});
    const platform::SurfaceId surface = headless.SurfaceOf(dialog);
    headless.host.MouseDown(surface, inside);
    headless.desktop.PumpAll();
    EXPECT_TRUE(Pushed(kEdit));
    headless.host.MouseMove(surface, outside);
    headless.desktop.PumpAll();
    EXPECT_FALSE(Pushed(kEdit)) << "dragged off, the button springs back";
    headless.host.MouseMove(surface, inside);
    headless.desktop.PumpAll();
    EXPECT_TRUE(Pushed(kEdit));
    headless.host.MouseMove(surface, outside);
    headless.host.MouseUp(surface, outside);
    headless.desktop.PumpAll();
    EXPECT_FALSE(Pushed(kEdit));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(TakeCommands().empty());

    headless.host.KeyDown(VK_SPACE, " ");
    headless.desktop.PumpAll();
    EXPECT_TRUE(Pushed(kEdit)) << "Space held shows the button pressed";
    EXPECT_TRUE(TakeCommands().empty());
    headless.host.KeyUp(VK_SPACE);
    headless.desktop.PumpAll();
    EXPECT_FALSE(Pushed(kEdit));
    EXPECT_EQ(TakeCommands(), (Commands{{kEdit, BN_CLICKED}}));
}

// From unchecked, an auto three-state box goes checked, then indeterminate, then unchecked. A
// plain check box still notifies but keeps its state.
TEST_F(ButtonTest, AutomaticCheckBoxesCycleThroughTheirStates)
{
    ClickAndPump(kCheck);
    EXPECT_EQ(Check(kCheck), BST_CHECKED);
    ClickAndPump(kCheck);
    EXPECT_EQ(Check(kCheck), BST_UNCHECKED);
    headless.host.PressKey(VK_SPACE);
    headless.desktop.PumpAll();
    EXPECT_EQ(Check(kCheck), BST_CHECKED);
    EXPECT_EQ(TakeCommands(), (Commands{{kCheck, BN_CLICKED}, {kCheck, BN_CLICKED}, {kCheck, BN_CLICKED}}));

    std::vector<LRESULT> threeStates;
    for (int click = 0; click < 3; ++click) {
        ClickAndPump(kThreeState);
        threeStates.push_back(Check(kThreeState));
    }
    EXPECT_EQ(threeStates, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));

    // This drops the three-state clicks' commands, so the next TakeCommands sees only the plain
    // check box.
    hook.log.messages.clear();
    ClickAndPump(kPlainCheck);
    EXPECT_EQ(Check(kPlainCheck), BST_UNCHECKED) << "a plain check box leaves its state to the program";
    EXPECT_EQ(TakeCommands(), (Commands{{kPlainCheck, BN_CLICKED}}));
}

TEST_F(ButtonTest, SetCheckKeepsValuesWithinWhatTheKindCanShow)
{
    struct Case {
        int id;
        WPARAM value;
        LRESULT expected;
    };
    // A two-state check box or a radio button stores an indeterminate request or 99 as checked. A
    // three-state box stores 5 as indeterminate, and a push button stays unchecked.
    const Case cases[] = {
        {kCheck, BST_UNCHECKED, BST_UNCHECKED}, {kCheck, BST_CHECKED, BST_CHECKED},
        {kCheck, BST_INDETERMINATE, BST_CHECKED}, {kCheck, 99, BST_CHECKED},
        {kThreeState, BST_INDETERMINATE, BST_INDETERMINATE}, {kThreeState, 5, BST_INDETERMINATE},
        {kRadioOne, BST_INDETERMINATE, BST_CHECKED}, {IDOK, BST_CHECKED, BST_UNCHECKED},
    };
    for (const Case& test : cases) {
        // Each case first resets to unchecked, so it does not depend on the case before it.
        SendMessageA(Item(test.id), BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(Item(test.id), BM_SETCHECK, test.value, 0);
        EXPECT_EQ(Check(test.id), test.expected) << "control " << test.id << " set to " << test.value;
    }
    EXPECT_TRUE(TakeCommands().empty()) << "setting the state is not a click";
}

TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    // Radio button 3 is checked first. It must still be checked after radio buttons 1 and 2 are
    // clicked, because its own WS_GROUP ends their group.
    SendMessageA(Item(kRadioOtherGroup), BM_SETCHECK, BST_CHECKED, 0);
    ClickAndPump(kRadioOne);
    EXPECT_EQ(Check(kRadioOne), BST_CHECKED);
    ClickAndPump(kRadioTwo);
    EXPECT_EQ(Check(kRadioOne), BST_UNCHECKED);
    EXPECT_EQ(Check(kRadioTwo), BST_CHECKED);
    EXPECT_EQ(Check(kRadioOtherGroup), BST_CHECKED);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresClicksKeysAndBmClick)
{
    ClickAndPump(kDisabled);
    SendMessageA(Item(kDisabled), BM_CLICK, 0, 0);
    headless.host.PressKey('D', {VK_MENU});
    headless.desktop.PumpAll();
    EXPECT_TRUE(TakeCommands().empty());
    // A disabled button must not take the focus from a click or a mnemonic.
    EXPECT_NE(GetFocus(), Item(kDisabled));

    // Enabling the button and clicking again shows that the earlier silence came from the disabled
    // state.
    EnableWindow(Item(kDisabled), TRUE);
    ClickAndPump(kDisabled);
    EXPECT_EQ(TakeCommands(), (Commands{{kDisabled, BN_CLICKED}}));
}

TEST_F(ButtonTest, DialogCodesTellTheDialogManagerWhatEachButtonIs)
{
    // With the focus on a check box, no push button is focused, so IDOK keeps the default code.
    SetFocus(Item(kCheck));
    const std::pair<int, LRESULT> cases[] = {
        {IDOK, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},  {kEdit, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {kCheck, DLGC_BUTTON},                     {kRadioOne, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {kGroup, DLGC_STATIC},
    };
    for (const auto& [id, code] : cases) {
        EXPECT_EQ(SendMessageA(Item(id), WM_GETDLGCODE, 0, 0), code) << "control " << id;
    }
}

// The default frame is checked as the COLOR_WINDOWFRAME colour at pixel (0, 0) of a push button.
// Moving the focus to another push button moves the frame to it and makes IDOK report itself as
// not the default.
TEST_F(ButtonTest, TheDefaultFrameFollowsTheFocusedPushButton)
{
    const COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    SetFocus(Item(kCheck));
    headless.desktop.PumpAll();
    EXPECT_EQ(PixelOf(IDOK, {0, 0}), black) << "with the focus elsewhere the default button keeps the frame";
    EXPECT_NE(PixelOf(kEdit, {0, 0}), black);

    SetFocus(Item(kEdit));
    headless.desktop.PumpAll();
    EXPECT_EQ(PixelOf(kEdit, {0, 0}), black);
    EXPECT_NE(PixelOf(IDOK, {0, 0}), black);
    EXPECT_EQ(SendMessageA(Item(IDOK), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    headless.host.PressKey(VK_RETURN);
    headless.desktop.PumpAll();
    EXPECT_EQ(TakeCommands(), (Commands{{kEdit, BN_CLICKED}})) << "Enter presses the focused push button";
}

TEST_F(ButtonTest, TheFocusRectangleIsDrawnInsideTheFocusedButtonOnly)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Counts pixels that differ from the button face down column 4, inside a 4-pixel margin. More
    // than four such pixels mark a drawn focus line.
    auto dottedPixels = [&](int id) {
        RECT client;
        GetClientRect(Item(id), &client);
        int count = 0;
        for (LONG y = 4; y < client.bottom - 4; ++y) {
            count += PixelOf(id, {4, y}) != face ? 1 : 0;
        }
        return count;
    };
    SetFocus(Item(kEdit));
    headless.desktop.PumpAll();
    EXPECT_GT(dottedPixels(kEdit), 4);
    EXPECT_EQ(dottedPixels(IDOK), 0);
}

TEST_F(ButtonTest, DisabledTextIsEtchedGrey)
{
    RECT client;
    GetClientRect(Item(kDisabled), &client);
    int white = 0;
    int black = 0;
    // Inside a 3-pixel margin, etched text shows as some white pixels and no black ones.
    for (LONG y = 3; y < client.bottom - 3; ++y) {
        for (LONG x = 3; x < client.right - 3; ++x) {
            const COLORREF pixel = PixelOf(kDisabled, {x, y});
            white += pixel == RGB(255, 255, 255) ? 1 : 0;
            black += pixel == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_EQ(black, 0);
}

TEST_F(ButtonTest, AParentMayDestroyTheDialogFromTheClickNotification)
{
    // The hook destroys the dialog while it handles the WM_COMMAND that the click sends. The click
    // handling must get through that, and the dialog must then be gone.
    hook.log.onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_COMMAND) {
            DestroyWindow(dialog);
            return true;
        }
        return false;
    };
    ClickAndPump(kEdit);
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
