// System-wide hotkeys on a real X server: grabs, lock keys, conflicts with other programs,
// keys that cannot fire, auto-repeat and keyboard remapping.
#include "display_fixture.h"
#include "key_press_counter.h"

#include "platform/base/virtual_keys.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace e2e {
namespace {

using platform::HotkeyEvent;

// A bare server with no window manager: hotkeys here are root-window key grabs.
class X11HotkeyTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }

    // Each test gets a surface that FiredSinceLast passes to Barrier before reading the recorded
    // events.
    void SetUp() override
    {
        DisplayFixture::SetUp();
        if (m_host != nullptr) {
            m_barrierSurface = m_host->CreateSurface(platform::SurfaceOptions{});
        }
    }

    // The ids of the hotkeys the host reported since the last call.
    std::vector<int> FiredSinceLast()
    {
        // The barrier comes first so that key presses sent before this call have been handled.
        // Clear then makes the next call see only newer hotkeys.
        EXPECT_TRUE(Barrier(*m_host, m_events, m_barrierSurface));
        std::vector<int> ids;
        for (const HotkeyEvent& event : m_events.All<HotkeyEvent>()) {
            ids.push_back(event.id);
        }
        m_events.Clear();
        return ids;
    }

    platform::SurfaceId m_barrierSurface = platform::kNoSurface;
};

TEST_F(X11HotkeyTest, FiresWhateverTheLockKeysSayAndOnlyForItsExactModifiers)
{
    ASSERT_TRUE(m_host->GrabHotkey(7, MOD_CONTROL | MOD_ALT, 'H'));
    const struct {
        bool capsLock;
        bool numLock;
    } lockStates[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& locks : lockStates) {
        SCOPED_TRACE(testing::Message() << "Caps Lock " << locks.capsLock << ", Num Lock " << locks.numLock);
        m_client->SetLocks(locks.capsLock, locks.numLock);
        m_client->Chord({XK_Control_L, XK_Alt_L}, XK_h);
        // Each of the four lock states must fire exactly once with id 7.
        EXPECT_EQ(FiredSinceLast(), std::vector<int>{7});
    }
    m_client->SetLocks(false, false);
    // Ctrl alone and Ctrl+Alt+Shift carry the wrong modifiers, so only the right-hand Ctrl+Alt
    // chord fires: one 7.
    m_client->Chord({XK_Control_L}, XK_h);
    m_client->Chord({XK_Control_L, XK_Alt_L, XK_Shift_L}, XK_h);
    m_client->Chord({XK_Control_R, XK_Alt_R}, XK_h);  // either Ctrl and Alt key is the modifier
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{7});
}

TEST_F(X11HotkeyTest, KeysAcrossTheKeyboardFireTheirOwnIds)
{
    const struct {
        UINT modifiers;
        UINT virtualKey;
        std::vector<KeySym> held;
        KeySym key;
    } cases[] = {
        {MOD_ALT, VK_F1 + 4, {XK_Alt_L}, XK_F5},
        {MOD_CONTROL | MOD_SHIFT, VK_OEM_1, {XK_Control_L, XK_Shift_L}, XK_semicolon},
        {MOD_CONTROL | MOD_ALT, '7', {XK_Control_L, XK_Alt_L}, XK_7},
        {MOD_CONTROL, VK_NUMPAD0 + 5, {XK_Control_L}, XK_KP_5},
        {MOD_CONTROL | MOD_ALT, VK_DECIMAL, {XK_Control_L, XK_Alt_L}, XK_KP_Decimal},
        {MOD_SHIFT, VK_PAUSE, {XK_Shift_L}, XK_Pause},
        {MOD_CONTROL, VK_SNAPSHOT, {XK_Control_L}, XK_Print},
        {MOD_ALT, VK_DELETE, {XK_Alt_L}, XK_Delete},
        {MOD_CONTROL | MOD_ALT, VK_LEFT, {XK_Control_L, XK_Alt_L}, XK_Left},
        {MOD_CONTROL | MOD_ALT, VK_OEM_MINUS, {XK_Control_L, XK_Alt_L}, XK_minus},
        {MOD_WIN, 'E', {XK_Super_L}, XK_e},
    };
    // Num Lock on makes XK_KP_5 and XK_KP_Decimal the keypad's symbols.
    m_client->SetLocks(false, true);  // the keypad types digits
    int id = 100;
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "virtual key 0x" << std::hex << entry.virtualKey);
        // Ids run 101, 102, and so on; each chord must fire only the id grabbed just before it.
        ASSERT_TRUE(m_host->GrabHotkey(++id, entry.modifiers, entry.virtualKey));
        m_client->Chord(entry.held, entry.key);
        EXPECT_EQ(FiredSinceLast(), std::vector<int>{id});
    }
}

