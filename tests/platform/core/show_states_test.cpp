/*
 * Checks show-state changes of one resizable top-level window. It compares the state the desktop
 * keeps, the state of the host surface, the normal rectangle and the WM_SIZE types delivered.
 * SetUp creates the window at normal and shows it. HostState reads the surface's state from the
 * virtual screen, so it can differ from the window's own State.
 */
#include "support/headless_desktop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ShowState;
using platform::Window;

// Records the size type of each WM_SIZE.
class SizeRecorder : public Window {
public:
    // Public so that tests can read and clear it.
    std::vector<WPARAM> sizeTypes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE) {
            sizeTypes.push_back(wParam);
        }
        return Window::WindowProc(message, wParam, lParam);
    }
};

struct ShowStatesTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    platform::Desktop& desktop = headless.desktop;
    SizeRecorder* window = nullptr;
    HWND handle = nullptr;
    const RECT normal{100, 100, 400, 300};

    void SetUp() override
    {
        auto owned = std::make_unique<SizeRecorder>();
        window = owned.get();
        platform::CreateParams params;
        params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        params.rect = normal;
        handle = desktop.CreateWindowObject(std::move(owned), params);
        desktop.States().ShowWindow(handle, SW_SHOW);
    }

    [[nodiscard]] ShowState HostState() const { return headless.screen.FindSurface(window->Surface())->state; }
};

TEST_F(ShowStatesTest, RestoringAMinimizedWindowReturnsToTheStateBeforeIt)
{
    desktop.States().ShowWindow(handle, SW_SHOWMAXIMIZED);
    desktop.States().ShowWindow(handle, SW_MINIMIZE);
    EXPECT_EQ(HostState(), ShowState::Minimized);
    desktop.States().ShowWindow(handle, SW_RESTORE);
    // The first restore returns to maximized, the state before minimizing; the second one then
    // goes to normal.
    EXPECT_EQ(window->State(), ShowState::Maximized);
    desktop.States().ShowWindow(handle, SW_RESTORE);
    EXPECT_EQ(window->State(), ShowState::Normal);
    EXPECT_EQ(window->WindowRect(), normal) << "the normal rectangle survives maximizing";
    // One size type for each change; the SW_SHOW in SetUp added none.
    EXPECT_EQ(window->sizeTypes, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED}));
}

TEST_F(ShowStatesTest, HidingKeepsTheStateAndTheWindowManagersChangesAreTakenIn)
{
    desktop.States().ShowWindow(handle, SW_MINIMIZE);
    desktop.States().ShowWindow(handle, SW_HIDE);
    EXPECT_EQ(HostState(), ShowState::Hidden);
    // The host surface is hidden, but the window remembers that it is minimized.
    EXPECT_EQ(window->State(), ShowState::Minimized);

    desktop.States().ShowWindow(handle, SW_RESTORE);
    window->sizeTypes.clear();
    const RECT frame = headless.host.FrameExtents(window->Surface());
    const RECT client{10, 20, 510, 420};
    // The window manager reports a 500 by 400 client area at 10,20 in the normal state.
    headless.host.Inject(platform::SurfaceChangedEvent{window->Surface(), client, ShowState::Normal});
    desktop.PumpAll();
    // The outer rectangle is the client area grown by the frame extents on each side.
    const RECT outer{client.left - frame.left, client.top - frame.top, client.right + frame.right,
                     client.bottom + frame.bottom};
    EXPECT_EQ(window->WindowRect(), outer);
    // A change from the window manager while in the normal state also becomes the normal
    // rectangle.
    EXPECT_EQ(window->NormalRect(), outer);
    EXPECT_EQ(window->sizeTypes, (std::vector<WPARAM>{SIZE_RESTORED}));
    // A 510 minus 10 client width gives a 500-pixel-wide bitmap.
    EXPECT_EQ(window->Pixels()->Width(), client.right - client.left) << "the bitmap follows the client size";
}

}  // namespace
