/*
 * Keeps the hotkey registrations and the tray target, and turns the host's hotkey and tray events
 * into messages for their owners. A registration either grabs its combination on the host itself,
 * under its own id, or claims a grab made earlier by PrepareHotKeys or PrepareHotKeysAhead, whose
 * grab ids count down from -1. Claimed grabs are remembered from grab id to registration id, so
 * MessageFor can put the registration id in WM_HOTKEY whichever way the grab was made. Every
 * method that changes the prepared list first collects any answers still owed for grabs sent
 * ahead, so the index those answers are written from still points at the right entries.
 */
#include "platform/core/hotkey_tray_routing.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace platform {
namespace {

// The mouse message a tray click reports to the icon's owner.
UINT MouseMessageOf(TrayClick click)
{
    switch (click) {
    case TrayClick::LeftDown:
        return WM_LBUTTONDOWN;
    case TrayClick::LeftUp:
        return WM_LBUTTONUP;
    case TrayClick::LeftDoubleClick:
        return WM_LBUTTONDBLCLK;
    case TrayClick::RightDown:
        return WM_RBUTTONDOWN;
    case TrayClick::RightUp:
        return WM_RBUTTONUP;
    case TrayClick::RightDoubleClick:
        return WM_RBUTTONDBLCLK;
    }
    // Reached only for a value outside the enumeration.
    return WM_LBUTTONDOWN;
}

}  // namespace

bool HotkeyTrayRouting::RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey)
{
    CollectAnswersAhead();
    // A taken id fails before any prepared grab is claimed or the host is asked, so the existing
    // registration keeps its grab.
    if (m_registrations.contains(id)) {
        return false;
    }
    const HotKeyCombination combination{modifiers, virtualKey};
    // What was prepared ahead goes to the first window that registers it.
    const auto prepared = std::find_if(m_prepared.begin(), m_prepared.end(), [&](const Prepared& candidate) {
        // An entry prepared ahead has no owner yet, so any window may claim it; an entry prepared
        // by another window is left for that window.
        return (candidate.owner == owner || candidate.owner == nullptr) && candidate.combination == combination;
    });
    if (prepared != m_prepared.end()) {
        const Prepared claimed = *prepared;
        // The entry is removed whether or not the host granted it, so a refused combination fails
        // once and a later attempt for it asks the host directly.
        m_prepared.erase(prepared);
        if (!claimed.granted) {
            return false;
        }
        m_registrations[id] = Registration{owner, claimed.grabId};
        // Example: grab -3 claimed by id 7 stores registration 7 with grab id -3 and maps -3 to 7,
        // so a press reported as -3 becomes WM_HOTKEY with wParam 7.
        m_idOfPreparedGrab[claimed.grabId] = id;
        return true;
    }
    if (!m_host.GrabHotkey(id, modifiers, virtualKey)) {
        return false;
    }
    // Grabbed directly, the host knows the grab by the registration id itself.
    m_registrations[id] = Registration{owner, id};
    return true;
}

bool HotkeyTrayRouting::UnregisterHotKey(HWND owner, int id)
{
    CollectAnswersAhead();
    const auto found = m_registrations.find(id);
    // Another window's id is not released, even when it is registered.
    if (found == m_registrations.end() || found->second.owner != owner) {
        return false;
    }
    m_host.ReleaseHotkey(found->second.grabId);
    // Drops the mapping a claimed prepared grab left, so a later press under that grab id finds no
    // registration.
    m_idOfPreparedGrab.erase(found->second.grabId);
    m_registrations.erase(found);
    return true;
}

std::vector<HotkeyGrab> HotkeyTrayRouting::AddPrepared(HWND owner, std::span<const HotKeyCombination> combinations)
{
    const auto key = [](const HotKeyCombination& combination) {
        // Packs a combination into one set key with the modifiers in the high 32 bits: modifiers 2
        // with key 0x41 gives 0x0000000200000041.
        return (std::uint64_t{combination.modifiers} << 32) | combination.virtualKey;
    };
    std::unordered_set<std::uint64_t> known;
    // Only prepared entries are looked at; a combination already registered directly is still sent
    // to the host.
    for (const Prepared& prepared : m_prepared) {
        known.insert(key(prepared.combination));
    }
    std::vector<HotkeyGrab> grabs;
    for (const HotKeyCombination& combination : combinations) {
        // A combination asked for twice, or asked for ahead, is grabbed once; a second
        // registration of it fails as it would have without the preparation.
        if (known.insert(key(combination)).second) {
            // Grab ids go -1, -2 and on, so no two prepared grabs share one; entries and grabs are
            // appended in the same order, which the callers rely on to match answers by index.
            m_prepared.push_back(Prepared{owner, combination, --m_lastPreparedGrabId, false});
            grabs.push_back(HotkeyGrab{m_lastPreparedGrabId, combination.modifiers, combination.virtualKey});
        }
    }
    return grabs;
}

