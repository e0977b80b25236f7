// Where system-wide hotkey presses and notification-area clicks go. Each registered hotkey
// id belongs to one window and is grabbed on the host once; the tray icon's clicks go to one
// window as its callback message, (icon id, mouse message).
//
// A window about to register many combinations can have them grabbed ahead, in one exchange
// with the host (PrepareHotKeys); each RegisterHotKey of a prepared combination then takes
// its answer from there at once. A prepared grab answers under a grab id of its own until it
// is claimed by a registration. The combinations of a window not made yet can be asked for
// even earlier (PrepareHotKeysAhead), while the window is being made; their answers are
// collected when first needed, and their grabs claimed by that window's registrations.
#pragma once

#include "platform/base/win_types.h"
#include "platform/core/hotkey_combination.h"
#include "platform/core/messages.h"
#include "platform/host/host.h"

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {

class HotkeyTrayRouting {
public:
    explicit HotkeyTrayRouting(Host& host) : m_host(host) {}

    // Fails when the id is taken here or the host cannot grab the combination.
    bool RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey);
    // Fails unless the id is registered by this owner.
    bool UnregisterHotKey(HWND owner, int id);
    // Grabs the combinations not yet registered or prepared, all at once, for owner's coming
    // registrations.
    void PrepareHotKeys(HWND owner, std::span<const HotKeyCombination> combinations);
    // Sends the grabs for a window still to be made, without waiting for the answers.
    void PrepareHotKeysAhead(std::span<const HotKeyCombination> combinations);
    // Releases what owner prepared and did not register, and what was prepared ahead and
    // claimed by no window.
    void ReleasePreparedHotKeys(HWND owner);
    void SetTrayTarget(HWND owner, UINT iconId, UINT callbackMessage);

    // The message to post for a press or a click; none when no window asked for it.
    [[nodiscard]] std::optional<MSG> MessageFor(const HotkeyEvent& event) const;
    [[nodiscard]] std::optional<MSG> MessageFor(const TrayEvent& event) const;
    // NIN_TRAYREACHABLE or NIN_TRAYUNREACHABLE to the icon's owner.
    [[nodiscard]] std::optional<MSG> MessageFor(const TrayReachabilityEvent& event) const;

private:
    struct Registration {
        HWND owner = nullptr;
        int grabId = 0;  // the id the host knows the grab by
    };
    struct Prepared {
        HWND owner = nullptr;  // none while prepared ahead
        HotKeyCombination combination;
        int grabId = 0;
        bool granted = false;
    };

    // Grab requests for the combinations not yet prepared, added as prepared for owner.
    std::vector<HotkeyGrab> AddPrepared(HWND owner, std::span<const HotKeyCombination> combinations);
    // Takes the answers of the grabs prepared ahead, once they are needed.
    void CollectAnswersAhead();

    Host& m_host;
    std::unordered_map<int, Registration> m_registrations;  // by registration id
    std::unordered_map<int, int> m_idOfPreparedGrab;         // claimed prepared grabs: grab id to id
    std::vector<Prepared> m_prepared;
    int m_lastPreparedGrabId = 0;  // prepared grabs count down from -1, clear of registration ids
    // The prepared entries from this index on wait for the host's answers; nothing is
    // removed from m_prepared before they arrive.
    std::optional<std::size_t> m_awaitingFrom;
    HWND m_trayOwner = nullptr;
    UINT m_trayIconId = 0;
    UINT m_trayCallbackMessage = 0;
};

}  // namespace platform
