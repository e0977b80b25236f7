#include "hotkey/hotkey_text.h"

#include "hotkey/hotkey_value.h"
#include "platform/base/virtual_keys.h"

#include <array>

namespace {

// Names of the keys that have one; every other code has none.
constexpr std::array<std::pair<WORD, std::string_view>, 28> kNamedKeys{{
    {0x03, "Break"},     {0x0C, "Clear"},   {0x0D, "Enter"},        {0x13, "Pause"},
    {0x14, "Caps Lock"}, {0x21, "Page Up"}, {0x22, "Page Down"},    {0x23, "End"},
    {0x24, "Home"},      {0x25, "Left"},    {0x26, "Up"},           {0x27, "Right"},
    {0x28, "Down"},      {0x29, "Select"},  {0x2B, "Execute"},      {0x2C, "Print Screen"},
    {0x2D, "Ins"},       {0x2E, "Del"},     {0x2F, "Help"},         {0x6A, "*"},
    {0x6B, ""},          {0x6C, "Separator"}, {0x6D, "-"},          {0x6E, "."},
    {0x6F, "/"},         {0x90, "Num Lock"}, {0x91, "Scroll Lock"}, {0x00, ""},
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
    if ((flags & HOTKEYF_CONTROL) != 0) {
        text += "Ctrl + ";
    }
    if ((flags & HOTKEYF_SHIFT) != 0) {
        text += "Shift + ";
    }
    if ((flags & HOTKEYF_ALT) != 0) {
        text += "Alt + ";
    }
    text += KeyName(hotkey_value::VirtualKey(hotkey));
    return text;
}
