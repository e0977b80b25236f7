// Identifiers of the program's resources: dialog templates, icons and strings.
#pragma once

#include "platform/base/win_types.h"

// Dialog ids. IDD_ABOUTBOX and IDR_MAINFRAME are both 100, which is allowed because dialogs and
// icons are registered through separate calls (AddDialogResource, AddIconResource).
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_MAINWINDOW = 102;
inline constexpr UINT IDD_HOTKEY = 103;
inline constexpr UINT IDD_INPUT = 104;

inline constexpr UINT IDR_MAINFRAME = 100;  // the application icon
inline constexpr UINT IDI_HOTKEY = 134;     // the picture of the properties dialog

// Strings: the application title, the verb table and the shell's error texts.
inline constexpr UINT IDS_APP_TITLE = 57344;
// Verb strings 800 to 805; resources.cpp registers them as the texts "edit", "explore", "open",
// "play", "print" and "default".
inline constexpr UINT IDS_VERB_EDIT = 800;
inline constexpr UINT IDS_VERB_EXPLORE = 801;
inline constexpr UINT IDS_VERB_OPEN = 802;
inline constexpr UINT IDS_VERB_PLAY = 803;
inline constexpr UINT IDS_VERB_PRINT = 804;
inline constexpr UINT IDS_VERB_DEFAULT = 805;
// Error strings 5001 to 5013, one number apart; each id's text is registered in resources.cpp.
inline constexpr UINT IDS_ERROR_OUT_OF_RESOURCES = 5001;
inline constexpr UINT IDS_ERROR_FILE_NOT_FOUND = 5002;
inline constexpr UINT IDS_ERROR_PATH_NOT_FOUND = 5003;
inline constexpr UINT IDS_ERROR_BAD_FORMAT = 5004;
inline constexpr UINT IDS_ERROR_NOT_TEXT = 5005;
inline constexpr UINT IDS_ERROR_ASSOCIATION_INCOMPLETE = 5006;
inline constexpr UINT IDS_ERROR_DDE_BUSY = 5007;
inline constexpr UINT IDS_ERROR_DDE_FAIL = 5008;
inline constexpr UINT IDS_ERROR_DDE_TIMEOUT = 5009;
inline constexpr UINT IDS_ERROR_DLL_NOT_FOUND = 5010;
inline constexpr UINT IDS_ERROR_NO_ASSOCIATION = 5011;
inline constexpr UINT IDS_ERROR_OUT_OF_MEMORY = 5012;
inline constexpr UINT IDS_ERROR_SHARE = 5013;

// Controls of the main window.
inline constexpr int IDC_HOTKEY_LIST = 1000;
// These share values with the About and properties ids, since a control id only has to be unique
// within its own dialog. IDC_DUPLICATE and IDC_RUN have no button in the template and reach the
// window from the list's context menu.
inline constexpr int IDC_EDIT = 1001;
inline constexpr int IDC_DELETE = 1002;
inline constexpr int IDC_UP = 1003;
inline constexpr int IDC_DOWN = 1004;
inline constexpr int IDC_DUPLICATE = 1005;
inline constexpr int IDC_RUN = 1006;

// Controls of the About box.
inline constexpr int IDC_ABOUT_ICON = 1000;
inline constexpr int IDC_ABOUT_NAME = 1001;
inline constexpr int IDC_ABOUT_TEXT = 1002;

// Controls of the hotkey properties dialog.
inline constexpr int IDC_HOTKEY_PICTURE = 1000;
// HotkeyTemplate writes these as the literals 1000 to 1018 in the same order. IDC_SHOW_LABEL and
// IDC_SHOW are the "Run:" label and its combo.
inline constexpr int IDC_NAME_LABEL = 1001;
inline constexpr int IDC_NAME = 1002;
inline constexpr int IDC_HOTKEY_LABEL = 1003;
inline constexpr int IDC_HOTKEY = 1004;
inline constexpr int IDC_ENABLE = 1005;
inline constexpr int IDC_TARGET_LABEL = 1006;
inline constexpr int IDC_TARGET = 1007;
inline constexpr int IDC_BROWSE = 1008;
inline constexpr int IDC_ACTION_LABEL = 1009;
inline constexpr int IDC_ACTION = 1010;
inline constexpr int IDC_PARAMETERS_LABEL = 1011;
inline constexpr int IDC_PARAMETERS = 1012;
inline constexpr int IDC_START_IN_LABEL = 1013;
inline constexpr int IDC_START_IN = 1014;
inline constexpr int IDC_SHOW_LABEL = 1015;
inline constexpr int IDC_SHOW = 1016;
inline constexpr int IDC_PROMPT = 1017;
inline constexpr int IDC_PREVIEW = 1018;

// Controls of the input dialog.
inline constexpr int IDC_INPUT_ICON = 1000;
// The same values as the properties dialog, skipping 1003 to 1005 (Hotkey label, Hotkey, Enable),
// which the input dialog lacks. IDC_INPUT_RUN equals IDC_SHOW.
inline constexpr int IDC_INPUT_NAME_LABEL = 1001;
inline constexpr int IDC_INPUT_NAME = 1002;
inline constexpr int IDC_INPUT_TARGET_LABEL = 1006;
inline constexpr int IDC_INPUT_TARGET = 1007;
inline constexpr int IDC_INPUT_BROWSE = 1008;
inline constexpr int IDC_INPUT_ACTION_LABEL = 1009;
inline constexpr int IDC_INPUT_ACTION = 1010;
inline constexpr int IDC_INPUT_PARAMETERS_LABEL = 1011;
inline constexpr int IDC_INPUT_PARAMETERS = 1012;
inline constexpr int IDC_INPUT_START_IN_LABEL = 1013;
inline constexpr int IDC_INPUT_START_IN = 1014;
inline constexpr int IDC_INPUT_RUN_LABEL = 1015;
inline constexpr int IDC_INPUT_RUN = 1016;
