/*
 * Exercises HotkeyTrayRouting directly against a HeadlessHost over a VirtualScreen, with no
 * desktop. The routing turns window requests into host grabs, and turns host hotkey and tray
 * events back into messages for the window concerned. MessageFor returns an empty result when no
 * window should hear of an event. The tests cover the ownership of hotkey ids, combinations
 * grabbed in advance for a given window or before any window exists, and the tray target. The
 * fixture is itself the event sink passed to PollEvents and keeps only hotkey events, so a test
 * can read the id under which the host reports a press.
 */
#include "platform/core/hotkey_tray_routing.h"

#include "platform/base/virtual_keys.h"
#include "platform/host/headless/headless_host.h"

#include <gtest/gtest.h>

namespace {

using platform::HotkeyEvent;
using platform::HotkeyTrayRouting;

// Fake handles, distinct, nonzero and multiples of four; the tests only compare them.
HWND WindowNumber(std::uintptr_t number) { return reinterpret_cast<HWND>(number * 4); }

struct HotkeyTrayRoutingTest : ::testing::Test, platform::HostEventSink {
    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    HotkeyTrayRouting routing{host};
    std::vector<HotkeyEvent> hotkeyEvents;

    void OnHostEvent(const platform::HostEvent& event) override
    {
        if (const auto* hotkey = std::get_if<HotkeyEvent>(&event)) {
            hotkeyEvents.push_back(*hotkey);
        }
    }
    // Polls the host once and expects exactly one hotkey event; with none it returns a default
    // HotkeyEvent so the test can go on after the failed expectation.
    HotkeyEvent NextHotkeyEvent()
    {
        hotkeyEvents.clear();
        host.PollEvents(*this);
        EXPECT_EQ(hotkeyEvents.size(), 1U);
        return hotkeyEvents.empty() ? HotkeyEvent{} : hotkeyEvents.front();
    }
};

TEST_F(HotkeyTrayRoutingTest, AnIdBelongsToOneOwnerUntilThatOwnerReleasesIt)
{
    EXPECT_TRUE(routing.RegisterHotKey(WindowNumber(1), 3, MOD_ALT, VK_F2));
    EXPECT_FALSE(routing.RegisterHotKey(WindowNumber(2), 3, MOD_ALT, VK_F7)) << "the id is taken";
    // Marks Ctrl+Q as held by another program, so the host refuses to grab it.
    screen.MarkHotkeyTaken(MOD_CONTROL, 'Q');
    EXPECT_FALSE(routing.RegisterHotKey(WindowNumber(2), 4, MOD_CONTROL, 'Q')) << "another program holds it";
    // The failed registration leaves id 4 routed nowhere.
    EXPECT_FALSE(routing.MessageFor(HotkeyEvent{4}));

    const auto pressed = routing.MessageFor(HotkeyEvent{3});
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->hwnd, WindowNumber(1));
    EXPECT_EQ(pressed->message, static_cast<UINT>(WM_HOTKEY));
    EXPECT_EQ(pressed->wParam, 3U);

    // Release is keyed on both window and id: another window cannot release id 3, and the owner
    // cannot release it a second time.
    EXPECT_FALSE(routing.UnregisterHotKey(WindowNumber(2), 3)) << "only the owner releases it";
    EXPECT_TRUE(routing.UnregisterHotKey(WindowNumber(1), 3));
    EXPECT_FALSE(routing.UnregisterHotKey(WindowNumber(1), 3));
    EXPECT_FALSE(routing.MessageFor(HotkeyEvent{3}));
    // A grab count of zero shows that the host grab went away together with the id.
    EXPECT_EQ(screen.GrabCount(), 0U) << "released on the host too";
    EXPECT_TRUE(routing.RegisterHotKey(WindowNumber(2), 3, MOD_ALT, VK_F2));
}

