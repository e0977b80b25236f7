/*
 * Checks how the desktop routes mouse and keyboard input from the headless host to windows. SetUp
 * builds a popup top-level with an enabled child at 10,10 and a disabled child at 150,10, each an
 * InputRecorder writing to the shared log. It then pumps and clears the log so that only each
 * test's own input is seen. The mouse test follows hit testing, client coordinates and capture.
 * The key test checks that a key goes to whichever window has the focus when its message is
 * handled.
 */
#include "support/headless_desktop.h"

#include "platform/base/virtual_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Window;

// Records mouse and key messages with their coordinates.
class InputRecorder : public Window {
public:
    explicit InputRecorder(std::vector<MSG>* log) : m_log(log) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records moves, button messages from WM_MOUSEMOVE up to WM_MBUTTONUP, key-downs and
        // characters; every other message passes through unrecorded.
        if ((message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP) || message == WM_KEYDOWN || message == WM_CHAR) {
            m_log->push_back(MSG{Handle(), message, wParam, lParam, 0});
        }
        return Window::WindowProc(message, wParam, lParam);
    }

private:
    // Not owned; every recorder appends to the fixture's one log.
    std::vector<MSG>* m_log;
};

struct InputRouterTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    platform::Desktop& desktop = headless.desktop;
    std::vector<MSG> log;
    HWND top = nullptr;
    HWND button = nullptr;
    HWND disabled = nullptr;
    platform::SurfaceId surface = platform::kNoSurface;

    HWND Make(HWND parent, RECT rect, DWORD style)
    {
        platform::CreateParams params;
        params.parent = parent;
        params.style = style | WS_VISIBLE;
        params.rect = rect;
        return desktop.CreateWindowObject(std::make_unique<InputRecorder>(&log), params);
    }

    void SetUp() override
    {
        top = Make(nullptr, {0, 0, 300, 200}, WS_POPUP);
        button = Make(top, {10, 10, 110, 40}, WS_CHILD);
        disabled = Make(top, {150, 10, 250, 40}, WS_CHILD | WS_DISABLED);
        surface = desktop.FromHandle(top)->Surface();
        desktop.PumpAll();
        log.clear();
    }
};

TEST_F(InputRouterTest, TheMouseGoesToTheChildUnderItOrToTheCapture)
{
    headless.host.Click(surface, {20, 15});
    headless.host.Click(surface, {160, 15});  // on the disabled child: nobody gets it
    headless.host.Click(surface, {200, 100});
    desktop.PumpAll();
    // Each click gives a down and an up: two for the button and two for top. The click on the
    // disabled child reaches neither it nor its parent.
    ASSERT_EQ(log.size(), 4U);
    EXPECT_EQ(log[0].hwnd, button);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    // The point 20,15 in top, minus the child's origin of 10,10, gives 10,5.
    EXPECT_EQ(log[0].lParam, MAKEPOINTLPARAM(10, 5)) << "in the child's client coordinates";
    EXPECT_EQ(log[2].hwnd, top);
    EXPECT_EQ(log[3].message, static_cast<UINT>(WM_LBUTTONUP));

    log.clear();
    desktop.Input().SetCapture(button);
    // Under capture, a move outside the button still goes to it: 200,100 minus 10,10 gives 190,90.
    headless.host.MouseMove(surface, {200, 100});
    desktop.PumpAll();
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].hwnd, button);
    EXPECT_EQ(log[0].lParam, MAKEPOINTLPARAM(190, 90));
    // Destroying top also destroys the button that holds the capture.
    desktop.DestroyWindow(top);
    EXPECT_EQ(desktop.Input().Capture(), nullptr) << "the capture ends with its window";
}

TEST_F(InputRouterTest, KeysGoToTheFocusAsItIsWhenTheyAreHandled)
{
    desktop.Focusing().SetFocus(button);
    headless.host.KeyDown(VK_SHIFT);
    headless.host.KeyDown('A', "A");
    // Only the Shift key-down is handled here; key state follows handled messages, so 'A' is not
    // yet down.
    desktop.PumpOne();
    EXPECT_TRUE(desktop.Input().IsKeyDown(VK_SHIFT)) << "the key state moves as each message is handled";
    EXPECT_FALSE(desktop.Input().IsKeyDown('A'));
    desktop.Focusing().SetFocus(top);
    desktop.PumpAll();
    EXPECT_TRUE(desktop.Input().IsKeyDown('A'));
    // Three entries: Shift down on button, then the 'A' key-down and its character on top.
    ASSERT_EQ(log.size(), 3U);
    EXPECT_EQ(log[0].hwnd, button);
    EXPECT_EQ(log[0].wParam, static_cast<WPARAM>(VK_SHIFT));
    EXPECT_EQ(log[1].hwnd, top) << "the focus moved before the key was handled";
    EXPECT_EQ(log[2].message, static_cast<UINT>(WM_CHAR));
}

}  // namespace
