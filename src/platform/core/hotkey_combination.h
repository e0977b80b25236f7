// A system-wide hotkey's key combination as RegisterHotKey takes it.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

struct HotKeyCombination {
    UINT modifiers = 0;   // MOD_ALT | MOD_CONTROL | MOD_SHIFT
    UINT virtualKey = 0;  // VK_* code
    friend bool operator==(const HotKeyCombination&, const HotKeyCombination&) = default;
};

}  // namespace platform
