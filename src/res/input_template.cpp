// Dialog template 104: the input dialog of a prompting hotkey. The Name row sits at the top
// but comes last in the tab order, so the focus starts in the Target box.
#include "res/templates.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/edit_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "res/resource_ids.h"

namespace quillet {

// The same layout as HotkeyTemplate without the Hotkey, Enable, Prompt and Preview rows, so each
// row moves up and the dialog is 137 high (OK at y 117 plus 14 is 131).
platform::DialogTemplate InputTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.cx = 279;
    dialog.cy = 137;
    dialog.title = "Input";
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kEdit = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kLabel = kShown | SS_LEFT;
    constexpr DWORD kButton = kShown | WS_TABSTOP | BS_PUSHBUTTON;
    // The ids have the same values as the properties dialog's, so one id means the same field in
    // both. The icon and Name rows are listed last, which puts them last in the tab order. The
    // Name edit has no WS_BORDER and is ES_READONLY, so it only shows the name.
    dialog.items = {
        {"Static", "&Target:", IDC_INPUT_TARGET_LABEL, 40, 26, 60, 8, kLabel},
        {"Edit", "", IDC_INPUT_TARGET, 105, 24, 167, 13, kEdit},
        {"Button", "&Browse...", IDC_INPUT_BROWSE, 220, 40, 52, 14, kButton},
        {"Static", "&Action:", IDC_INPUT_ACTION_LABEL, 40, 44, 60, 8, kLabel},
        {"ComboBox", "", IDC_INPUT_ACTION, 105, 41, 80, 88, kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL},
        {"Static", "&Parameters:", IDC_INPUT_PARAMETERS_LABEL, 40, 61, 60, 8, kLabel},
        {"Edit", "", IDC_INPUT_PARAMETERS, 105, 59, 167, 13, kEdit},
        {"Static", "&Start in:", IDC_INPUT_START_IN_LABEL, 39, 78, 60, 8, kLabel},
        {"Edit", "", IDC_INPUT_START_IN, 105, 76, 167, 13, kEdit},
        {"Static", "&Run:", IDC_INPUT_RUN_LABEL, 39, 95, 60, 8, kLabel},
        {"ComboBox", "", IDC_INPUT_RUN, 105, 93, 167, 52, kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
         0, {"Normal window", "Minimized", "Maximized"}},
        {"Static", "", IDC_STATIC, 40, 111, 232, 1, kShown | SS_ETCHEDHORZ},
        {"Button", "OK", IDOK, 165, 117, 52, 14, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"Button", "Cancel", IDCANCEL, 220, 117, 52, 14, kButton},
        {"Static", "", IDC_INPUT_ICON, 7, 7, 18, 20, kShown | SS_ICON},
        {"Static", "&Name:", IDC_INPUT_NAME_LABEL, 40, 9, 60, 8, kLabel},
        {"Edit", "", IDC_INPUT_NAME, 105, 9, 167, 13, kShown | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY},
    };
    return dialog;
}

}  // namespace quillet
