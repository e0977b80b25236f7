// RegisterHotKey on a real X server, through the platform layer: a combination pressed while
// another program's window has the keyboard focus reaches its owner as WM_HOTKEY, whatever
// the lock keys say; one that another client holds cannot be registered.
#include "display_fixture.h"

#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/core/win_api.h"

#include <X11/keysym.h>

#include <chrono>
#include <vector>

namespace e2e {
namespace {

class HotkeyOwner : public platform::Window {
public:
    std::vector<WPARAM> hotkeys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HOTKEY) {
            hotkeys.push_back(wParam);
        }
        return platform::Window::WindowProc(message, wParam, lParam);
    }
};

class X11DesktopHotkeyTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }

    // Handles the desktop's messages until `count` hotkeys arrived or the time is up.
    static void PumpUntil(platform::Desktop& desktop, HWND owner, const HotkeyOwner& window, std::size_t count,
                          std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        desktop.SetTimer(owner, 1, 20);  // keeps the waits short
        desktop.RunUntil([&] { return window.hotkeys.size() < count && std::chrono::steady_clock::now() < deadline; });
        desktop.KillTimer(owner, 1);
    }
};

TEST_F(X11DesktopHotkeyTest, APressInAnotherProgramReachesTheOwnerWithEveryLockState)
{
    ASSERT_NE(m_host, nullptr);
    platform::Desktop desktop(*m_host);
    auto owned = std::make_unique<HotkeyOwner>();
    HotkeyOwner& window = *owned;
    platform::CreateParams params;
    params.text = "Hotkey owner";
    params.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    params.rect = {10, 10, 200, 100};
    const HWND owner = desktop.CreateWindowObject(std::move(owned), params);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(RegisterHotKey(owner, 42, MOD_CONTROL | MOD_ALT, 'J'));

    // Another program's window has the focus.
    Display* other = m_client->XDisplay();
    const ::Window focused = m_client->CreateWindow("Another program", 300, 300, 100, 100, true);
    XMapRaised(other, focused);
    XSync(other, False);
    XSetInputFocus(other, focused, RevertToParent, CurrentTime);
    XSync(other, False);

    const struct {
        bool capsLock;
        bool numLock;
    } lockStates[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    std::size_t expected = 0;
    for (const auto& locks : lockStates) {
        SCOPED_TRACE(testing::Message() << "Caps Lock " << locks.capsLock << ", Num Lock " << locks.numLock);
        m_client->SetLocks(locks.capsLock, locks.numLock);
        m_client->Chord({XK_Control_L, XK_Alt_L}, XK_j);
        PumpUntil(desktop, owner, window, ++expected);
        ASSERT_EQ(window.hotkeys.size(), expected);
        EXPECT_EQ(window.hotkeys.back(), 42U);
    }
    m_client->SetLocks(false, false);

    // A released combination sends nothing: a still-registered one pressed after it arrives
    // alone, and the server keeps the order of key events.
    ASSERT_TRUE(RegisterHotKey(owner, 43, MOD_CONTROL | MOD_ALT, 'L'));
    EXPECT_TRUE(UnregisterHotKey(owner, 42));
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_j);
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_l);
    PumpUntil(desktop, owner, window, expected + 1);
    ASSERT_EQ(window.hotkeys.size(), expected + 1) << "the sentinel combination never arrived";
    EXPECT_EQ(window.hotkeys.back(), 43U) << "an unregistered combination no longer arrives";
}

TEST_F(X11DesktopHotkeyTest, ACombinationAnotherClientHoldsCannotBeRegistered)
{
    ASSERT_NE(m_host, nullptr);
    platform::Desktop desktop(*m_host);
    platform::CreateParams params;
    params.text = "Hotkey owner";
    params.style = WS_POPUP | WS_CAPTION;
    params.rect = {10, 10, 200, 100};
    const HWND owner = desktop.CreateWindowObject(std::make_unique<HotkeyOwner>(), params);
    const unsigned int keycode = XKeysymToKeycode(m_client->XDisplay(), XK_k);
    ASSERT_TRUE(m_client->GrabKey(keycode, ControlMask));
    EXPECT_FALSE(RegisterHotKey(owner, 7, MOD_CONTROL, 'K'));
    EXPECT_TRUE(RegisterHotKey(owner, 8, MOD_CONTROL | MOD_SHIFT, 'K')) << "other modifiers are still free";
}

}  // namespace
}  // namespace e2e
