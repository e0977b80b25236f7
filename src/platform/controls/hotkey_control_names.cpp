/*
 * Turns a hotkey value's key code and modifier flags into the text the hotkey control shows.
 * Letters and digits name themselves, and function and keypad digit keys get a number from their
 * offset in their contiguous code range. Other known keys come from a table, where the extended
 * flag picks the second name. Any other code is shown in hex. HotkeyControlText puts the modifiers
 * in front in a fixed order and passes HOTKEYF_EXT on as that extended flag.
 */
#include "platform/controls/hotkey_control_names.h"

#include "platform/base/virtual_keys.h"

#include <cstdio>

namespace platform {
namespace {

// One table entry: a virtual-key code and the name used when the key arrives without the extended
// flag.
struct KeyName {
    UINT virtualKey;
    const char* name;
    // The extended block's key that sends the same code with the extended flag, if any.
    const char* extendedName;
};

// The extended block's navigation keys share their codes with the numeric keypad's.
constexpr KeyName kKeyNames[] = {
    {VK_CANCEL, "Break", nullptr},
    {VK_BACK, "Backspace", nullptr},
    {VK_TAB, "Tab", nullptr},
    {VK_CLEAR, "Num 5", nullptr},
    {VK_RETURN, "Enter", "Num Enter"},
    {VK_PAUSE, "Pause", nullptr},
    {VK_CAPITAL, "Caps Lock", nullptr},
    {VK_ESCAPE, "Esc", nullptr},
    {VK_SPACE, "Space", nullptr},
    {VK_PRIOR, "Num 9", "Page Up"},
    {VK_NEXT, "Num 3", "Page Down"},
    {VK_END, "Num 1", "End"},
    {VK_HOME, "Num 7", "Home"},
    {VK_LEFT, "Num 4", "Left"},
    {VK_UP, "Num 8", "Up"},
    {VK_RIGHT, "Num 6", "Right"},
    {VK_DOWN, "Num 2", "Down"},
    {VK_SELECT, "Select", nullptr},
    {VK_PRINT, "Print", nullptr},
    {VK_EXECUTE, "Execute", nullptr},
    {VK_SNAPSHOT, "Print Screen", nullptr},
    {VK_INSERT, "Num 0", "Insert"},
    {VK_DELETE, "Num Del", "Delete"},
    {VK_HELP, "Help", nullptr},
    {VK_APPS, "Application", nullptr},
    {VK_MULTIPLY, "Num *", nullptr},
    {VK_ADD, "Num +", nullptr},
    {VK_SEPARATOR, "Num Separator", nullptr},
    {VK_SUBTRACT, "Num -", nullptr},
    {VK_DECIMAL, "Num .", nullptr},
    {VK_DIVIDE, "Num /", nullptr},
    {VK_NUMLOCK, "Num Lock", nullptr},
    {VK_SCROLL, "Scroll Lock", nullptr},
    {VK_OEM_1, ";", nullptr},
    {VK_OEM_PLUS, "=", nullptr},
    {VK_OEM_COMMA, ",", nullptr},
    {VK_OEM_MINUS, "-", nullptr},
    {VK_OEM_PERIOD, ".", nullptr},
    {VK_OEM_2, "/", nullptr},
    {VK_OEM_3, "`", nullptr},
    {VK_OEM_4, "[", nullptr},
    {VK_OEM_5, "\\", nullptr},
    {VK_OEM_6, "]", nullptr},
    {VK_OEM_7, "'", nullptr},
};

}  // namespace

std::string HotkeyControlKeyName(BYTE virtualKey, bool extended)
{
    // Virtual-key codes for letters and digits equal their uppercase ASCII characters, so the code
    // itself is the name.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return std::string(1, static_cast<char>(virtualKey));
    }
    // The F keys have consecutive codes: VK_F1 + 6 gives 6 - 0 + 1 = 7, so "F7".
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
        return "F" + std::to_string(virtualKey - VK_F1 + 1);
    }
    // The keypad digits are consecutive too: VK_NUMPAD0 + 3 gives "Num 3".
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        return "Num " + std::to_string(virtualKey - VK_NUMPAD0);
    }
    // The first matching entry wins. The extended name is used only when the entry has one, so an
    // extended VK_RETURN reads "Num Enter" while an extended VK_BACK still reads "Backspace".
    for (const KeyName& key : kKeyNames) {
        if (key.virtualKey == virtualKey) {
            return (extended && key.extendedName != nullptr) ? key.extendedName : key.name;
        }
    }
    // Codes in no table and no range, e.g. 0xE5, read "Key 0xE5". Sixteen bytes hold those eight
    // characters and the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "Key 0x%02X", static_cast<unsigned>(virtualKey));
    return name;
}

std::string HotkeyControlText(BYTE virtualKey, BYTE modifiers)
{
    std::string text;
    // Modifiers are appended Ctrl, Shift, Alt, whatever the bit order, each with a trailing " + ":
    // HOTKEYF_CONTROL | HOTKEYF_SHIFT with 'A' gives "Ctrl + Shift + A".
    if ((modifiers & HOTKEYF_CONTROL) != 0) {
        text += "Ctrl + ";
    }
    if ((modifiers & HOTKEYF_SHIFT) != 0) {
        text += "Shift + ";
    }
    if ((modifiers & HOTKEYF_ALT) != 0) {
        text += "Alt + ";
    }
    // Key code 0 means no key yet, so modifiers alone leave the trailing " + ".
    if (virtualKey != 0) {
        text += HotkeyControlKeyName(virtualKey, (modifiers & HOTKEYF_EXT) != 0);
    }
    // Text stays empty only when no Ctrl, Shift or Alt bit is set and the key is 0 (HOTKEYF_EXT
    // alone adds nothing); that reads "None".
    return text.empty() ? "None" : text;
}

}  // namespace platform
