// Keyboard and mouse input of the host's own windows, with no window manager: virtual
// keys, extended flags, typed text, auto-repeat, disabled surfaces, buttons, double
// clicks, the wheel, and the held-key state.
#include "display_fixture.h"

#include "platform/base/virtual_keys.h"

#include <X11/keysym.h>

namespace e2e {
namespace {

using platform::KeyEvent;
using platform::MouseAction;
using platform::MouseButton;
using platform::MouseEvent;

// The surface's client area in root coordinates: left 100, top 80, right 420, bottom 320. Tests
// add offsets to left and top to aim the pointer, so screen point (130, 120) is client point (30,
// 40).
constexpr RECT kSurfaceRect{100, 80, 420, 320};

// Each test starts on a display with no window manager, with one surface shown, viewable and
// focused, and an event log emptied of everything setup produced.
class X11InputTest : public DisplayFixture {
protected:
    // Empty options start the shared display with no window manager and no tray, once for the
    // whole suite.
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }

    void SetUp() override
    {
        DisplayFixture::SetUp();
        // With no host there is nothing to show; m_surface stays kNoSurface and the test body runs
        // against that.
        if (m_host == nullptr) {
            return;
        }
        m_surface = ShowSurface(*m_host, "Input", kSurfaceRect);
        const auto window = static_cast<Window>(m_host->NativeWindow(m_surface));
        // Activation waits until the server reports the window viewable, because X refuses input
        // focus for a window that is not viewable.
        ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_client->Viewable(window); }));
        m_host->ActivateSurface(m_surface);
        // Activation is asynchronous, and keys only reach the focused window, so setup waits for a
        // focused FocusEvent for this very surface.
        ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
            for (const platform::FocusEvent& focus : m_events.All<platform::FocusEvent>()) {
                if (focus.surface == m_surface && focus.focused) {
                    return true;
                }
            }
            return false;
        }));
        // Clearing here keeps the map and focus events out of every test's counts.
        m_events.Clear();
    }

    // Returns the key events since the last clear, then clears, so consecutive calls see separate
    // batches. A failed Barrier is only an EXPECT, so the test goes on with whatever did arrive.
    std::vector<KeyEvent> KeysSinceLast()
    {
        EXPECT_TRUE(Barrier(*m_host, m_events, m_surface));
        std::vector<KeyEvent> keys = m_events.All<KeyEvent>();
        m_events.Clear();
        return keys;
    }

    // Same as KeysSinceLast, for mouse events; the two share the log, so each call also drops the
    // other kind.
    std::vector<MouseEvent> MouseSinceLast()
    {
        EXPECT_TRUE(Barrier(*m_host, m_events, m_surface));
        std::vector<MouseEvent> mouse = m_events.All<MouseEvent>();
        m_events.Clear();
        return mouse;
    }

    platform::SurfaceId m_surface = platform::kNoSurface;
};

