#include "hotkey/hotkey_text.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    DWORD hotkey;
    const char* text;
};

TEST(HotkeyText, PrefixesInFixedOrderThenTheKeyName)
{
    const TextCase cases[] = {
        {0x40071, "Alt + F2"},
        {0x50071, "Shift + Alt + F2"},
        {0x70071, "Ctrl + Shift + Alt + F2"},
        {0x76, "F7"},
        {0, ""},
        {0x0B0024, "Ctrl + Shift + Home"},  // the extended-key flag adds nothing
        {0x030024, "Ctrl + Shift + Home"},
        {0x01006B, "Shift + "},             // the keypad add key has an empty name
        {0x020020, "Ctrl + "},              // Space has none
        {0x040008, "Alt + "},               // nor Backspace
        {0x87, "F24"},
        {0x70, "F1"},
        {0x30, "0"},
        {0x5A, "Z"},
        {0x60, "Num 0"},
        {0x69, "Num 9"},
        {0x6A, "*"},
        {0x6D, "-"},
        {0x6C, "Separator"},
        {0x03, "Break"},
        {0x2C, "Print Screen"},
        {0x2D, "Ins"},
        {0x2E, "Del"},
        {0x91, "Scroll Lock"},
        {0x92, ""},                         // past the named range
        {0x2A, ""},                         // VK_PRINT has no name
        {0xF00041, "A"},                    // unknown flag bits add nothing
        {0x2FFFF, "Ctrl + "},               // a code above 255 has no name
    };
    for (const TextCase& testCase : cases) {
        EXPECT_EQ(HotkeyText(testCase.hotkey), testCase.text) << std::hex << testCase.hotkey;
    }
}

}  // namespace