TEST_F(X11HotkeyTest, CombinationsHeldElsewhereFailWithoutLeavingGrabsBehind)
{
    Display* display = m_client->XDisplay();
    const unsigned int keycodeJ = XKeysymToKeycode(display, XK_j);
    // The modifier bit that Num Lock sits on on this server, used to name the lock variants.
    const unsigned int numLock = XkbKeysymToModifiers(display, XK_Num_Lock);

    // Another program holds Ctrl+Shift+J, only in its Num Lock variant.
    ASSERT_TRUE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask | numLock));
    // One variant held by the other client refuses the whole hotkey.
    EXPECT_FALSE(m_host->GrabHotkey(1, MOD_CONTROL | MOD_SHIFT, 'J'));
    // The host kept none of the variants it got before the refusal.
    EXPECT_TRUE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask));
    EXPECT_TRUE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask | LockMask));

    // Ungrabbing with AnyModifier also drops the variants the client just took, freeing every
    // variant of J.
    XUngrabKey(display, static_cast<int>(keycodeJ), AnyModifier, m_client->Root());
    m_client->Sync();
    EXPECT_TRUE(m_host->GrabHotkey(1, MOD_CONTROL | MOD_SHIFT, 'J'));
    // The other program now cannot take it, and neither can a second id of the host.
    EXPECT_FALSE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask));
    // A second id for the same combination is refused as well.
    EXPECT_FALSE(m_host->GrabHotkey(2, MOD_CONTROL | MOD_SHIFT, 'J'));

    // Only after id 1 is released can id 2 take the combination.
    m_host->ReleaseHotkey(1);
    EXPECT_TRUE(m_host->GrabHotkey(2, MOD_CONTROL | MOD_SHIFT, 'J'));
    m_client->Chord({XK_Control_L, XK_Shift_L}, XK_j);
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{2});
    m_host->ReleaseHotkey(2);
    m_client->Chord({XK_Control_L, XK_Shift_L}, XK_j);
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{});
}

TEST_F(X11HotkeyTest, ABatchIsAnsweredGrabByGrabAsIfGrabbedOneAfterAnother)
{
    Display* display = m_client->XDisplay();
    const unsigned int keycodeJ = XKeysymToKeycode(display, XK_j);
    const unsigned int keycodeK = XKeysymToKeycode(display, XK_k);
    const unsigned int numLock = XkbKeysymToModifiers(display, XK_Num_Lock);
    // Another program holds Ctrl+Shift+J in its Num Lock variant only, and Alt+K.
    ASSERT_TRUE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask | numLock));
    ASSERT_TRUE(m_client->GrabKey(keycodeK, Mod1Mask));

    const platform::HotkeyGrab batch[] = {
        {1, MOD_CONTROL | MOD_ALT, 'A'},
        {2, MOD_CONTROL | MOD_SHIFT, 'J'},  // refused by a lock variant
        {3, MOD_CONTROL | MOD_ALT, 'A'},    // the first holds it
        {4, MOD_ALT, VK_F1 + 12},           // F13: no key on this keyboard
        {5, MOD_CONTROL | MOD_ALT, VK_F1},  // the server's terminal switch
        {6, MOD_ALT, 'K'},
        {7, MOD_CONTROL | MOD_ALT, 'B'},
    };
    // Entry by entry: 1 is granted; 2 fails on the held Num Lock variant; 3 repeats 1's
    // combination; 4 has no key; 5 is refused as in KeysThatCanNeverFireAreRefused; 6 is held by
    // the client; 7 is granted.
    EXPECT_EQ(m_host->GrabHotkeys(batch), (std::vector<bool>{true, false, false, false, false, false, true}));

    // The host holds A and B in their lock variants too, so the client is refused.
    EXPECT_FALSE(m_client->GrabKey(XKeysymToKeycode(display, XK_a), ControlMask | Mod1Mask | LockMask));
    EXPECT_FALSE(m_client->GrabKey(XKeysymToKeycode(display, XK_b), ControlMask | Mod1Mask | numLock));
    // Of the refused one, the variants the server had granted were given back.
    EXPECT_TRUE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask));
    EXPECT_TRUE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask | LockMask));

    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_b);
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_a);
    // The events come in press order: B, then A.
    EXPECT_EQ(FiredSinceLast(), (std::vector<int>{7, 1}));
}

