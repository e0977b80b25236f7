// Dialog template 102: the main window, a resizable dialog whose body is the hotkey list
// with five touching buttons along the bottom-left edge.
#include "res/templates.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/list_view_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "res/resource_ids.h"

namespace quillet {

// WS_THICKFRAME makes the window resizable. WS_EX_APPWINDOW gives it a taskbar button, and
// DS_CENTER centres it before LoadGeometry applies any saved position.
platform::DialogTemplate MainWindowTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                   WS_MAXIMIZEBOX | DS_SETFONT | DS_CENTER;
    dialog.exStyle = WS_EX_APPWINDOW;
    // The list fills 1,1 to 250,113; the button row at y 115 is 14 high and ends at 129, one unit
    // above the bottom of the 130-high dialog.
    dialog.cx = 252;
    dialog.cy = 130;
    dialog.title = "Quillet!";
    constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
    // The five 50-wide buttons at x 0, 50, 100, 150 and 200 touch and end at 250. Add uses IDOK,
    // so Enter reaches MainWindow::OnOK. The other four start WS_DISABLED, and OnInitDialog calls
    // UpdateButtons once the first row is selected. LVS_OWNERDRAWFIXED leaves the drawing of rows
    // to the owner.
    dialog.items = {
        {"SysListView32", "List1", IDC_HOTKEY_LIST, 1, 1, 249, 112,
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED},
        {"Button", "&Add...", IDOK, 0, 115, 50, 14, kButton | BS_DEFPUSHBUTTON},
        {"Button", "&Edit...", IDC_EDIT, 50, 115, 50, 14, kButton | WS_DISABLED | BS_PUSHBUTTON},
        {"Button", "&Delete", IDC_DELETE, 100, 115, 50, 14, kButton | WS_DISABLED | BS_PUSHBUTTON},
        {"Button", "&Up", IDC_UP, 150, 115, 50, 14, kButton | WS_DISABLED | BS_PUSHBUTTON},
        {"Button", "D&own", IDC_DOWN, 200, 115, 50, 14, kButton | WS_DISABLED | BS_PUSHBUTTON},
    };
    return dialog;
}

// The About box: modal and centred, 230 by 62.
platform::DialogTemplate AboutBoxTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    dialog.cx = 230;
    dialog.cy = 62;
    dialog.title = "About Quillet!";
    // The icon static starts empty and CAboutDlg::OnInitDialog fills it with STM_SETICON.
    // SS_NOPREFIX shows any '&' as text. The 130-wide, 24-high text wraps onto up to three lines.
    dialog.items = {
        {"Static", "", IDC_ABOUT_ICON, 11, 10, 20, 20, WS_VISIBLE | SS_ICON},
        {"Static", "Quillet! Version 1.0", IDC_ABOUT_NAME, 40, 10, 130, 8, WS_VISIBLE | SS_NOPREFIX},
        {"Static", "Runs a program, document or folder when you press its hotkey, wherever you are.",
         IDC_ABOUT_TEXT, 40, 24, 130, 24, WS_VISIBLE | SS_NOPREFIX},
        {"Button", "OK", IDOK, 178, 8, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    };
    return dialog;
}

}  // namespace quillet
