/*
 * Turns a hotkey value into display text. HotkeyText prefixes Ctrl, Shift and Alt in that fixed
 * order from the value's flags, then appends KeyName for its virtual key. KeyName handles digits,
 * letters, numeric pad and function keys by range, then searches the named-key table, and gives
 * empty text for zero or any unnamed code.
 */
#include "hotkey/hotkey_text.h"

#include "hotkey/hotkey_value.h"
#include "platform/base/virtual_keys.h"

#include <array>

namespace {

// Names of the keys that have one; every other code has none.
constexpr std::array<std::pair<UINT, std::string_view>, 27> kNamedKeys{{
    {VK_CANCEL, "Break"},
    {VK_CLEAR, "Clear"},
    {VK_RETURN, "Enter"},
    {VK_PAUSE, "Pause"},
    {VK_CAPITAL, "Caps Lock"},
    {VK_PRIOR, "Page Up"},
    {VK_NEXT, "Page Down"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_SELECT, "Select"},
    {VK_EXECUTE, "Execute"},
    {VK_SNAPSHOT, "Print Screen"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
    {VK_HELP, "Help"},
    {VK_MULTIPLY, "*"},
    {VK_ADD, ""},
    {VK_SEPARATOR, "Separator"},
    {VK_SUBTRACT, "-"},
    {VK_DECIMAL, "."},
    {VK_DIVIDE, "/"},
    {VK_NUMLOCK, "Num Lock"},
    {VK_SCROLL, "Scroll Lock"},
}};

constexpr std::array<std::string_view, 10> kNumpadNames{"Num 0", "Num 1", "Num 2", "Num 3", "Num 4",
                                                         "Num 5", "Num 6", "Num 7", "Num 8", "Num 9"};
constexpr std::array<std::string_view, 24> kFunctionNames{
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
constexpr std::string_view kDigitsAndLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

std::string_view KeyName(WORD virtualKey)
{
    if (virtualKey >= '0' && virtualKey <= '9') {
        // Slices a one-character view of a static string, so the returned view never dangles. For
        // example, 'C' sits at offset 12 (10 + 2) and gives "C".
        return kDigitsAndLetters.substr(virtualKey - '0', 1);
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return kDigitsAndLetters.substr(10 + (virtualKey - 'A'), 1);
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        return kNumpadNames[virtualKey - VK_NUMPAD0];
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
        return kFunctionNames[virtualKey - VK_F1];
    }
    // Zero means no key and returns empty without scanning the table.
    if (virtualKey == 0) {
        return {};
    }
    for (const auto& [code, name] : kNamedKeys) {
        if (code == virtualKey) {
            return name;
        }
    }
    return {};
}

std::string HotkeyText(DWORD hotkey)
{
    std::string text;
    const WORD flags = hotkey_value::Flags(hotkey);
    // For example, Ctrl and Alt set on key 'K' give "Ctrl + Alt + K".
    if ((flags & HOTKEYF_CONTROL) != 0) {
        text += "Ctrl + ";
    }
    if ((flags & HOTKEYF_SHIFT) != 0) {
        text += "Shift + ";
    }
    if ((flags & HOTKEYF_ALT) != 0) {
        text += "Alt + ";
    }
    // When the key has no name, the text ends in " + " after the modifiers, or is empty when no
    // flag is set.
    text += KeyName(hotkey_value::VirtualKey(hotkey));
    return text;
}