TEST_F(X11InputTest, KeysArriveAsVirtualKeysWithTheirTextAndExtendedFlag)
{
    // One row per key: the keysyms held around it, the key, Num Lock, then the expected virtual
    // key, extended flag and press text. Keypad Enter shares VK_RETURN with Return but is
    // extended; keypad 1 gives VK_NUMPAD1 and "1" with Num Lock on, while keypad End with it off
    // gives VK_END and no text.
    const struct {
        std::vector<KeySym> held;
        KeySym key;
        bool numLock;
        UINT virtualKey;
        bool extended;
        std::string text;
    } cases[] = {
        {{}, XK_a, false, 'A', false, "a"},
        {{XK_Shift_L}, XK_a, false, 'A', false, "A"},
        {{XK_Shift_L}, XK_1, false, '1', false, "!"},
        {{XK_Control_L}, XK_c, false, 'C', false, "\x03"},
        {{}, XK_Return, false, VK_RETURN, false, "\r"},
        {{}, XK_KP_Enter, false, VK_RETURN, true, "\r"},
        {{}, XK_KP_Divide, false, VK_DIVIDE, true, "/"},
        {{}, XK_Right, false, VK_RIGHT, true, ""},
        {{}, XK_Delete, false, VK_DELETE, true, ""},
        {{}, XK_KP_1, true, VK_NUMPAD0 + 1, false, "1"},
        {{}, XK_KP_End, false, VK_END, false, ""},
        {{}, XK_F7, false, VK_F7, false, ""},
        {{}, XK_bracketleft, false, VK_OEM_4, false, "["},
        {{}, XK_Control_R, false, VK_CONTROL, true, ""},
        {{}, XK_Alt_L, false, VK_MENU, false, ""},
        {{}, XK_Escape, false, VK_ESCAPE, false, "\x1b"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "keysym 0x" << std::hex << entry.key);
        // Locks are set before the log is cleared, so only the chord's own events are searched.
        m_client->SetLocks(false, entry.numLock);
        m_events.Clear();
        m_client->Chord(entry.held, entry.key);
        std::vector<KeyEvent> keys = KeysSinceLast();
        // The modifiers come and go around the key itself.
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const KeyEvent& event) {
            return event.down && event.virtualKey == entry.virtualKey;
        });
        ASSERT_NE(key, keys.end());
        EXPECT_EQ(key->surface, m_surface);
        EXPECT_EQ(key->extended, entry.extended);
        EXPECT_EQ(key->text, entry.text);
        // A single press and release is never a repeat.
        EXPECT_FALSE(key->repeat);
        // The release is searched from the press onward, so it must come after it, and it carries
        // no text.
        const auto release = std::find_if(key, keys.end(), [&](const KeyEvent& event) {
            return !event.down && event.virtualKey == entry.virtualKey;
        });
        ASSERT_NE(release, keys.end());
        EXPECT_TRUE(release->text.empty());
    }
}

TEST_F(X11InputTest, AHeldKeyRepeatsAsPressesMarkedRepeat)
{
    // Short repeat settings make several repeats arrive while the key is held.
    m_client->SetAutoRepeat(30, 10);
    m_client->Key(XK_x, true);
    // Four events while held means the first press plus at least three repeats.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_events.Count<KeyEvent>() >= 4; }));
    m_client->Key(XK_x, false);
    // A fresh press right after the release must not count as a repeat.
    m_client->Key(XK_x, true);
    m_client->Key(XK_x, false);
    const std::vector<KeyEvent> keys = KeysSinceLast();
    // With 7 events, indexes 1 to 3 must be repeats, 4 the release, 5 the fresh press and 6 its
    // release; the loop stops three short of the end for that reason.
    ASSERT_GE(keys.size(), 6u);
    EXPECT_TRUE(keys[0].down && !keys[0].repeat);
    for (std::size_t index = 1; index + 3 < keys.size(); ++index) {
        EXPECT_TRUE(keys[index].down && keys[index].repeat) << index;
    }
    const std::size_t last = keys.size() - 1;
    EXPECT_TRUE(!keys[last - 2].down && !keys[last - 2].repeat);
    EXPECT_TRUE(keys[last - 1].down && !keys[last - 1].repeat);
    EXPECT_TRUE(!keys[last].down && !keys[last].repeat);
}

TEST_F(X11InputTest, ADisabledSurfaceTakesNoInput)
{
    m_host->SetSurfaceEnabled(m_surface, false);
    // Client point (10, 10): inside the surface, so only the disabled state can keep the click
    // out.
    m_client->MovePointer(kSurfaceRect.left + 10, kSurfaceRect.top + 10);
    m_client->Button(Button1, true);
    m_client->Button(Button1, false);
    m_client->Chord({}, XK_a);
    // The barrier makes the zero counts mean the input was dropped, not that it was still on its
    // way.
    EXPECT_TRUE(Barrier(*m_host, m_events, m_surface));
    EXPECT_EQ(m_events.Count<KeyEvent>(), 0u);
    EXPECT_EQ(m_events.Count<MouseEvent>(), 0u);

    m_host->SetSurfaceEnabled(m_surface, true);
    m_client->Chord({}, XK_a);
    // Once enabled again, one unmodified chord gives exactly two key events: press and release.
    EXPECT_EQ(KeysSinceLast().size(), 2u);
}

