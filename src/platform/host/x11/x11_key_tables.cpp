/*
 * Maps X keysyms to virtual-key codes and back. Letters, digits, keypad digits and F1–F24 are
 * worked out by offset from the start of their consecutive ranges. Every other key is found by a
 * linear search of kKeysymTable, which also gives the extended flag. The reverse direction tries
 * the ranges, then kExtraKeysyms for the sided modifiers and VK_PRINT, and only then searches
 * kKeysymTable, preferring keys outside the keypad.
 */
#include "platform/host/x11/x11_key_tables.h"

#include "platform/base/virtual_keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <array>

namespace platform::x11 {

namespace {

// Several keysyms may share one virtual key; the extended flag is what tells XK_Return and
// XK_KP_Enter apart once both have become VK_RETURN.
struct KeysymEntry {
    KeySymbol keysym;
    UINT virtualKey;
    bool extended;
};

// Keys whose keysym is not a letter, a digit or a function key.
constexpr std::array kKeysymTable{
    KeysymEntry{XK_BackSpace, VK_BACK, false},
    KeysymEntry{XK_Tab, VK_TAB, false},
    KeysymEntry{XK_ISO_Left_Tab, VK_TAB, false},
    KeysymEntry{XK_Clear, VK_CLEAR, false},
    KeysymEntry{XK_Return, VK_RETURN, false},
    KeysymEntry{XK_KP_Enter, VK_RETURN, true},
    KeysymEntry{XK_Pause, VK_PAUSE, false},
    KeysymEntry{XK_Break, VK_CANCEL, true},
    KeysymEntry{XK_Scroll_Lock, VK_SCROLL, false},
    KeysymEntry{XK_Escape, VK_ESCAPE, false},
    KeysymEntry{XK_space, VK_SPACE, false},
    KeysymEntry{XK_Prior, VK_PRIOR, true},
    KeysymEntry{XK_Next, VK_NEXT, true},
    KeysymEntry{XK_End, VK_END, true},
    KeysymEntry{XK_Home, VK_HOME, true},
    KeysymEntry{XK_Left, VK_LEFT, true},
    KeysymEntry{XK_Up, VK_UP, true},
    KeysymEntry{XK_Right, VK_RIGHT, true},
    KeysymEntry{XK_Down, VK_DOWN, true},
    KeysymEntry{XK_Select, VK_SELECT, false},
    KeysymEntry{XK_Print, VK_SNAPSHOT, true},
    KeysymEntry{XK_Sys_Req, VK_SNAPSHOT, true},
    KeysymEntry{XK_Execute, VK_EXECUTE, false},
    KeysymEntry{XK_Insert, VK_INSERT, true},
    KeysymEntry{XK_Delete, VK_DELETE, true},
    KeysymEntry{XK_Help, VK_HELP, false},
    KeysymEntry{XK_Super_L, VK_LWIN, true},
    KeysymEntry{XK_Super_R, VK_RWIN, true},
    KeysymEntry{XK_Menu, VK_APPS, true},
    KeysymEntry{XK_KP_Multiply, VK_MULTIPLY, false},
    KeysymEntry{XK_KP_Add, VK_ADD, false},
    KeysymEntry{XK_KP_Separator, VK_SEPARATOR, false},
    KeysymEntry{XK_KP_Subtract, VK_SUBTRACT, false},
    KeysymEntry{XK_KP_Decimal, VK_DECIMAL, false},
    KeysymEntry{XK_KP_Divide, VK_DIVIDE, true},
    // The keypad with Num Lock off: the navigation keys, outside the extended block.
    KeysymEntry{XK_KP_Insert, VK_INSERT, false},
    KeysymEntry{XK_KP_Delete, VK_DELETE, false},
    KeysymEntry{XK_KP_Home, VK_HOME, false},
    KeysymEntry{XK_KP_End, VK_END, false},
    KeysymEntry{XK_KP_Prior, VK_PRIOR, false},
    KeysymEntry{XK_KP_Next, VK_NEXT, false},
    KeysymEntry{XK_KP_Left, VK_LEFT, false},
    KeysymEntry{XK_KP_Up, VK_UP, false},
    KeysymEntry{XK_KP_Right, VK_RIGHT, false},
    KeysymEntry{XK_KP_Down, VK_DOWN, false},
    KeysymEntry{XK_KP_Begin, VK_CLEAR, false},
    KeysymEntry{XK_Num_Lock, VK_NUMLOCK, true},
    KeysymEntry{XK_Caps_Lock, VK_CAPITAL, false},
    KeysymEntry{XK_Shift_L, VK_SHIFT, false},
    KeysymEntry{XK_Shift_R, VK_SHIFT, false},
    KeysymEntry{XK_Control_L, VK_CONTROL, false},
    KeysymEntry{XK_Control_R, VK_CONTROL, true},
    KeysymEntry{XK_Alt_L, VK_MENU, false},
    KeysymEntry{XK_Meta_L, VK_MENU, false},
    KeysymEntry{XK_Alt_R, VK_MENU, true},
    KeysymEntry{XK_ISO_Level3_Shift, VK_MENU, true},
    KeysymEntry{XK_semicolon, VK_OEM_1, false},
    KeysymEntry{XK_equal, VK_OEM_PLUS, false},
    KeysymEntry{XK_comma, VK_OEM_COMMA, false},
    KeysymEntry{XK_minus, VK_OEM_MINUS, false},
    KeysymEntry{XK_period, VK_OEM_PERIOD, false},
    KeysymEntry{XK_slash, VK_OEM_2, false},
    KeysymEntry{XK_grave, VK_OEM_3, false},
    KeysymEntry{XK_bracketleft, VK_OEM_4, false},
    KeysymEntry{XK_backslash, VK_OEM_5, false},
    KeysymEntry{XK_bracketright, VK_OEM_6, false},
    KeysymEntry{XK_apostrophe, VK_OEM_7, false},
};

// Virtual keys with no keysym of their own in the table above.
struct ExtraEntry {
    UINT virtualKey;
    KeySymbol keysym;
};
// Used only by KeysymsForVirtualKey. VirtualKeyForKeysym never yields these codes, because it maps
// XK_Shift_L and the other sided keysyms to the plain VK_SHIFT, VK_CONTROL and VK_MENU. A code may
// appear more than once, and every keysym it has is returned: VK_RMENU gives XK_Alt_R and
// XK_ISO_Level3_Shift.
constexpr std::array kExtraKeysyms{
    ExtraEntry{VK_PRINT, XK_Print},
    ExtraEntry{VK_LSHIFT, XK_Shift_L},
    ExtraEntry{VK_RSHIFT, XK_Shift_R},
    ExtraEntry{VK_LCONTROL, XK_Control_L},
    ExtraEntry{VK_RCONTROL, XK_Control_R},
    ExtraEntry{VK_LMENU, XK_Alt_L},
    ExtraEntry{VK_RMENU, XK_Alt_R},
    ExtraEntry{VK_RMENU, XK_ISO_Level3_Shift},
};

// Letter and digit virtual keys equal their uppercase character codes, so the ranges are 'A'..'Z'
// and '0'..'9'.
constexpr UINT kVirtualKeyZero = '0';
constexpr UINT kVirtualKeyA = 'A';
// F1 through F24. Both directions add an offset to XK_F1 or VK_F1, which relies on each run being
// consecutive.
constexpr int kFunctionKeyCount = 24;

}  // namespace

// The inclusive range also holds the keypad's Num Lock off keysyms, such as XK_KP_Home and
// XK_KP_Enter. KeysymsForVirtualKey depends on that to rank them after the main keys.
bool IsKeypadKeysym(KeySymbol keysym)
{
    return keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
}

// The range tests run before the table, so letters, digits and function keys are never looked up
// there. Keysyms found nowhere, such as Unicode keysyms, give no value.
std::optional<VirtualKey> VirtualKeyForKeysym(KeySymbol keysym)
{
    if (keysym >= XK_a && keysym <= XK_z) {
        // Both cases give one code: XK_q gives 'A' + ('q' - 'a') = 'A' + 16 = 'Q'.
        return VirtualKey{static_cast<UINT>(kVirtualKeyA + (keysym - XK_a)), false};
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        return VirtualKey{static_cast<UINT>(kVirtualKeyA + (keysym - XK_A)), false};
    }
    if (keysym >= XK_0 && keysym <= XK_9) {
        return VirtualKey{static_cast<UINT>(kVirtualKeyZero + (keysym - XK_0)), false};
    }
    // Only digit keysyms, which the keyboard reports while Num Lock is on, give VK_NUMPAD0..9.
    // With Num Lock off the same keys reach the table's non-extended navigation entries.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        return VirtualKey{static_cast<UINT>(VK_NUMPAD0 + (keysym - XK_KP_0)), false};
    }
    if (keysym >= XK_F1 && keysym < XK_F1 + kFunctionKeyCount) {
        return VirtualKey{static_cast<UINT>(VK_F1 + (keysym - XK_F1)), false};
    }
    // The first matching entry wins.
    for (const KeysymEntry& entry : kKeysymTable) {
        if (entry.keysym == keysym) {
            return VirtualKey{entry.virtualKey, entry.extended};
        }
    }
    return std::nullopt;
}

