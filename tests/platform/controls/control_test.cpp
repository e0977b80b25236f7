/*
 * Checks that Control decodes raw window messages into calls of its typed handlers, with
 * coordinates, mouse-key states and key flags unpacked, and that a Control overriding no handler
 * still passes messages on to the default window handling. RecordingControl turns each handler
 * call into one text line, and each case sends one message to a child of a top-level window on the
 * headless desktop and expects exactly that line. The Describe helpers fix the text format the
 * expected strings are written in.
 */
#include "platform/controls/control.h"

#include "support/headless_desktop.h"

#include "platform/base/virtual_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// The point comes first, then only the keys that are down, in the fixed order left, right, shift,
// control.
std::string Describe(POINT point, MouseKeys keys)
{
    return std::to_string(point.x) + "," + std::to_string(point.y) + (keys.left ? " left" : "") +
           (keys.right ? " right" : "") + (keys.shift ? " shift" : "") + (keys.control ? " control" : "");
}

// The key code in decimal and the repeat count, then only the flags that are set.
std::string Describe(UINT key, KeyFlags flags)
{
    return std::to_string(key) + " x" + std::to_string(flags.repeatCount) + (flags.extended ? " extended" : "") +
           (flags.altHeld ? " alt" : "") + (flags.wasDown ? " was-down" : "");
}

// Records each typed handler it is given.
class RecordingControl final : public Control {
public:
    std::vector<std::string> calls;

private:
    void OnLeftButtonDown(POINT point, MouseKeys keys) override { calls.push_back("left down " + Describe(point, keys)); }
    void OnLeftButtonUp(POINT point, MouseKeys keys) override { calls.push_back("left up " + Describe(point, keys)); }
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override
    {
        calls.push_back("left double " + Describe(point, keys));
    }
    void OnRightButtonDown(POINT point, MouseKeys keys) override { calls.push_back("right down " + Describe(point, keys)); }
    void OnMouseMove(POINT point, MouseKeys keys) override { calls.push_back("move " + Describe(point, keys)); }
    void OnMouseWheel(int delta, POINT point, MouseKeys keys) override
    {
        calls.push_back("wheel " + std::to_string(delta) + " " + Describe(point, keys));
    }
    void OnKeyDown(UINT key, KeyFlags flags) override { calls.push_back("key down " + Describe(key, flags)); }
    void OnKeyUp(UINT key, KeyFlags flags) override { calls.push_back("key up " + Describe(key, flags)); }
    void OnSystemKeyDown(UINT key, KeyFlags flags) override { calls.push_back("system key down " + Describe(key, flags)); }
    void OnChar(char32_t character, KeyFlags flags) override
    {
        // Cast so the character prints as a number; 0xE9 gives "char 233".
        calls.push_back("char " + Describe(static_cast<UINT>(character), flags));
    }
    void OnSetFocus(HWND) override { calls.push_back("set focus"); }
    void OnKillFocus(HWND) override { calls.push_back("kill focus"); }
};

// Overrides nothing: every message must reach the default window handling.
class PlainControl final : public Control {};

class ControlTest : public ::testing::Test {
protected:
    test_support::HeadlessDesktop headless;
    // Declared after headless, so it binds to an object that is already constructed.
    Desktop& desktop = headless.desktop;
    HWND top = nullptr;

    void SetUp() override
    {
        CreateParams params;
        params.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        params.rect = {10, 10, 310, 210};
        top = desktop.CreateWindowObject(std::make_unique<Window>(), params);
        ASSERT_NE(top, nullptr);
    }

    // Every child gets the same 100 x 30 rectangle inside the top-level window; the desktop takes
    // ownership of the control.
    HWND CreateChild(std::unique_ptr<Control> control)
    {
        CreateParams params;
        params.style = WS_CHILD | WS_VISIBLE;
        params.rect = {5, 5, 105, 35};
        params.parent = top;
        return desktop.CreateWindowObject(std::move(control), params);
    }
};

TEST_F(ControlTest, InputArrivesAsTypedHandlerCalls)
{
    auto owned = std::make_unique<RecordingControl>();
    // The reference is taken before the unique_ptr is moved into the desktop, so the test can
    // still read calls afterwards.
    RecordingControl& control = *owned;
    const HWND handle = CreateChild(std::move(owned));
    // In key messages, bit 29 of lParam marks Alt held, bit 30 a key already down and bit 24 an
    // extended key, while the low 16 bits give the repeat count.
    const LPARAM alt = LPARAM{1} << 29;
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string expected;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKEPOINTLPARAM(-3, 7), "left down -3,7 left shift"},
        {WM_LBUTTONUP, MK_CONTROL, MAKEPOINTLPARAM(40, 2), "left up 40,2 control"},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKEPOINTLPARAM(1, 1), "left double 1,1 left"},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKEPOINTLPARAM(2, 3), "right down 2,3 right"},
        {WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(9, -1), "move 9,-1"},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-240)), MAKEPOINTLPARAM(500, 400),
         "wheel -240 500,400 shift"},
        {WM_KEYDOWN, 'A', 2 | (LPARAM{1} << 30), "key down 65 x2 was-down"},
        {WM_KEYUP, VK_RIGHT, 1 | (LPARAM{1} << 24), "key up 39 x1 extended"},
        {WM_SYSKEYDOWN, 'F', 1 | alt, "system key down 70 x1 alt"},
        {WM_CHAR, 0xE9, 1, "char 233 x1"},
        {WM_SETFOCUS, 0, 0, "set focus"},
        {WM_KILLFOCUS, 0, 0, "kill focus"},
    };
    for (const auto& example : cases) {
        // Cleared for each case, so any extra or missing handler call fails that case.
        control.calls.clear();
        desktop.SendMessage(handle, example.message, example.wParam, example.lParam);
        EXPECT_EQ(control.calls, std::vector<std::string>{example.expected}) << example.expected;
    }
}

TEST_F(ControlTest, AHandlerNotOverriddenKeepsTheDefaultHandling)
{
    const HWND handle = CreateChild(std::make_unique<PlainControl>());
    // F4 without Alt is no close; with Alt it reaches the default handling with its Alt bit
    // intact and closes the window.
    desktop.SendMessage(handle, WM_SYSKEYDOWN, VK_F4, 1);
    // Pumping lets any posted close run before the window is checked.
    desktop.PumpAll();
    ASSERT_NE(desktop.FromHandle(top), nullptr);
    desktop.SendMessage(handle, WM_SYSKEYDOWN, VK_F4, 1 | (LPARAM{1} << 29));
    desktop.PumpAll();
    // The key went to the child, yet the top-level window is the one that closed.
    EXPECT_EQ(desktop.FromHandle(top), nullptr);
}

}  // namespace
}  // namespace platform
