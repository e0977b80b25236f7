/*
 * Maps the HOTKEYF_* modifier bits in a stored hotkey value's high word onto the MOD_* bits that a
 * system-wide hotkey registration takes.
 */
#include "hotkey/hotkey_value.h"

#include "platform/base/virtual_keys.h"

namespace hotkey_value {

UINT RegistrationModifiers(DWORD value)
{
    const WORD flags = Flags(value);
    UINT modifiers = 0;
    if ((flags & HOTKEYF_CONTROL) != 0) {
        modifiers |= MOD_CONTROL;
    }
    if ((flags & HOTKEYF_SHIFT) != 0) {
        modifiers |= MOD_SHIFT;
    }
    if ((flags & HOTKEYF_ALT) != 0) {
        modifiers |= MOD_ALT;
    }
    return modifiers;
}

}  // namespace hotkey_value
