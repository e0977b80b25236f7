/*
 * CAboutDlg shows the IDD_ABOUTBOX template and, once its controls exist, puts the application
 * icon into its icon static.
 */
#include "shell/about_dialog.h"

#include "framework/cwinapp.h"
#include "platform/protocol/static_protocol.h"
#include "res/resource_ids.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SendMessageA(GetDlgItemHandle(IDC_ABOUT_ICON), STM_SETICON,
                   reinterpret_cast<WPARAM>(AfxGetApp()->LoadIcon(IDR_MAINFRAME)), 0);
    return TRUE;
}
