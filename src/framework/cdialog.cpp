/*
 * Implements the modal dialog base. DoModal finds the template and the current desktop, picks an
 * owner and hands itself to the platform's modal loop. WM_INITDIALOG then reaches OnInitDialog,
 * which pushes the fields into the controls, and the IDOK and IDCANCEL commands end the loop
 * through OnOK, once UpdateData(TRUE) succeeds, or through OnCancel.
 */
#include "framework/cdialog.h"

#include "framework/cwinapp.h"
#include "framework/resources.h"
#include "platform/core/desktop.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

std::intptr_t CDialog::DoModal()
{
    const platform::DialogTemplate* dialogTemplate = framework::FindDialogResource(m_templateId);
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    if (dialogTemplate == nullptr || desktop == nullptr) {
        return -1;
    }
    // A dialog without a parent belongs to the application's main window.
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (owner == nullptr) {
        CWinApp* app = AfxGetApp();
        // The main window is itself run through DoModal after being set as m_pMainWnd, so this
        // test keeps it from owning itself.
        if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd != this) {
            owner = app->m_pMainWnd->m_hWnd;
        }
    }
    return platform::RunModalDialog(*desktop, *dialogTemplate, owner, this, 0);
}

void CDialog::EndDialog(int result) const { ::EndDialog(m_hWnd, result); }

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    // A refused value inside DoDataExchange marks the exchange as failed, and that is reported
    // here.
    return exchange.Failed() ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When a value is refused the dialog stays open and nothing is ended.
    if (UpdateData(TRUE) == FALSE) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange* /*exchange*/) {}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        return OnInitDialog();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
