// The readable text of a hotkey value: "Ctrl + ", "Shift + " and "Alt + " in that fixed
// order, then the key's name. A key without a name adds nothing; the extended-key flag and
// other bits add nothing either.
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <string_view>

std::string HotkeyText(DWORD hotkey);
// The name of a virtual-key code, or the empty text when it has none.
std::string_view KeyName(WORD virtualKey);
