#include "platform/host/x11/x11_hotkey_grabs.h"

#include "platform/base/virtual_keys.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace platform::x11 {

namespace {

// How many grab requests go to the server before waiting for it (see Settle).
constexpr std::size_t kGrabsPerSlice = 96;

constexpr unsigned int kModifierBits = ShiftMask | ControlMask | Mod1Mask | Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask;

// The server switches virtual terminals on Ctrl+Alt+F1 to F12 before any client sees the
// press: a grab of them succeeds but can never fire.
bool IsTerminalSwitch(UINT modifiers, UINT virtualKey)
{
    const UINT both = MOD_CONTROL | MOD_ALT;
    return (modifiers & both) == both && virtualKey >= VK_F1 && virtualKey <= VK_F12;
}

}  // namespace

HotkeyGrabs::HotkeyGrabs(Connection& connection, const KeyboardMap& keyboard)
    : m_connection(connection), m_keyboard(keyboard)
{
}

HotkeyGrabs::~HotkeyGrabs()
{
    if (!m_connection.Lost() && (!m_registrations.empty() || m_pending)) {
        XUngrabKey(m_connection.XDisplay(), AnyKey, AnyModifier, m_connection.Root());
        XFlush(m_connection.XDisplay());
    }
}

bool HotkeyGrabs::Grab(int id, UINT modifiers, UINT virtualKey)
{
    Settle();
    std::optional<Registration> registration = Prepare(id, modifiers, virtualKey);
    if (!registration || !GrabKeys(*registration)) {
        return false;
    }
    m_registrations.push_back(std::move(*registration));
    return true;
}

std::vector<bool> HotkeyGrabs::GrabAll(std::span<const HotkeyGrab> grabs)
{
    SendAll(grabs);
    return CollectAll();
}

void HotkeyGrabs::SendAll(std::span<const HotkeyGrab> grabs)
{
    Settle();
    m_answers.reset();
    Batch& batch = m_pending.emplace();
    batch.grabs.assign(grabs.begin(), grabs.end());
    batch.granted.assign(grabs.size(), false);
    if (m_connection.Lost()) {
        return;
    }
    Display* display = m_connection.XDisplay();
    batch.retention.emplace(m_connection.Errors(), NextRequest(display));
    // The server checks each grab against all those the screen holds, so a batch takes it
    // longer the more it grows. The grabs for the lock keys as they are now go first: with
    // those held, every combination works, and the other lock states follow at collection.
    batch.firstLocks = CurrentLocks();
    // A grab that shares a key with an earlier one of the batch waits for that one's answer,
    // as it would have one after the other.
    std::unordered_set<std::uint64_t> keysInBatch;
    const auto key = [](unsigned int mask, KeyCode keycode) { return (std::uint64_t{mask} << 8) | keycode; };
    for (std::size_t index = 0; index < grabs.size(); ++index) {
        std::optional<Registration> registration = Prepare(grabs[index].id, grabs[index].modifiers, grabs[index].virtualKey);
        if (!registration) {
            continue;
        }
        if (std::any_of(registration->keycodes.begin(), registration->keycodes.end(),
                        [&](KeyCode keycode) { return keysInBatch.contains(key(registration->mask, keycode)); })) {
            batch.afterTheBatch.push_back(index);
            continue;
        }
        for (const KeyCode keycode : registration->keycodes) {
            keysInBatch.insert(key(registration->mask, keycode));
        }
        Batch::Sent& sent = batch.sent.emplace_back(Batch::Sent{index, std::move(*registration), {}});
        SendVariantOf(sent, batch.firstLocks);
    }
    // The server takes these grabs now, while the caller goes on.
    XFlush(display);
}

std::vector<bool> HotkeyGrabs::CollectAll()
{
    Settle();
    return std::exchange(m_answers, std::nullopt).value_or(std::vector<bool>{});
}

