/*
 * Checks that each kind of host event injected into a headless desktop reaches the one recording
 * top-level window as the matching message, or reaches no one. SetUp creates the window, registers
 * hotkey id 7 for Ctrl+Q, and makes the window the tray target with id 1 and message WM_USER + 3,
 * so hotkey and tray events have a receiver. Each table case clears the log, injects one event,
 * pumps, and compares the filtered list of messages and the first one's wParam.
 */
#include "platform/base/virtual_keys.h"
#include "support/headless_desktop.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::HostEvent;
using test_support::ReceivedMessage;

// One table row; an empty expected list means the event must produce none of the messages the test
// watches.
struct Case {
    std::string name;
    HostEvent event;
    std::vector<UINT> expected;  // messages the top-level window is told, in order
    WPARAM wParam = 0;           // of the first one
};

struct HostEventTranslatorTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    platform::Desktop& desktop = headless.desktop;
    test_support::RecordingWindow* window = nullptr;
    HWND handle = nullptr;
    // The host's id for the window, used to address system-command events and to make one that is
    // not ours.
    platform::SurfaceId surface = platform::kNoSurface;

    void SetUp() override
    {
        auto owned = std::make_unique<test_support::RecordingWindow>();
        window = owned.get();
        platform::CreateParams params;
        params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        params.rect = {10, 10, 200, 100};
        handle = desktop.CreateWindowObject(std::move(owned), params);
        surface = window->Surface();
        ASSERT_TRUE(desktop.RegisterHotKey(handle, 7, MOD_CONTROL, 'Q'));
        desktop.HotkeysAndTray().SetTrayTarget(handle, 1, WM_USER + 3);
        // Pumping lets the messages from creation and registration go by before the first case.
        desktop.PumpAll();
    }
};

// Host events become messages to the window they concern; an event for a surface that is
// not ours reaches no one.
TEST_F(HostEventTranslatorTest, EachHostEventBecomesItsMessage)
{
    const std::vector<Case> cases = {
        {"minimize request", platform::SystemCommandEvent{surface, platform::WindowManagerRequest::Minimize},
         {WM_SYSCOMMAND}, SC_MINIMIZE},
        {"close request", platform::SystemCommandEvent{surface, platform::WindowManagerRequest::Close},
         {WM_SYSCOMMAND}, SC_CLOSE},
        {"request for a surface not ours", platform::SystemCommandEvent{surface + 100, platform::WindowManagerRequest::Close},
         {}},
        {"hotkey", platform::HotkeyEvent{7}, {WM_HOTKEY}, 7},
        {"unregistered hotkey", platform::HotkeyEvent{8}, {}},
        {"tray click", platform::TrayEvent{platform::TrayClick::LeftUp, {}}, {WM_USER + 3}, 1},
        {"end of the session", platform::EndSessionEvent{}, {WM_QUERYENDSESSION, WM_ENDSESSION}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->log.onMessage = [](UINT message, WPARAM, LPARAM) { return message == WM_SYSCOMMAND; };
        window->log.Clear();
        headless.host.Inject(c.event);
        desktop.PumpAll();
        std::vector<UINT> told;
        for (const ReceivedMessage& received : window->log.messages) {
            // Only these five kinds are compared, so any other messages the window receives along
            // the way do not affect the result.
            if (received.message == WM_SYSCOMMAND || received.message == WM_HOTKEY || received.message == WM_USER + 3 ||
                received.message == WM_QUERYENDSESSION || received.message == WM_ENDSESSION) {
                told.push_back(received.message);
            }
        }
        EXPECT_EQ(told, c.expected);
        // The wParam is read from the first logged message of the first expected kind; for the end
        // of the session the row's default of 0 is expected on WM_QUERYENDSESSION.
        if (!c.expected.empty() && !window->log.messages.empty()) {
            EXPECT_EQ(window->log.Of(c.expected.front()).front().wParam, c.wParam);
        }
    }
    // The end-of-session row leaves the desktop reporting that the session is ending.
    EXPECT_TRUE(desktop.SessionEnding());
}

}  // namespace
