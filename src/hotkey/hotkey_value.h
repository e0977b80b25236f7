// The hotkey value: the virtual-key code in the low word and the hotkey control's modifier
// flags (HOTKEYF_*) in the high word; 0 means no key. It names the record's section in the
// hotkey file, so its encoding is part of the file format.
#pragma once

#include "platform/base/win_types.h"

namespace hotkey_value {

// From the hotkey control's 16-bit value (flags in the high byte, key in the low byte).
constexpr DWORD FromControlValue(WORD controlValue)
{
    return (static_cast<DWORD>(HIBYTE(controlValue)) << 16) | LOBYTE(controlValue);
}

// To the hotkey control: the low byte of the high word shifted left by 8, OR the low byte.
constexpr WPARAM ToControlValue(DWORD value)
{
    return (static_cast<WPARAM>(LOBYTE(HIWORD(value))) << 8) | LOBYTE(value);
}

constexpr WORD Flags(DWORD value) { return HIWORD(value); }
constexpr WORD VirtualKey(DWORD value) { return LOWORD(value); }

// The modifiers of a system-wide registration: Ctrl, Shift and Alt; the extended-key flag
// is dropped.
UINT RegistrationModifiers(DWORD value);

}  // namespace hotkey_value
