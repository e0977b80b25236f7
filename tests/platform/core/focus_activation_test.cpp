/*
 * Tests how the desktop moves activation and keyboard focus among top-level windows and their
 * children. Each test builds windows on a headless desktop through the fixture's Make helper. It
 * then moves focus either with calls on the focusing object or with host focus events that take
 * effect only when the queue is pumped, and checks Active and Focus. Reactivating a window brings
 * back the child that last had its focus, while hiding, destroying or disabling windows moves the
 * activation or drops the focus.
 */
#include "support/headless_desktop.h"

#include <gtest/gtest.h>

namespace {

using platform::Window;

// A dialog does not take the focus itself on activation; where it goes is the desktop's choice.
class DialogWindow : public Window {
public:
    [[nodiscard]] bool IsDialog() const override { return true; }
};

struct FocusActivationTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    platform::Desktop& desktop = headless.desktop;

    // A non-null parent gives a child at a small fixed rectangle; a null parent gives a captioned
    // popup top-level at 100,100. The dialog flag picks DialogWindow over a plain Window.
    HWND Make(HWND parent, HWND owner = nullptr, bool dialog = false)
    {
        platform::CreateParams params;
        params.parent = parent;
        params.owner = owner;
        params.style = WS_VISIBLE | (parent != nullptr ? WS_CHILD : WS_POPUP | WS_CAPTION | WS_SYSMENU);
        params.rect = parent != nullptr ? RECT{5, 5, 50, 30} : RECT{100, 100, 400, 300};
        return desktop.CreateWindowObject(dialog ? std::make_unique<DialogWindow>() : std::make_unique<Window>(), params);
    }
};

TEST_F(FocusActivationTest, AWindowActivatedAgainGetsItsFocusBack)
{
    const HWND first = Make(nullptr, nullptr, true);
    const HWND firstChild = Make(first);
    const HWND otherChild = Make(first);
    const HWND second = Make(nullptr);
    desktop.Focusing().SetFocus(firstChild);
    EXPECT_EQ(desktop.Focusing().Active(), first) << "focusing a child activates its top-level window";
    desktop.Focusing().Activate(second);
    EXPECT_EQ(desktop.Focusing().Focus(), second);
    // The focus returns to firstChild, the child focused when first lost the activation, rather
    // than landing on first itself.
    desktop.Focusing().Activate(first);
    EXPECT_EQ(desktop.Focusing().Focus(), firstChild);

    // The host takes the activation away and gives it back.
    desktop.Focusing().SetFocus(otherChild);
    // The host knows windows only by surface id, so the host's events are addressed to the
    // top-level's surface.
    const platform::SurfaceId surface = desktop.FromHandle(first)->Surface();
    headless.host.Inject(platform::FocusEvent{surface, false});
    // Injected events do nothing until pumped.
    desktop.PumpAll();
    EXPECT_EQ(desktop.Focusing().Active(), nullptr);
    EXPECT_EQ(desktop.Focusing().Focus(), nullptr);
    headless.host.Inject(platform::FocusEvent{surface, true});
    desktop.PumpAll();
    // The focus comes back to otherChild, which was focused when the host took the activation
    // away, not to firstChild.
    EXPECT_EQ(desktop.Focusing().Focus(), otherChild);
}

TEST_F(FocusActivationTest, ActivationGoesToTheOwnerOrToTheModalDialog)
{
    const HWND other = Make(nullptr);
    const HWND owner = Make(nullptr);
    // Creating the visible owned window activates it.
    const HWND dialog = Make(nullptr, owner);
    EXPECT_EQ(desktop.Focusing().Active(), dialog);
    desktop.States().EnableWindow(owner, false);
    // The host asks to activate the disabled owner, but the activation stays with its dialog.
    headless.host.Inject(platform::FocusEvent{desktop.FromHandle(owner)->Surface(), true});
    desktop.PumpAll();
    EXPECT_EQ(desktop.Focusing().Active(), dialog) << "a disabled owner hands the activation to its dialog";

    desktop.States().EnableWindow(owner, true);
    // Destroying the active dialog gives the activation to its owner.
    desktop.DestroyWindow(dialog);
    EXPECT_EQ(desktop.Focusing().Active(), owner) << "not to the window created last";
    // With the owner hidden, other is the only visible top-level left.
    desktop.States().ShowWindow(owner, SW_HIDE);
    EXPECT_EQ(desktop.Focusing().Active(), other);
}

TEST_F(FocusActivationTest, HidingOrDestroyingTheFocusedWindowDropsTheFocus)
{
    const HWND top = Make(nullptr);
    const HWND group = Make(top);
    const HWND inner = Make(group);
    desktop.Focusing().SetFocus(inner);
    // Hiding group hides inner with it; the focus is dropped to null, not moved to top.
    desktop.States().ShowWindow(group, SW_HIDE);
    EXPECT_EQ(desktop.Focusing().Focus(), nullptr) << "the focus was inside the hidden window";
    desktop.States().ShowWindow(group, SW_SHOW);
    desktop.Focusing().SetFocus(inner);
    // Destroying the focused window leaves no focus at all.
    desktop.DestroyWindow(inner);
    EXPECT_EQ(desktop.Focusing().Focus(), nullptr);
}

}  // namespace