void HotkeyTrayRouting::PrepareHotKeys(HWND owner, std::span<const HotKeyCombination> combinations)
{
    CollectAnswersAhead();
    // Entries added below start at this index, so answer i belongs to m_prepared[first + i].
    const std::size_t first = m_prepared.size();
    const std::vector<HotkeyGrab> grabs = AddPrepared(owner, combinations);
    const std::vector<bool> granted = m_host.GrabHotkeys(grabs);
    // Stops at the shorter list: an entry left without an answer stays not granted and its
    // registration fails.
    for (std::size_t index = 0; index < grabs.size() && index < granted.size(); ++index) {
        m_prepared[first + index].granted = granted[index];
    }
}

void HotkeyTrayRouting::PrepareHotKeysAhead(std::span<const HotKeyCombination> combinations)
{
    CollectAnswersAhead();
    const std::size_t first = m_prepared.size();
    const std::vector<HotkeyGrab> grabs = AddPrepared(nullptr, combinations);
    // Returns without the answers; the entries stay not granted until CollectAnswersAhead reads
    // them.
    m_host.SendHotkeyGrabs(grabs);
    // Remembered so that the next call touching the list reads the answers before anything is
    // removed from it.
    m_awaitingFrom = first;
}

void HotkeyTrayRouting::CollectAnswersAhead()
{
    if (!m_awaitingFrom) {
        return;
    }
    const std::size_t first = *m_awaitingFrom;
    // Cleared before collecting, so the answers are read only once.
    m_awaitingFrom.reset();
    const std::vector<bool> granted = m_host.CollectHotkeyGrabs();
    // Bounded by both lists, so extra answers are ignored and entries without one stay not
    // granted.
    for (std::size_t index = 0; first + index < m_prepared.size() && index < granted.size(); ++index) {
        m_prepared[first + index].granted = granted[index];
    }
}

void HotkeyTrayRouting::ReleasePreparedHotKeys(HWND owner)
{
    CollectAnswersAhead();
    // Removes owner's entries and every unclaimed ahead entry; only a granted grab is released on
    // the host, as a refused one holds nothing there.
    std::erase_if(m_prepared, [&](const Prepared& prepared) {
        if (prepared.owner != owner && prepared.owner != nullptr) {
            return false;
        }
        if (prepared.granted) {
            m_host.ReleaseHotkey(prepared.grabId);
        }
        return true;
    });
}

void HotkeyTrayRouting::SetTrayTarget(HWND owner, UINT iconId, UINT callbackMessage)
{
    // A null owner turns tray messages off: both tray MessageFor overloads then return none.
    m_trayOwner = owner;
    m_trayIconId = iconId;
    m_trayCallbackMessage = callbackMessage;
}

std::optional<MSG> HotkeyTrayRouting::MessageFor(const HotkeyEvent& event) const
{
    // event.id is the host's grab id: a claimed prepared grab maps back to its registration id,
    // and any other id is taken as a registration id.
    const auto claimed = m_idOfPreparedGrab.find(event.id);
    const int id = claimed != m_idOfPreparedGrab.end() ? claimed->second : event.id;
    const auto found = m_registrations.find(id);
    // A prepared grab not yet claimed belongs to no registration: its press goes nowhere.
    if (found == m_registrations.end() || found->second.grabId != event.id) {
        return std::nullopt;
    }
    // wParam is the registration id; lParam stays zero.
    return MSG{found->second.owner, WM_HOTKEY, static_cast<WPARAM>(id), 0, 0};
}

std::optional<MSG> HotkeyTrayRouting::MessageFor(const TrayEvent& event) const
{
    if (m_trayOwner == nullptr) {
        return std::nullopt;
    }
    // wParam carries the icon id and lParam the mouse message, so a right release gives (icon id,
    // WM_RBUTTONUP).
    return MSG{m_trayOwner, m_trayCallbackMessage, m_trayIconId, static_cast<LPARAM>(MouseMessageOf(event.click)), 0};
}

std::optional<MSG> HotkeyTrayRouting::MessageFor(const TrayReachabilityEvent& event) const
{
    if (m_trayOwner == nullptr) {
        return std::nullopt;
    }
    const UINT code = event.reachable ? NIN_TRAYREACHABLE : NIN_TRAYUNREACHABLE;
    return MSG{m_trayOwner, m_trayCallbackMessage, m_trayIconId, static_cast<LPARAM>(code), 0};
}

}  // namespace platform
