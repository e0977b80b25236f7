#include "platform/core/hotkey_tray_routing.h"

#include "platform/base/virtual_keys.h"
#include "platform/host/headless/headless_host.h"

#include <gtest/gtest.h>

namespace {

using platform::HotkeyEvent;
using platform::HotkeyTrayRouting;

HWND WindowNumber(std::uintptr_t number) { return reinterpret_cast<HWND>(number * 4); }

struct HotkeyTrayRoutingTest : ::testing::Test {
    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    HotkeyTrayRouting routing{host};
};

TEST_F(HotkeyTrayRoutingTest, AnIdBelongsToOneOwnerUntilThatOwnerReleasesIt)
{
    EXPECT_TRUE(routing.RegisterHotKey(WindowNumber(1), 3, MOD_ALT, VK_F2));
    EXPECT_FALSE(routing.RegisterHotKey(WindowNumber(2), 3, MOD_ALT, VK_F7)) << "the id is taken";
    screen.MarkHotkeyTaken(MOD_CONTROL, 'Q');
    EXPECT_FALSE(routing.RegisterHotKey(WindowNumber(2), 4, MOD_CONTROL, 'Q')) << "another program holds it";
    EXPECT_FALSE(routing.MessageFor(HotkeyEvent{4}));

    const auto pressed = routing.MessageFor(HotkeyEvent{3});
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->hwnd, WindowNumber(1));
    EXPECT_EQ(pressed->message, static_cast<UINT>(WM_HOTKEY));
    EXPECT_EQ(pressed->wParam, 3U);

    EXPECT_FALSE(routing.UnregisterHotKey(WindowNumber(2), 3)) << "only the owner releases it";
    EXPECT_TRUE(routing.UnregisterHotKey(WindowNumber(1), 3));
    EXPECT_FALSE(routing.UnregisterHotKey(WindowNumber(1), 3));
    EXPECT_FALSE(routing.MessageFor(HotkeyEvent{3}));
    EXPECT_EQ(screen.GrabCount(), 0U) << "released on the host too";
    EXPECT_TRUE(routing.RegisterHotKey(WindowNumber(2), 3, MOD_ALT, VK_F2));
}

TEST_F(HotkeyTrayRoutingTest, TrayClicksGoNowhereUntilAWindowAsks)
{
    const platform::TrayEvent click{platform::TrayClick::RightUp, {}};
    EXPECT_FALSE(routing.MessageFor(click));
    routing.SetTrayTarget(WindowNumber(5), 9, WM_USER + 4);
    const auto message = routing.MessageFor(click);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->hwnd, WindowNumber(5));
    EXPECT_EQ(message->message, WM_USER + 4U);
    EXPECT_EQ(message->wParam, 9U);
    EXPECT_EQ(message->lParam, static_cast<LPARAM>(WM_RBUTTONUP));
}

}  // namespace