// SendHotkeyGrabs sends the requests now and CollectHotkeyGrabs returns the answers later. The
// variant for the lock state at send time is requested first.
TEST_F(X11HotkeyTest, ABatchSentAheadHoldsTheLockStateOfTheMomentFirstAndIsAnsweredAtCollection)
{
    Display* display = m_client->XDisplay();
    const unsigned int keycodeA = XKeysymToKeycode(display, XK_a);
    const unsigned int keycodeJ = XKeysymToKeycode(display, XK_j);
    const unsigned int numLock = XkbKeysymToModifiers(display, XK_Num_Lock);
    // Num Lock is on while the batch is sent, so the Num Lock variants go first.
    m_client->SetLocks(false, true);
    // Another program holds Ctrl+Shift+J in its Caps Lock variant only, Alt+K in its Num Lock one.
    ASSERT_TRUE(m_client->GrabKey(keycodeJ, ControlMask | ShiftMask | LockMask));
    ASSERT_TRUE(m_client->GrabKey(XKeysymToKeycode(display, XK_k), Mod1Mask | numLock));

    const platform::HotkeyGrab batch[] = {
        {1, MOD_CONTROL | MOD_ALT, 'A'}, {2, MOD_CONTROL | MOD_SHIFT, 'J'}, {3, MOD_ALT, 'K'}};
    m_host->SendHotkeyGrabs(batch);
    // Other work meanwhile: Alt+K's refusal comes in with its replies, before it is asked for.
    const platform::SurfaceId other = m_host->CreateSurface(platform::SurfaceOptions{});
    m_host->DestroySurface(other);
    EXPECT_TRUE(Barrier(*m_host, m_events, m_barrierSurface));
    // After the barrier, A's Num Lock variant is already held, while the variant without locks is
    // not yet.
    EXPECT_TRUE(m_client->HeldElsewhere(keycodeA, ControlMask | Mod1Mask | numLock)) << "as the keyboard is now";
    EXPECT_FALSE(m_client->HeldElsewhere(keycodeA, ControlMask | Mod1Mask)) << "not yet";

    // Collection finishes the batch: A holds all four variants, and J gives back every variant it
    // got.
    EXPECT_EQ(m_host->CollectHotkeyGrabs(), (std::vector<bool>{true, false, false}));
    for (const unsigned int locks : {0U, static_cast<unsigned int>(LockMask), numLock, LockMask | numLock}) {
        EXPECT_TRUE(m_client->HeldElsewhere(keycodeA, ControlMask | Mod1Mask | locks)) << locks;
        // J's Caps Lock variant is skipped because the client itself holds it.
        if (locks != LockMask) {
            EXPECT_FALSE(m_client->HeldElsewhere(keycodeJ, ControlMask | ShiftMask | locks)) << "given back " << locks;
        }
    }
    m_client->SetLocks(false, false);
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_a);
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{1});
}