void HotkeyGrabs::Settle()
{
    if (!m_pending) {
        return;
    }
    std::vector<bool> granted = std::move(m_pending->granted);
    const std::vector<HotkeyGrab> grabs = std::move(m_pending->grabs);
    const std::vector<std::size_t> afterTheBatch = std::move(m_pending->afterTheBatch);
    if (!m_connection.Lost() && m_pending->retention) {
        Display* display = m_connection.XDisplay();
        // In slices, each waited for: between them the server serves the other clients, the
        // window manager mapping our window among them, instead of waiting for the whole lot.
        std::size_t sentInSlice = 0;
        for (Batch::Sent& grab : m_pending->sent) {
            for (const unsigned int locks : LockCombinations()) {
                if (locks != m_pending->firstLocks) {
                    SendVariantOf(grab, locks);
                    sentInSlice += grab.registration.keycodes.size();
                }
            }
            if (sentInSlice >= kGrabsPerSlice) {
                XSync(display, False);
                sentInSlice = 0;
            }
        }
        XSync(display, False);
        bool refused = false;
        const auto isRefused = [this](const Batch::Sent& grab) {
            return std::any_of(grab.requests.begin(), grab.requests.end(), [this](const auto& requests) {
                return m_connection.Errors().HasError(requests.first, requests.second, BadAccess);
            });
        };
        for (Batch::Sent& grab : m_pending->sent) {
            if (isRefused(grab)) {
                UngrabKeys(grab.registration);
                refused = true;
            } else {
                granted[grab.index] = true;
                m_registrations.push_back(std::move(grab.registration));
            }
        }
        if (refused) {
            // So that the keys are free for others by the time the refusals are known.
            XSync(display, False);
        }
    }
    m_pending.reset();
    for (const std::size_t index : afterTheBatch) {
        granted[index] = Grab(grabs[index].id, grabs[index].modifiers, grabs[index].virtualKey);
    }
    m_answers = std::move(granted);
}

bool HotkeyGrabs::CanDeliver(UINT modifiers, UINT virtualKey) const
{
    return !IsTerminalSwitch(modifiers, virtualKey) && !KeycodesFor(virtualKey).empty();
}

void HotkeyGrabs::Release(int id)
{
    Settle();
    for (auto registration = m_registrations.begin(); registration != m_registrations.end();) {
        if (registration->id == id) {
            if (!m_connection.Lost()) {
                UngrabKeys(*registration);
            }
            registration = m_registrations.erase(registration);
        } else {
            ++registration;
        }
    }
    if (!m_connection.Lost()) {
        XFlush(m_connection.XDisplay());
    }
}

void HotkeyGrabs::GrabAgain()
{
    Settle();
    if (m_connection.Lost() || m_registrations.empty()) {
        return;
    }
    // Only the grabs the new map moves are released and made again: a press that came in
    // between would go to the focused window instead. A keyboard that merely takes over
    // from another (the first key typed on it) changes nothing.
    const std::vector<unsigned int> locks = LockCombinations();
    std::vector<Registration> previous = std::move(m_registrations);
    m_registrations.clear();
    std::vector<HotkeyGrab> moved;
    for (Registration& registration : previous) {
        if (registration.mask == MaskFor(registration.modifiers) &&
            registration.keycodes == KeycodesFor(registration.virtualKey) &&
            std::is_permutation(registration.lockStates.begin(), registration.lockStates.end(), locks.begin(), locks.end())) {
            m_registrations.push_back(std::move(registration));
        } else {
            UngrabKeys(registration);
            moved.push_back(HotkeyGrab{registration.id, registration.modifiers, registration.virtualKey});
        }
    }
    if (moved.empty()) {
        return;
    }
    m_held.reset();
    // A combination the new layout lacks, or that another client took meanwhile, is lost.
    GrabAll(moved);
}

std::optional<int> HotkeyGrabs::OnKeyPress(const XKeyEvent& event)
{
    const unsigned int pressed = event.state & kModifierBits & ~m_keyboard.LockMasks();
    const auto match = std::find_if(m_registrations.begin(), m_registrations.end(), [&](const Registration& registration) {
        return registration.mask == pressed &&
               std::find(registration.keycodes.begin(), registration.keycodes.end(), event.keycode) !=
                   registration.keycodes.end();
    });
    if (match == m_registrations.end() || event.keycode >= m_held.size()) {
        return std::nullopt;
    }
    // With detectable auto-repeat, a held key repeats as presses without releases.
    if (m_held.test(event.keycode)) {
        return std::nullopt;
    }
    m_held.set(event.keycode);
    return match->id;
}

void HotkeyGrabs::OnKeyRelease(const XKeyEvent& event)
{
    if (event.keycode < m_held.size()) {
        m_held.reset(event.keycode);
    }
}

std::vector<unsigned int> HotkeyGrabs::LockCombinations() const
{
    std::vector<unsigned int> locks{LockMask};
    for (const unsigned int mask : {m_keyboard.NumLockMask(), m_keyboard.ScrollLockMask()}) {
        if (mask != 0 && std::find(locks.begin(), locks.end(), mask) == locks.end()) {
            locks.push_back(mask);
        }
    }
    std::vector<unsigned int> combinations;
    for (unsigned int subset = 0; subset < (1u << locks.size()); ++subset) {
        unsigned int combination = 0;
        for (std::size_t bit = 0; bit < locks.size(); ++bit) {
            if ((subset & (1u << bit)) != 0) {
                combination |= locks[bit];
            }
        }
        combinations.push_back(combination);
    }
    return combinations;
}

