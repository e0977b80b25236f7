/*
 * Tests how dialogs turn template units into pixels, centre themselves, end a modal loop with
 * IDCANCEL on Escape or the close box, and throw HeadlessStall when a modal loop has no input
 * left.
 */
#include "support/headless_desktop.h"

#include "platform/core/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

platform::DialogTemplate EmptyDialog()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | WS_VISIBLE;
    dialog.cx = 252;
    dialog.cy = 130;
    dialog.title = "Dialog";
    return dialog;
}

TEST(DialogUnits, TheDialogFontHasBaseUnitsSixByThirteen)
{
    test_support::HeadlessDesktop headless;
    EXPECT_EQ(headless.desktop.DialogBaseUnits(), (SIZE{6, 13}));
    // Units scale by 6/4 across and 13/8 down, rounded: 249 gives 373.5, so 374, and 112 gives
    // 182; the origin 1,1 gives 2,2.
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
    // The template's 252 by 130 units give 378 by 211 client pixels, since 130 × 13/8 = 211.25.
    EXPECT_EQ(client, (RECT{0, 0, 378, 211}));
    EXPECT_EQ(outer.left, (1024 - outer.Width()) / 2);
    EXPECT_EQ(outer.top, (768 - outer.Height()) / 2);
}

TEST(Dialog, ModalLoopEndsOnEscapeAndTheCloseBoxWithCancel)
{
    for (const bool closeBox : {false, true}) {
        test_support::HeadlessDesktop headless;
        // The step fires once the modal loop waits for input; the headless desktop's destructor
        // fails the test if it never ran.
        headless.host.Script([&] {
            if (closeBox) {
                const platform::HeadlessSurface* surface = headless.screen.FindSurfaceByTitle("Dialog");
                headless.host.Inject(platform::SystemCommandEvent{surface->id, SC_CLOSE});
            } else {
                headless.host.PressKey(VK_ESCAPE);
            }
        });
        EXPECT_EQ(platform::RunModalDialog(headless.desktop, EmptyDialog(), nullptr, nullptr, 0), IDCANCEL);
        EXPECT_EQ(headless.screen.FindSurfaceByTitle("Dialog"), nullptr);
    }
}

TEST(Dialog, AStalledLoopThrowsInsteadOfHanging)
{
    test_support::HeadlessDesktop headless;
    EXPECT_THROW(platform::RunModalDialog(headless.desktop, EmptyDialog(), nullptr, nullptr, 0),
                 platform::HeadlessStall);
}

}  // namespace