TEST_F(X11HotkeyTest, EveryRefusalOfALargeBatchIsMatchedToItsGrab)
{
    Display* display = m_client->XDisplay();
    // Another program holds every letter and digit whatever the modifiers: each of the
    // batch's grabs but the last meets four refusals, one per lock variant.
    std::vector<KeySym> keys;
    for (KeySym key = XK_a; key <= XK_z; ++key) {
        keys.push_back(key);
    }
    for (KeySym key = XK_0; key <= XK_9; ++key) {
        keys.push_back(key);
    }
    for (const KeySym key : keys) {
        // AnyModifier covers every modifier combination, lock variants included.
        ASSERT_TRUE(m_client->GrabKey(XKeysymToKeycode(display, key), AnyModifier));
    }
    std::vector<platform::HotkeyGrab> batch;
    for (const UINT modifiers : {MOD_CONTROL | MOD_ALT, MOD_CONTROL | MOD_SHIFT, MOD_ALT | MOD_SHIFT, MOD_CONTROL}) {
        for (const KeySym key : keys) {
            // Digit keysyms equal their virtual keys ('0' to '9'). Letters map from lowercase
            // keysyms to uppercase virtual keys: XK_c - XK_a + 'A' = 'C'. Digits pass `key <=
            // XK_9` because XK_9 lies below XK_a.
            const UINT virtualKey = key <= XK_9 ? static_cast<UINT>(key) : static_cast<UINT>(key - XK_a + 'A');
            // Ids run from 1 to 144 in push order.
            batch.push_back({static_cast<int>(batch.size()) + 1, modifiers, virtualKey});
        }
    }
    // Alt+F5 is held by no one, so only the last result is true.
    batch.push_back({1000, MOD_ALT, VK_F1 + 4});

    std::vector<bool> expected(batch.size(), false);
    expected.back() = true;
    EXPECT_EQ(m_host->GrabHotkeys(batch), expected);
    m_client->Chord({XK_Alt_L}, XK_F5);
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{1000});
}

TEST_F(X11HotkeyTest, KeysThatCanNeverFireAreRefused)
{
    const struct {
        UINT modifiers;
        UINT virtualKey;
    } refused[] = {
        {MOD_CONTROL | MOD_ALT, VK_F1},   // the server switches terminals
        {MOD_CONTROL | MOD_ALT, VK_F12},
        {MOD_CONTROL, VK_F1 + 12},        // F13: no key on this keyboard
        {MOD_ALT, VK_F24},
        {MOD_SHIFT, VK_CLEAR},
        {MOD_ALT, VK_SELECT},
        {MOD_ALT, VK_SEPARATOR},
        {MOD_ALT, 0},
        {MOD_ALT, 0xFF},
    };
    int id = 0;
    for (const auto& entry : refused) {
        EXPECT_FALSE(m_host->GrabHotkey(++id, entry.modifiers, entry.virtualKey))
            << "virtual key 0x" << std::hex << entry.virtualKey;
    }
    // A refused key grabbed nothing: any other key still reaches whoever has the focus.
    m_client->Chord({XK_Alt_L}, XK_a);
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{});
    // F1 with Ctrl alone, and F12 with Alt+Shift, are accepted; the refusal is only for the
    // combinations listed above.
    EXPECT_TRUE(m_host->GrabHotkey(++id, MOD_CONTROL, VK_F1));
    EXPECT_TRUE(m_host->GrabHotkey(++id, MOD_ALT | MOD_SHIFT, VK_F12));
}

TEST_F(X11HotkeyTest, AHeldCombinationFiresOnceUntilItsKeyIsReleased)
{
    ASSERT_TRUE(m_host->GrabHotkey(3, MOD_CONTROL | MOD_ALT, 'R'));
    // Fast auto-repeat, so repeats come within the wait below.
    m_client->SetAutoRepeat(30, 10);
    // Counts presses of R's keycode on the display, to show that the server really repeated the
    // held key.
    KeyPressCounter presses(Screen()->Name(), XKeysymToKeycode(m_client->XDisplay(), XK_r));
    ASSERT_TRUE(presses.Recording());
    m_client->Key(XK_Control_L, true);
    m_client->Key(XK_Alt_L, true);
    m_client->Key(XK_r, true);
    // The server repeats the held key; the press and four repeats reach the host.
    ASSERT_TRUE(presses.WaitFor(5, kDefaultTimeoutMilliseconds));
    m_client->Key(XK_r, false);
    // The whole held press, repeats included, fires the hotkey once.
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{3});
    // A fresh press after the release fires again.
    m_client->Key(XK_r, true);
    m_client->Key(XK_r, false);
    m_client->Key(XK_Alt_L, false);
    m_client->Key(XK_Control_L, false);
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{3});
}