unsigned int HotkeyGrabs::MaskFor(UINT modifiers) const
{
    unsigned int mask = 0;
    if ((modifiers & MOD_SHIFT) != 0) {
        mask |= ShiftMask;
    }
    if ((modifiers & MOD_CONTROL) != 0) {
        mask |= ControlMask;
    }
    if ((modifiers & MOD_ALT) != 0) {
        mask |= m_keyboard.AltMask();
    }
    if ((modifiers & MOD_WIN) != 0) {
        mask |= m_keyboard.SuperMask();
    }
    return mask;
}

std::vector<KeyCode> HotkeyGrabs::KeycodesFor(UINT virtualKey) const
{
    std::vector<KeyCode> keycodes;
    for (const KeySymbol keysym : KeysymsForVirtualKey(virtualKey)) {
        for (const KeyCode keycode : m_keyboard.KeycodesFor(keysym)) {
            if (std::find(keycodes.begin(), keycodes.end(), keycode) == keycodes.end()) {
                keycodes.push_back(keycode);
            }
        }
    }
    return keycodes;
}

bool HotkeyGrabs::OverlapsExisting(const Registration& candidate) const
{
    // The server lets a client grab what it already holds, so our own registrations are
    // compared here: one combination, one registration.
    return std::any_of(m_registrations.begin(), m_registrations.end(), [&](const Registration& existing) {
        return existing.mask == candidate.mask &&
               std::any_of(candidate.keycodes.begin(), candidate.keycodes.end(), [&](KeyCode keycode) {
                   return std::find(existing.keycodes.begin(), existing.keycodes.end(), keycode) !=
                          existing.keycodes.end();
               });
    });
}

std::optional<HotkeyGrabs::Registration> HotkeyGrabs::Prepare(int id, UINT modifiers, UINT virtualKey) const
{
    if (m_connection.Lost() || IsTerminalSwitch(modifiers, virtualKey)) {
        return std::nullopt;
    }
    Registration registration{id, modifiers, virtualKey, MaskFor(modifiers), KeycodesFor(virtualKey)};
    // A key with no keycode must never become a grab of keycode 0, which is every key.
    if (registration.keycodes.empty() || OverlapsExisting(registration)) {
        return std::nullopt;
    }
    return registration;
}

void HotkeyGrabs::SendVariant(Registration& registration, unsigned int locks)
{
    registration.lockStates.push_back(locks);
    for (const KeyCode keycode : registration.keycodes) {
        XGrabKey(m_connection.XDisplay(), keycode, registration.mask | locks, m_connection.Root(), False,
                 GrabModeAsync, GrabModeAsync);
    }
}

void HotkeyGrabs::SendVariantOf(Batch::Sent& grab, unsigned int locks)
{
    Display* display = m_connection.XDisplay();
    const unsigned long first = NextRequest(display);
    SendVariant(grab.registration, locks);
    grab.requests.emplace_back(first, NextRequest(display) - 1);
}

unsigned int HotkeyGrabs::CurrentLocks() const
{
    XkbStateRec state{};
    if (XkbGetState(m_connection.XDisplay(), XkbUseCoreKbd, &state) != Success) {
        return 0;
    }
    return state.locked_mods & m_keyboard.LockMasks();
}

void HotkeyGrabs::SendGrabs(Registration& registration)
{
    for (const unsigned int locks : LockCombinations()) {
        SendVariant(registration, locks);
    }
}

bool HotkeyGrabs::GrabKeys(Registration& registration)
{
    Display* display = m_connection.XDisplay();
    const unsigned long first = NextRequest(display);
    SendGrabs(registration);
    const unsigned long last = NextRequest(display) - 1;
    XSync(display, False);
    if (!m_connection.Errors().HasError(first, last, BadAccess)) {
        return true;
    }
    // Synchronously, so that the keys are free for others by the time the refusal is known.
    UngrabKeys(registration);
    XSync(display, False);
    return false;
}

void HotkeyGrabs::UngrabKeys(const Registration& registration)
{
    for (const KeyCode keycode : registration.keycodes) {
        for (const unsigned int locks : registration.lockStates) {
            XUngrabKey(m_connection.XDisplay(), keycode, registration.mask | locks, m_connection.Root());
        }
    }
}

}  // namespace platform::x11
