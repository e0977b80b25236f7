// System-wide hotkeys as passive key grabs on the root window.
//
// A combination is grabbed on every keycode that carries its key, once for each state of
// the lock keys, so it fires whatever Caps Lock, Num Lock and Scroll Lock say. Another
// client's grab of the same keys makes the server refuse ours (BadAccess), and that is a
// failed registration, as is a key the keyboard does not have. A held combination fires
// once, not once per auto-repeat.
#pragma once

#include "platform/base/win_types.h"
#include "platform/host/host.h"
#include "platform/host/x11/x11_connection.h"
#include "platform/host/x11/x11_keyboard_map.h"

#include <bitset>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform::x11 {

class HotkeyGrabs {
public:
    HotkeyGrabs(Connection& connection, const KeyboardMap& keyboard);
    ~HotkeyGrabs();
    HotkeyGrabs(const HotkeyGrabs&) = delete;
    HotkeyGrabs& operator=(const HotkeyGrabs&) = delete;

    // modifiers: MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN; the key a VK_* code.
    bool Grab(int id, UINT modifiers, UINT virtualKey);
    // Grabs them all with one round trip to the server, errors matched to grabs by serial.
    // The answers are those Grab would give them one after another, in this order.
    std::vector<bool> GrabAll(std::span<const HotkeyGrab> grabs);
    // GrabAll in two halves: the grabs are sent at once and the answers collected later,
    // while other requests go on. Any other call in between collects them first.
    void SendAll(std::span<const HotkeyGrab> grabs);
    std::vector<bool> CollectAll();
    // Whether a press of the combination can ever reach a grab (see Grab's refusals).
    [[nodiscard]] bool CanDeliver(UINT modifiers, UINT virtualKey) const;
    void Release(int id);
    // Grabs every registration again after the keyboard map changed.
    void GrabAgain();

    // A key press reported to the root window: the id of the hotkey it fires, if any.
    std::optional<int> OnKeyPress(const XKeyEvent& event);
    void OnKeyRelease(const XKeyEvent& event);

private:
    struct Registration {
        int id = 0;
        UINT modifiers = 0;
        UINT virtualKey = 0;
        unsigned int mask = 0;
        std::vector<KeyCode> keycodes;
        std::vector<unsigned int> lockStates;  // the lock modifiers its grabs were made under
    };

    // Grabs sent and not yet checked.
    struct Batch {
        struct Sent {
            std::size_t index = 0;
            Registration registration;
            std::vector<std::pair<unsigned long, unsigned long>> requests;  // serials, first to last, per lock state
        };
        std::vector<HotkeyGrab> grabs;
        std::vector<bool> granted;
        std::vector<Sent> sent;
        std::vector<std::size_t> afterTheBatch;
        std::optional<ErrorTrap::Retention> retention;
        unsigned int firstLocks = 0;  // the lock modifiers whose grabs were sent first
    };

    // Sends the rest of the batch, if any, waits for the answers and keeps them for CollectAll.
    void Settle();
    // Queues the grab of every keycode of the registration under these lock modifiers.
    void SendVariant(Registration& registration, unsigned int locks);
    // The same for a grab of the batch, noting the serials of its requests.
    void SendVariantOf(Batch::Sent& grab, unsigned int locks);
    // The lock modifiers (Caps, Num, Scroll Lock) on right now.
    [[nodiscard]] unsigned int CurrentLocks() const;
    [[nodiscard]] std::vector<unsigned int> LockCombinations() const;
    [[nodiscard]] unsigned int MaskFor(UINT modifiers) const;
    [[nodiscard]] std::vector<KeyCode> KeycodesFor(UINT virtualKey) const;
    [[nodiscard]] bool OverlapsExisting(const Registration& candidate) const;
    // The registration for a combination, or none when it must be refused before asking the
    // server: a terminal switch, a key with no keycode, a combination already held here.
    [[nodiscard]] std::optional<Registration> Prepare(int id, UINT modifiers, UINT virtualKey) const;
    // Queues the grab of every variant, without waiting for the server.
    void SendGrabs(Registration& registration);
    // False when the server refused any of the grabs; those that succeeded are undone.
    bool GrabKeys(Registration& registration);
    void UngrabKeys(const Registration& registration);

    Connection& m_connection;
    const KeyboardMap& m_keyboard;
    std::vector<Registration> m_registrations;
    std::optional<Batch> m_pending;
    std::optional<std::vector<bool>> m_answers;
    std::bitset<256> m_held;  // keycodes of hotkeys held down right now
};

}  // namespace platform::x11