TEST_F(X11HotkeyTest, AKeyboardChangeThatMovesNoneOfItsKeysLeavesAHeldCombinationAsItIs)
{
    Display* display = m_client->XDisplay();
    int minimum = 0;
    int maximum = 0;
    XDisplayKeycodes(display, &minimum, &maximum);
    KeyCode spare = 0;
    // Scans from the highest keycode down for one with no symbol, to use as a key the hotkey does
    // not involve.
    for (int keycode = maximum; keycode >= minimum && spare == 0; --keycode) {
        if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0) == NoSymbol) {
            spare = static_cast<KeyCode>(keycode);
        }
    }
    ASSERT_NE(spare, 0);
    ASSERT_TRUE(m_host->GrabHotkey(3, MOD_CONTROL | MOD_ALT, 'R'));
    m_client->SetAutoRepeat(30, 10);
    KeyPressCounter presses(Screen()->Name(), XKeysymToKeycode(display, XK_r));
    ASSERT_TRUE(presses.Recording());
    m_client->Key(XK_Control_L, true);
    m_client->Key(XK_Alt_L, true);
    m_client->Key(XK_r, true);
    ASSERT_TRUE(presses.WaitFor(3, kDefaultTimeoutMilliseconds));
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{3});

    // Another key gets a symbol: the map changed, the hotkey's keys did not.
    KeySym functionTwenty = XK_F20;
    // The mapping change reaches the host, but R, Ctrl and Alt stay where they were.
    XChangeKeyboardMapping(display, spare, 1, &functionTwenty, 1);
    m_client->Sync();
    // The mapping change fires nothing, and the wait below shows R still repeating, up to six
    // presses.
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{});
    ASSERT_TRUE(presses.WaitFor(6, kDefaultTimeoutMilliseconds));
    m_client->Key(XK_r, false);
    m_client->Key(XK_Alt_L, false);
    m_client->Key(XK_Control_L, false);
    // Releasing the keys fires nothing: it is still the same press, repeating.
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{}) << "still the same press, repeating";

    KeySym nothing = NoSymbol;
    // The spare key is emptied again; a new chord must fire as before.
    XChangeKeyboardMapping(display, spare, 1, &nothing, 1);
    m_client->Sync();
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_r);
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{3});
}

TEST_F(X11HotkeyTest, ARemappedKeyIsGrabbedWhereItNowIs)
{
    Display* display = m_client->XDisplay();
    int minimum = 0;
    int maximum = 0;
    XDisplayKeycodes(display, &minimum, &maximum);
    const KeyCode original = XKeysymToKeycode(display, XK_F9);
    KeyCode spare = 0;
    for (int keycode = maximum; keycode >= minimum && spare == 0; --keycode) {
        if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0) == NoSymbol) {
            spare = static_cast<KeyCode>(keycode);
        }
    }
    ASSERT_NE(spare, 0);
    // VK_F1 + 8 is F9.
    ASSERT_TRUE(m_host->GrabHotkey(9, MOD_SHIFT | MOD_ALT, VK_F1 + 8));

    KeySym nothing = NoSymbol;
    KeySym functionNine = XK_F9;
    // F9 leaves its keycode and moves to the spare one; the host must move its grab along.
    XChangeKeyboardMapping(display, original, 1, &nothing, 1);
    XChangeKeyboardMapping(display, spare, 1, &functionNine, 1);
    m_client->Sync();
    // The host hears of the change and grabs again before the next key arrives.
    EXPECT_EQ(FiredSinceLast(), std::vector<int>{});
    m_client->Key(XK_Shift_L, true);
    m_client->Key(XK_Alt_L, true);
    // Pressed by keycode, since F9's symbol now lives on the spare key.
    m_client->PressKeycode(spare, true);
    m_client->PressKeycode(spare, false);
    m_client->Key(XK_Alt_L, false);
    m_client->Key(XK_Shift_L, false);
    // Read before the keyboard is restored, so a failing expectation still leaves F9 where later
    // tests expect it.
    const std::vector<int> fired = FiredSinceLast();

    XChangeKeyboardMapping(display, spare, 1, &nothing, 1);
    XChangeKeyboardMapping(display, original, 1, &functionNine, 1);
    m_client->Sync();
    EXPECT_EQ(fired, std::vector<int>{9});
}

}  // namespace
}  // namespace e2e
