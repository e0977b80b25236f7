/*
 * Carries one data-exchange pass through a dialog's controls. Each DDX_ step prepares its control
 * with PrepareCtrl or PrepareEditCtrl, which records it as the last control, then copies in the
 * direction given by m_bSaveAndValidate. A following DDV_ step validates against that last
 * control, and a refusal calls Fail, after which every later step returns at once. So a DDV_ call
 * must come right after the DDX_ call for its control.
 */
#include "framework/data_exchange.h"

#include "framework/cwinapp.h"
#include "framework/cwnd.h"
#include "platform/base/utf8.h"
#include "platform/core/desktop.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/edit_protocol.h"
#include "platform/protocol/message_box_protocol.h"

#include <string>

HWND CDataExchange::PrepareCtrl(int id)
{
    m_lastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    // Each new control clears the edit flag, so the flag never carries over from an earlier
    // control.
    m_lastControlIsEdit = false;
    return m_lastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND control = PrepareCtrl(id);
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    platform::Window* window = desktop != nullptr ? desktop->FromHandle(control) : nullptr;
    // Only a window whose class name is exactly "Edit" counts as an edit box; a combo box's text
    // is exchanged as plain text.
    m_lastControlIsEdit = window != nullptr && std::string(window->ClassName()) == "Edit";
    return control;
}

void CDataExchange::Fail()
{
    m_failed = true;
    if (m_lastControl != nullptr) {
        ::SetFocus(m_lastControl);
        // For an edit box the whole text is selected, range 0 to -1, so the user can retype the
        // refused value.
        if (m_lastControlIsEdit) {
            ::SendMessageA(m_lastControl, EM_SETSEL, 0, -1);
        }
    }
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // A control object that already has a window is not rebound, which lets the exchange run many
    // times; a failed SubclassWindow is silently ignored.
    if (exchange->Failed() || control.m_hWnd != nullptr) {
        return;
    }
    control.SubclassWindow(exchange->PrepareCtrl(id));
}

void DDX_Text(CDataExchange* exchange, int id, std::string& value)
{
    if (exchange->Failed()) {
        return;
    }
    // PrepareEditCtrl is used so that a DDV_MaxChars after this step knows whether the control is
    // an edit box.
    const HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate != FALSE) {
        value = ::GetWindowString(control);
    } else {
        ::SetWindowTextA(control, value.c_str());
    }
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    if (exchange->Failed()) {
        return;
    }
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate != FALSE) {
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        // Loading a value outside 0 to 2 shows the box unchecked and also resets the member to 0.
        if (value < 0 || value > 2) {
            value = 0;
        }
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& value)
{
    if (exchange->Failed()) {
        return;
    }
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate != FALSE) {
        value = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(static_cast<std::intptr_t>(value)), 0);
    }
}

void DDX_CBString(CDataExchange* exchange, int id, std::string& value)
{
    if (exchange->Failed()) {
        return;
    }
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate != FALSE) {
        value = ::GetWindowString(control);
        return;
    }
    // A start of -1 searches the whole list; when no entry matches, the text is put in the edit
    // part instead.
    const LRESULT found = ::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(value.c_str()));
    if (found == CB_ERR) {
        ::SetWindowTextA(control, value.c_str());
    }
}

void DDV_MaxChars(CDataExchange* exchange, const std::string& value, int count)
{
    if (exchange->Failed()) {
        return;
    }
    if (exchange->m_bSaveAndValidate == FALSE) {
        // When loading, only an edit box gets the limit; for other controls the step does nothing.
        if (exchange->LastControlIsEdit()) {
            ::SendMessageA(exchange->LastControl(), EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        }
        return;
    }
    // The limit is checked against platform::CharacterCount of the value rather than its byte
    // size; example: count 5 with "abcdef" is refused, with "abcde" it passes.
    if (platform::CharacterCount(value) > static_cast<std::size_t>(count)) {
        const std::string text = "Please enter no more than " + std::to_string(count) + " characters.";
        ::MessageBeep(MB_ICONEXCLAMATION);
        ::MessageBoxA(exchange->m_pDlgWnd->m_hWnd, text.c_str(), AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
        exchange->Fail();
    }
}
