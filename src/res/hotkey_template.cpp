// Dialog template 103: the hotkey properties dialog.
#include "res/templates.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/edit_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "res/resource_ids.h"

namespace quillet {

// Builds a new template on each call; each item lists class, text, id, x, y, width, height and
// style, and the list's order is the dialog's tab order.
platform::DialogTemplate HotkeyTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // 183 high because the last row, OK, Cancel and Preview at y 164 and 14 high, ends at 178,
    // which leaves a margin of 5.
    dialog.cx = 279;
    dialog.cy = 183;
    dialog.title = "Hotkey";
    // Style bundles shared by the rows below; kShown puts WS_VISIBLE on every control.
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kEdit = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kLabel = kShown | SS_LEFT;
    constexpr DWORD kCheck = kShown | WS_TABSTOP | BS_AUTOCHECKBOX;
    constexpr DWORD kButton = kShown | WS_TABSTOP | BS_PUSHBUTTON;
    // The ids 1000 to 1018 are written as numbers but must equal IDC_HOTKEY_PICTURE to IDC_PREVIEW
    // in resource_ids.h, so a change on one side needs the same change on the other. Browse at x
    // 220, y 74 sits on the Action row, right of the Action combo (x 105 plus 80 ends at 185). The
    // Action combo's CBS_DROPDOWN lets a verb be typed, while Run's CBS_DROPDOWNLIST allows only
    // its three entries. Each combo's height includes its dropped list.
    dialog.items = {
        {"Static", "", 1000, 7, 7, 18, 20, kShown | SS_ICON},
        {"Static", "&Name:", 1001, 40, 6, 60, 8, kLabel},
        {"Edit", "", 1002, 105, 4, 167, 13, kEdit},
        {"Static", "&Hotkey:", 1003, 40, 24, 60, 8, kLabel},
        {"msctls_hotkey32", "", 1004, 105, 21, 167, 13, kShown | WS_BORDER | WS_TABSTOP},
        {"Button", "&Enable", 1005, 105, 38, 167, 8, kCheck},
        {"Static", "", IDC_STATIC, 40, 51, 232, 1, kShown | SS_ETCHEDHORZ},
        {"Static", "&Target:", 1006, 40, 60, 60, 8, kLabel},
        {"Edit", "", 1007, 105, 58, 167, 13, kEdit},
        {"Button", "&Browse...", 1008, 220, 74, 52, 14, kButton},
        {"Static", "&Action:", 1009, 40, 78, 60, 8, kLabel},
        {"ComboBox", "", 1010, 105, 75, 80, 88, kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL},
        {"Static", "&Parameters:", 1011, 40, 95, 60, 8, kLabel},
        {"Edit", "", 1012, 105, 93, 167, 13, kEdit},
        {"Static", "&Start in:", 1013, 39, 112, 60, 8, kLabel},
        {"Edit", "", 1014, 105, 110, 167, 13, kEdit},
        {"Static", "&Run:", 1015, 39, 129, 60, 8, kLabel},
        {"ComboBox", "", 1016, 105, 127, 167, 52, kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
         0, {"Normal window", "Minimized", "Maximized"}},
        {"Button", "Pro&mpt for input", 1017, 105, 145, 167, 8, kCheck},
        {"Static", "", IDC_STATIC, 40, 158, 232, 1, kShown | SS_ETCHEDHORZ},
        {"Button", "Pre&view...", 1018, 110, 164, 52, 14, kButton},
        {"Button", "OK", IDOK, 165, 164, 52, 14, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"Button", "Cancel", IDCANCEL, 220, 164, 52, 14, kButton},
    };
    return dialog;
}

}  // namespace quillet