TEST_F(X11InputTest, ButtonsDoubleClicksAndTheWheelArriveInClientCoordinates)
{
    const int x = kSurfaceRect.left + 30;
    const int y = kSurfaceRect.top + 40;
    m_client->MovePointer(x, y);
    // Drops the move events from positioning the pointer.
    MouseSinceLast();
    // Three clicks in place: the second press comes as DoubleClick in place of Down, and the third
    // starts over as a plain Down.
    for (int click = 0; click < 3; ++click) {
        m_client->Button(Button1, true);
        m_client->Button(Button1, false);
    }
    m_client->MovePointer(x + 20, y);
    m_client->Button(Button1, true);  // too far from the click before: a new click
    m_client->Button(Button1, false);
    m_client->Button(Button3, true);
    m_client->Button(Button3, false);
    // Buttons 4 and 5 are the X wheel; each press and release pair becomes one Wheel event of +120
    // or -120 and no button events.
    m_client->Button(Button4, true);
    m_client->Button(Button4, false);
    m_client->Button(Button5, true);
    m_client->Button(Button5, false);

    // Holds everything but moves; y is checked apart, since every event is at client y 40 (screen
    // 120 minus top 80).
    struct Seen {
        MouseAction action;
        MouseButton button;
        LONG x;
        int wheel;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const MouseEvent& mouse : MouseSinceLast()) {
        EXPECT_EQ(mouse.surface, m_surface);
        EXPECT_EQ(mouse.point.y, 40);
        if (mouse.action != MouseAction::Move) {
            seen.push_back({mouse.action, mouse.button, mouse.point.x, mouse.wheelDelta});
        }
    }
    const std::vector<Seen> expected{
        {MouseAction::Down, MouseButton::Left, 30, 0},        {MouseAction::Up, MouseButton::Left, 30, 0},
        {MouseAction::DoubleClick, MouseButton::Left, 30, 0}, {MouseAction::Up, MouseButton::Left, 30, 0},
        {MouseAction::Down, MouseButton::Left, 30, 0},        {MouseAction::Up, MouseButton::Left, 30, 0},
        {MouseAction::Down, MouseButton::Left, 50, 0},        {MouseAction::Up, MouseButton::Left, 50, 0},
        {MouseAction::Down, MouseButton::Right, 50, 0},       {MouseAction::Up, MouseButton::Right, 50, 0},
        {MouseAction::Wheel, MouseButton{}, 50, 120},         {MouseAction::Wheel, MouseButton{}, 50, -120},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(X11InputTest, KeyStateFollowsTheKeyboardAndButtons)
{
    EXPECT_FALSE(m_host->IsKeyDown(VK_SHIFT));
    m_client->Key(XK_Shift_R, true);
    // The right Shift sets both the generic VK_SHIFT and VK_RSHIFT, never VK_LSHIFT; nothing is
    // pumped between the key and the query.
    EXPECT_TRUE(m_host->IsKeyDown(VK_SHIFT));
    EXPECT_TRUE(m_host->IsKeyDown(VK_RSHIFT));
    EXPECT_FALSE(m_host->IsKeyDown(VK_LSHIFT));
    m_client->Key(XK_Shift_R, false);
    EXPECT_FALSE(m_host->IsKeyDown(VK_SHIFT));

    // The pointer is put inside the surface first, at client (5, 5).
    m_client->MovePointer(kSurfaceRect.left + 5, kSurfaceRect.top + 5);
    m_client->Button(Button1, true);
    EXPECT_TRUE(m_host->IsKeyDown(VK_LBUTTON));
    m_client->Button(Button1, false);
    EXPECT_FALSE(m_host->IsKeyDown(VK_LBUTTON));
}

}  // namespace
}  // namespace e2e
