// The tables between X keysyms and the virtual-key codes the layer and the hotkey file use.
//
// A key event names a key by the keysym of its first level (so Shift+1 is still the '1'
// key); keypad keys follow Num Lock as the keyboard reports them. A hotkey names a
// virtual key, which maps to the keysyms whose keys are grabbed.
#pragma once

#include "platform/base/win_types.h"

#include <optional>
#include <vector>

namespace platform::x11 {

using KeySymbol = unsigned long;  // an X KeySym

struct VirtualKey {
    UINT code = 0;
    bool extended = false;  // a key of the extended block: arrows, Ins/Del/Home/End/PgUp/PgDn ...
    friend bool operator==(const VirtualKey&, const VirtualKey&) = default;
};

// The virtual key of a keysym, if it has one.
std::optional<VirtualKey> VirtualKeyForKeysym(KeySymbol keysym);
// Whether the keysym is one of the keypad's (those follow Num Lock).
bool IsKeypadKeysym(KeySymbol keysym);
// The keysyms whose keys carry a virtual key; empty for a code with no key.
std::vector<KeySymbol> KeysymsForVirtualKey(UINT virtualKey);

}  // namespace platform::x11
