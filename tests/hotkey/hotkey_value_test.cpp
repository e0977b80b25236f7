/*
 * Checks the conversions of a stored hotkey value, with its flag byte in bits 16 to 23 and its key
 * in the low byte. It converts to and from the hotkey control's 16-bit value, where the flags sit
 * in the high byte, and to the modifiers for system-wide registration.
 */
#include "hotkey/hotkey_value.h"
#include "platform/base/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

struct ValueCase {
    const char* combination;
    DWORD value;
    WORD controlValue;  // high byte flags, low byte key
    UINT modifiers;     // for the system-wide registration
};

TEST(HotkeyValue, ConvertsBothWaysWithTheHotkeyControl)
{
    // For example, 0x50071 moves flag byte 0x05 above key 0x71 to give 0x0571. In the last row,
    // flag bit 0x08 gives no registration modifier, so 0x0B yields only MOD_CONTROL | MOD_SHIFT.
    const ValueCase cases[] = {
        {"F2", 0x71, 0x0071, 0},
        {"Shift + F2", 0x10071, 0x0171, MOD_SHIFT},
        {"Ctrl + F2", 0x20071, 0x0271, MOD_CONTROL},
        {"Alt + F2", 0x40071, 0x0471, MOD_ALT},
        {"Shift + Alt + F2", 0x50071, 0x0571, MOD_SHIFT | MOD_ALT},
        {"Ctrl + Shift + Alt + F2", 0x70071, 0x0771, MOD_CONTROL | MOD_SHIFT | MOD_ALT},
        {"Ctrl + Shift + extended Home", 0x0B0024, 0x0B24, MOD_CONTROL | MOD_SHIFT},
    };
    for (const ValueCase& testCase : cases) {
        SCOPED_TRACE(testCase.combination);
        EXPECT_EQ(hotkey_value::FromControlValue(testCase.controlValue), testCase.value);
        EXPECT_EQ(hotkey_value::ToControlValue(testCase.value), testCase.controlValue);
        EXPECT_EQ(hotkey_value::RegistrationModifiers(testCase.value), testCase.modifiers);
    }
    // These pin the decimal spellings of two values from the table.
    EXPECT_EQ(static_cast<long>(0x70071), 458865);
    EXPECT_EQ(static_cast<long>(0x40071), 262257);
}

TEST(HotkeyValue, OnlyTheLowBytesReachTheControl)
{
    // Bits beyond the control's 16-bit value are not sent to it.
    EXPECT_EQ(hotkey_value::ToControlValue(0x7F050071), 0x0571U);
    // Here 0x0101FF71 keeps flag byte 0x01 and key 0x71; both its top byte and the 0xFF byte
    // between flags and key are dropped.
    EXPECT_EQ(hotkey_value::ToControlValue(0x0101FF71), 0x0171U);
}

}  // namespace