// Letters map to the lowercase keysym only: VK 'C' gives XK_a + 2 = XK_c. KeyboardMap::KeycodesFor
// indexes levels 1 and 2 of each key, so the key that also carries XK_C is still found.
std::vector<KeySymbol> KeysymsForVirtualKey(UINT virtualKey)
{
    if (virtualKey >= kVirtualKeyA && virtualKey <= 'Z') {
        return {XK_a + (virtualKey - kVirtualKeyA)};
    }
    if (virtualKey >= kVirtualKeyZero && virtualKey <= '9') {
        return {XK_0 + (virtualKey - kVirtualKeyZero)};
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        return {XK_KP_0 + (virtualKey - VK_NUMPAD0)};
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
        return {XK_F1 + (virtualKey - VK_F1)};
    }
    std::vector<KeySymbol> keysyms;
    for (const ExtraEntry& entry : kExtraKeysyms) {
        if (entry.virtualKey == virtualKey) {
            keysyms.push_back(entry.keysym);
        }
    }
    // Once the extras match, the table is not searched, so the sided codes never pick up the
    // generic entries.
    if (!keysyms.empty()) {
        return keysyms;
    }
    // The keys outside the keypad come first: Return rather than the keypad's Enter, Home
    // rather than the keypad's Home. Keys found only on the keypad use the keypad's.
    for (const bool keypad : {false, true}) {
        for (const KeysymEntry& entry : kKeysymTable) {
            if (entry.virtualKey == virtualKey && IsKeypadKeysym(entry.keysym) == keypad) {
                keysyms.push_back(entry.keysym);
            }
        }
        if (!keysyms.empty()) {
            break;
        }
    }
    return keysyms;
}

}  // namespace platform::x11
