// The text the hotkey control shows for a key combination: the held modifiers (Ctrl, Shift,
// Alt, in that order) and the key's name joined with " + ", "None" for no combination.
//
// Keys of the extended block and their numeric-keypad twins share virtual-key codes; the
// extended flag tells them apart ("Home" against "Num 7").
#pragma once

#include "platform/base/win_types.h"

#include <string>

namespace platform {

// The name of one key, e.g. "A", "F2", "Page Up", "Num 0"; never empty.
std::string HotkeyControlKeyName(BYTE virtualKey, bool extended);

// "Ctrl + Shift + A", "F7", "None"; with modifiers but no key, "Ctrl + Alt + ".
// `modifiers` holds HOTKEYF_* flags.
std::string HotkeyControlText(BYTE virtualKey, BYTE modifiers);

}  // namespace platform
