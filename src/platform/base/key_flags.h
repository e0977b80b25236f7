// The flags a key message carries in its LPARAM, as one typed value: how often the key
// repeated, whether it is an extended key, whether Alt is held and whether the key was
// already down. Everything that reads a key message's flags decodes them here.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

struct KeyFlags {
    int repeatCount = 1;
    BYTE scanCode = 0;
    bool extended = false;
    bool altHeld = false;
    bool wasDown = false;
    bool releasing = false;

    static constexpr KeyFlags FromLParam(LPARAM lParam)
    {
        const auto bits = static_cast<std::uintptr_t>(lParam);
        KeyFlags flags;
        flags.repeatCount = static_cast<int>(bits & 0xFFFF);
        flags.scanCode = static_cast<BYTE>((bits >> 16) & 0xFF);
        flags.extended = (bits & (std::uintptr_t{1} << 24)) != 0;
        flags.altHeld = (bits & (std::uintptr_t{1} << 29)) != 0;
        flags.wasDown = (bits & (std::uintptr_t{1} << 30)) != 0;
        flags.releasing = (bits & (std::uintptr_t{1} << 31)) != 0;
        return flags;
    }

    [[nodiscard]] constexpr LPARAM ToLParam() const
    {
        std::uintptr_t bits = static_cast<std::uintptr_t>(repeatCount) & 0xFFFF;
        bits |= static_cast<std::uintptr_t>(scanCode) << 16;
        bits |= extended ? std::uintptr_t{1} << 24 : 0;
        bits |= altHeld ? std::uintptr_t{1} << 29 : 0;
        bits |= wasDown ? std::uintptr_t{1} << 30 : 0;
        bits |= releasing ? std::uintptr_t{1} << 31 : 0;
        return static_cast<LPARAM>(bits);
    }

    friend constexpr bool operator==(const KeyFlags&, const KeyFlags&) = default;
};

}  // namespace platform
