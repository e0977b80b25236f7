/*
 * Tests dialogs built from templates: the conversion from dialog units, centring, modal loops that
 * end on Escape, the close box or a quit, Alt access keys on labels, and the stall guard. Each
 * test has its own headless desktop. RunModalDialog blocks, and scripted host steps supply all
 * input while it runs. Dialog units are converted with base units of 6 by 13, as x·6/4 and y·13/8,
 * rounded.
 */
#include "support/command_hook.h"
#include "support/dialog_builder.h"
#include "support/headless_desktop.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "platform/base/virtual_keys.h"
#include "platform/core/win_api.h"

#include <gtest/gtest.h>

namespace {

platform::DialogTemplate EmptyDialog()
{
    // The template is 252 by 130 dialog units, which comes to 378 by 211 pixels.
    return test_support::DialogOf("Dialog", 252, 130, {}, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | WS_VISIBLE);
}

TEST(DialogUnits, TheDialogFontHasBaseUnitsSixByThirteen)
{
    test_support::HeadlessDesktop headless;
    EXPECT_EQ(headless.desktop.DialogBaseUnits(), (SIZE{6, 13}));
    // A width of 249 gives 249·6/4 = 373.5, rounded to 374, and a height of 112 gives 112·13/8 =
    // 182. The 1-unit offsets become 2 pixels after rounding.
    EXPECT_EQ(platform::DialogUnitsToPixels(1, 1, 249, 112, {6, 13}), (RECT{2, 2, 2 + 374, 2 + 182}));
}

TEST(Dialog, IsCentredAtItsTemplateSize)
{
    test_support::HeadlessDesktop headless;
    const HWND dialog = headless.CreateDialog(EmptyDialog());
    RECT client;
    RECT outer;
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &outer);
    // The client size is exactly the template converted: 252·6/4 = 378, and 130·13/8 = 211.25,
    // rounded to 211.
    EXPECT_EQ(client, (RECT{0, 0, 378, 211}));
    // The dialog is centred on a 1024 by 768 screen, using integer division.
    EXPECT_EQ(outer.left, (1024 - outer.Width()) / 2);
    EXPECT_EQ(outer.top, (768 - outer.Height()) / 2);
}

TEST(Dialog, ModalLoopEndsOnEscapeAndTheCloseBoxWithCancel)
{
    for (const bool closeBox : {false, true}) {
        test_support::HeadlessDesktop headless;
        headless.host.Script([&] {
            // Both passes end the same way, once through the window manager's close request and
            // once through Escape.
            if (closeBox) {
                const platform::HeadlessSurface* surface = headless.screen.FindSurfaceByTitle("Dialog");
                headless.host.Inject(platform::SystemCommandEvent{surface->id, platform::WindowManagerRequest::Close});
            } else {
                headless.host.PressKey(VK_ESCAPE);
            }
        });
        // No parent, hook or init value is given. The dialog window is gone after the loop ends.
        EXPECT_EQ(platform::RunModalDialog(headless.desktop, EmptyDialog(), nullptr, nullptr, 0), IDCANCEL);
        EXPECT_EQ(headless.screen.FindSurfaceByTitle("Dialog"), nullptr);
    }
}

TEST(DialogKeyboard, ALabelsAccessKeyFocusesTheControlAfterIt)
{
    constexpr int kNameLabel = 10;
    constexpr int kName = 11;
    constexpr int kTargetLabel = 12;
    constexpr int kTarget = 13;
    platform::DialogTemplate dialog = EmptyDialog();
    dialog.items = {
        {"Static", "&Name:", kNameLabel, 7, 7, 40, 8, WS_VISIBLE | SS_LEFT},
        {"Edit", "", kName, 50, 5, 100, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
        {"Static", "&Target:", kTargetLabel, 7, 25, 40, 8, WS_VISIBLE | SS_LEFT},
        {"Edit", "", kTarget, 50, 23, 100, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
    };
    test_support::HeadlessDesktop headless;
    const HWND handle = headless.CreateDialog(dialog);
    const HWND name = GetDlgItem(handle, kName);
    const HWND target = GetDlgItem(handle, kTarget);

    const struct {
        UINT letter;
        HWND focused;
    } cases[] = {{'T', target}, {'N', name}, {'t', target}};
    for (const auto& step : cases) {
        // Clearing bit 0x20 turns an ASCII lowercase letter into the uppercase virtual key, so 't'
        // becomes 'T'. Alt is held, and focus moves to the control after the matching label.
        headless.host.PressKey(step.letter & ~0x20U, {VK_MENU});
        headless.desktop.PumpAll();
        EXPECT_EQ(GetFocus(), step.focused) << "Alt+" << static_cast<char>(step.letter);
    }
    // A bare letter typed into an edit box is the user's text, not an access key.
    headless.host.PressKey('N');
    headless.desktop.PumpAll();
    EXPECT_EQ(GetFocus(), target);
}

TEST(Dialog, AQuitEndsEveryNestedModalLoopOutermostLast)
{
    constexpr int kMore = 20;
    test_support::HeadlessDesktop headless;
    platform::DialogTemplate outer = EmptyDialog();
    outer.title = "Outer";
    outer.items = {{"Button", "&More", kMore, 7, 7, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON}};
    std::intptr_t innerResult = 0;
    // Clicking More runs a second modal loop, nested inside the outer dialog's loop.
    test_support::CommandHook hook(kMore, [&](HWND dialog) {
        platform::DialogTemplate inner = EmptyDialog();
        inner.title = "Inner";
        innerResult = platform::RunModalDialog(headless.desktop, inner, dialog, nullptr, 0);
    });
    bool bothOpen = false;
    // The first step opens the inner dialog. The second step runs inside the inner loop, and posts
    // the quit while both dialogs are open.
    headless.host.Script([&] { headless.ClickControl(GetDlgItem(FindWindowA(nullptr, "Outer"), kMore)); });
    headless.host.Script([&] {
        bothOpen = FindWindowA(nullptr, "Outer") != nullptr && FindWindowA(nullptr, "Inner") != nullptr;
        PostQuitMessage(3);
    });
    // The quit ends the inner loop first and then the outer one, and both report IDCANCEL. Quit
    // code 3 stays recorded on the queue.
    EXPECT_EQ(platform::RunModalDialog(headless.desktop, outer, nullptr, &hook, 0), IDCANCEL);
    EXPECT_TRUE(bothOpen);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_TRUE(headless.desktop.Queue().QuitRequested());
    EXPECT_EQ(headless.desktop.Queue().QuitCode(), 3);
    EXPECT_EQ(headless.screen.FindSurfaceByTitle("Outer"), nullptr);
    EXPECT_EQ(headless.screen.FindSurfaceByTitle("Inner"), nullptr);
}

TEST(Dialog, AStalledLoopThrowsInsteadOfHanging)
{
    test_support::HeadlessDesktop headless;
    // No step is scripted, so the loop has no input to wait for. The loop throws HeadlessStall
    // rather than block forever.
    EXPECT_THROW(platform::RunModalDialog(headless.desktop, EmptyDialog(), nullptr, nullptr, 0),
                 platform::HeadlessStall);
}

}  // namespace
