/*
 * Checks the order and scope of painting on a headless desktop. SetUp makes a popup top-level with
 * two children, left at 10..60 and right at 200..250. Each is a PaintCounter that appends its name
 * on WM_PAINT. SetUp pumps once so the first paint happens. Tests then invalidate areas, change
 * the show state or inject an exposure, and compare the list of names painted.
 */
#include "support/headless_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Window;

// Names itself in a shared list each time it paints.
class PaintCounter : public Window {
public:
    PaintCounter(std::string name, std::vector<std::string>* painted) : m_name(std::move(name)), m_painted(painted) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            m_painted->push_back(m_name);
        }
        return Window::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_name;
    // Not owned; all counters append to the fixture's list.
    std::vector<std::string>* m_painted;
};

struct PainterTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    std::vector<std::string> painted;
    HWND top = nullptr;

    HWND Make(const std::string& name, HWND parent, RECT rect, DWORD style)
    {
        platform::CreateParams params;
        params.parent = parent;
        params.style = style | WS_VISIBLE;
        params.rect = rect;
        return headless.desktop.CreateWindowObject(std::make_unique<PaintCounter>(name, &painted), params);
    }

    void SetUp() override
    {
        top = Make("top", nullptr, {50, 50, 350, 250}, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
        Make("left", top, {10, 10, 60, 40}, WS_CHILD);
        Make("right", top, {200, 10, 250, 40}, WS_CHILD);
        headless.desktop.PumpAll();
    }
};

TEST_F(PainterTest, ParentsPaintBeforeTheChildrenTheInvalidAreaTouches)
{
    // The first pump paints every window, the parent first and then the children in creation
    // order.
    EXPECT_EQ(painted, (std::vector<std::string>{"top", "left", "right"}));
    painted.clear();
    // In top's coordinates this covers left at 10..60 but not right at 200..250.
    const RECT overLeft{0, 0, 100, 100};
    headless.desktop.Painting().InvalidateRect(top, &overLeft, true);
    headless.desktop.PumpAll();
    EXPECT_EQ(painted, (std::vector<std::string>{"top", "left"}));

    painted.clear();
    // With redraw off, even invalidating the whole window paints nothing.
    headless.desktop.Painting().SetRedraw(top, false);
    headless.desktop.Painting().InvalidateRect(top, nullptr, true);
    headless.desktop.PumpAll();
    EXPECT_TRUE(painted.empty()) << "redraw is off";
}

TEST_F(PainterTest, AMinimizedWindowPaintsOnlyItself)
{
    painted.clear();
    headless.desktop.States().ShowWindow(top, SW_MINIMIZE);
    headless.desktop.Painting().InvalidateRect(top, nullptr, true);
    headless.desktop.PumpAll();
    EXPECT_EQ(painted, (std::vector<std::string>{"top"}));
    painted.clear();
    // Restoring repaints all three windows without any explicit invalidation.
    headless.desktop.States().ShowWindow(top, SW_RESTORE);
    headless.desktop.PumpAll();
    EXPECT_EQ(painted, (std::vector<std::string>{"top", "left", "right"}));
}

TEST_F(PainterTest, AnExposedWindowIsPresentedAgainWithoutRepainting)
{
    // The surface is looked up on the virtual screen to read its present count.
    const platform::HeadlessSurface* surface = headless.screen.FindSurface(headless.desktop.FromHandle(top)->Surface());
    const int presented = surface->presentCount;
    painted.clear();
    headless.host.Inject(platform::ExposeEvent{surface->id});
    headless.desktop.PumpAll();
    // The stored pixels are presented once more, with no WM_PAINT sent.
    EXPECT_EQ(surface->presentCount, presented + 1);
    EXPECT_TRUE(painted.empty());
}

}  // namespace