TEST_F(HotkeyTrayRoutingTest, PreparedCombinationsAnswerTheirRegistrationsAsIfGrabbedThen)
{
    const HWND owner = WindowNumber(1);
    screen.MarkHotkeyTaken(MOD_CONTROL, 'Q');
    // Alt+F2 appears twice and Ctrl+Q is taken, so only Alt+F2, Shift+F7 and Shift+F12 are
    // grabbed: three grabs.
    const platform::HotKeyCombination combinations[] = {
        {MOD_ALT, VK_F2}, {MOD_CONTROL, 'Q'}, {MOD_ALT, VK_F2}, {MOD_SHIFT, VK_F7}, {MOD_SHIFT, VK_F12}};
    routing.PrepareHotKeys(owner, combinations);
    EXPECT_TRUE(screen.IsHotkeyGrabbed(MOD_SHIFT, VK_F12)) << "held before its registration";
    EXPECT_EQ(screen.GrabCount(), 3U) << "a combination asked for twice is grabbed once";
    EXPECT_FALSE(routing.MessageFor(HotkeyEvent{-3})) << "an unclaimed grab's press goes nowhere";

    // A prepared grab belongs to the window it was prepared for.
    EXPECT_FALSE(routing.RegisterHotKey(WindowNumber(2), 1, MOD_ALT, VK_F2)) << "prepared for another window";
    EXPECT_TRUE(routing.RegisterHotKey(owner, 10, MOD_ALT, VK_F2));
    EXPECT_FALSE(routing.RegisterHotKey(owner, 11, MOD_CONTROL, 'Q')) << "another program holds it";
    // Id 10 already claimed the prepared Alt+F2 grab, so a second id for the same combination
    // fails.
    EXPECT_FALSE(routing.RegisterHotKey(owner, 12, MOD_ALT, VK_F2)) << "the second asks for what the first holds";
    EXPECT_TRUE(routing.RegisterHotKey(owner, 13, MOD_SHIFT, VK_F7));

    // The host reports the press under the prepared grab's id; the window hears of id 13.
    ASSERT_TRUE(screen.PressHotkey(MOD_SHIFT, VK_F7));
    // The press arrives under the host's id for the prepared grab, and MessageFor maps it to the
    // registration that claimed it.
    const HotkeyEvent press = NextHotkeyEvent();
    const auto message = routing.MessageFor(press);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->hwnd, owner);
    EXPECT_EQ(message->wParam, 13U);
    EXPECT_FALSE(routing.MessageFor(HotkeyEvent{13})) << "not the id the host knows the grab by";

    // Releasing prepared grabs drops only the unclaimed ones: Shift+F12 goes, while Shift+F7 stays
    // held for id 13.
    routing.ReleasePreparedHotKeys(owner);
    EXPECT_FALSE(screen.IsHotkeyGrabbed(MOD_SHIFT, VK_F12)) << "never registered, so released";
    EXPECT_TRUE(screen.IsHotkeyGrabbed(MOD_SHIFT, VK_F7));
    EXPECT_TRUE(routing.UnregisterHotKey(owner, 13));
    EXPECT_FALSE(screen.IsHotkeyGrabbed(MOD_SHIFT, VK_F7));
    // After id 13 is unregistered, the host id of the old press maps to nothing.
    EXPECT_FALSE(routing.MessageFor(press));
    EXPECT_TRUE(routing.RegisterHotKey(owner, 14, MOD_SHIFT, VK_F12)) << "grabbed as usual once released";
}

TEST_F(HotkeyTrayRoutingTest, CombinationsPreparedAheadAreClaimedByTheRegistrationsOfTheWindowMadeLater)
{
    const HWND owner = WindowNumber(1);
    screen.MarkHotkeyTaken(MOD_CONTROL, 'Q');
    const platform::HotKeyCombination ahead[] = {{MOD_ALT, VK_F2}, {MOD_CONTROL, 'Q'}, {MOD_SHIFT, VK_F12}};
    // Grabs these combinations with no owner yet; Ctrl+Q is taken, so only Alt+F2 and Shift+F12
    // are held.
    routing.PrepareHotKeysAhead(ahead);
    EXPECT_TRUE(screen.IsHotkeyGrabbed(MOD_ALT, VK_F2)) << "held before any window exists";

    const platform::HotKeyCombination window[] = {{MOD_ALT, VK_F2}, {MOD_CONTROL, 'Q'}, {MOD_SHIFT, VK_F7}};
    // Alt+F2 and Ctrl+Q were already asked for ahead, so only Shift+F7 adds a grab, making three.
    routing.PrepareHotKeys(owner, window);
    EXPECT_EQ(screen.GrabCount(), 3U) << "what was asked for ahead is not asked for again";
    EXPECT_TRUE(routing.RegisterHotKey(owner, 10, MOD_ALT, VK_F2));
    EXPECT_FALSE(routing.RegisterHotKey(owner, 11, MOD_CONTROL, 'Q')) << "another program holds it";
    EXPECT_TRUE(routing.RegisterHotKey(owner, 12, MOD_SHIFT, VK_F7));

    // Shift+F12 was asked for ahead but is not in the owner's list and was never registered, so it
    // is released, leaving Alt+F2 and Shift+F7.
    routing.ReleasePreparedHotKeys(owner);
    EXPECT_FALSE(screen.IsHotkeyGrabbed(MOD_SHIFT, VK_F12)) << "asked for ahead, claimed by no window";
    EXPECT_EQ(screen.GrabCount(), 2U);
}

TEST_F(HotkeyTrayRoutingTest, TrayClicksGoNowhereUntilAWindowAsks)
{
    const platform::TrayEvent click{platform::TrayClick::RightUp, {}};
    EXPECT_FALSE(routing.MessageFor(click));
    // The chosen message is sent with the given id as wParam, and the click's mouse message as
    // lParam: RightUp gives WM_RBUTTONUP.
    routing.SetTrayTarget(WindowNumber(5), 9, WM_USER + 4);
    const auto message = routing.MessageFor(click);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->hwnd, WindowNumber(5));
    EXPECT_EQ(message->message, WM_USER + 4U);
    EXPECT_EQ(message->wParam, 9U);
    EXPECT_EQ(message->lParam, static_cast<LPARAM>(WM_RBUTTONUP));
}

}  // namespace
