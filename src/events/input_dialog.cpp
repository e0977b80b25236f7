/*
 * Runs the prompt shown before a prompting hotkey fires. DoDataExchange moves the caller-filled
 * fields into the controls when OnInitDialog runs, and back out on OK. OnInitDialog also fills the
 * action combo with the verb strings and selects the record's action, OnBrowse lets a file picker
 * fill the target box, and OnOK refuses an empty target before the base class reads the values.
 */
#include "events/input_dialog.h"

#include "framework/cfiledialog.h"
#include "framework/resources.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/message_box_protocol.h"
#include "platform/core/win_api.h"
#include "res/resource_ids.h"

BEGIN_MESSAGE_MAP(InputDialog, CDialog)
ON_BN_CLICKED(IDC_INPUT_BROWSE, InputDialog::OnBrowse)
END_MESSAGE_MAP()

InputDialog::InputDialog(CWnd* parent) : CDialog(IDD_INPUT, parent) {}

InputDialog::~InputDialog() = default;

void InputDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // The combo is bound first so that OnInitDialog can use actionCombo once the base class has
    // run the exchange.
    DDX_Control(exchange, IDC_INPUT_ACTION, actionCombo);
    DDX_Text(exchange, IDC_INPUT_NAME, name);
    DDX_Text(exchange, IDC_INPUT_TARGET, target);
    DDV_MaxChars(exchange, target, 260);
    DDX_Text(exchange, IDC_INPUT_PARAMETERS, parameters);
    DDX_Text(exchange, IDC_INPUT_START_IN, startIn);
    DDV_MaxChars(exchange, startIn, 260);
    // Stored as the list position, so -1 means nothing is selected.
    DDX_CBIndex(exchange, IDC_INPUT_RUN, run);
    DDX_CBString(exchange, IDC_INPUT_ACTION, action);
    DDV_MaxChars(exchange, action, 20);
}

BOOL InputDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Takes every resource id from IDS_VERB_EDIT through IDS_VERB_DEFAULT, so those ids must be
    // consecutive.
    for (UINT verb = IDS_VERB_EDIT; verb <= IDS_VERB_DEFAULT; ++verb) {
        const std::string text = framework::LoadStringResource(verb);
        actionCombo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The record's action is chosen among the verbs, or joins them when it is its own.
    if (actionCombo.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(action.c_str())) ==
        CB_ERR) {
        // CB_ADDSTRING returns the new entry's position, which is then selected.
        const LRESULT added = actionCombo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(action.c_str()));
        actionCombo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(added), 0);
    }
    return TRUE;
}

void InputDialog::OnBrowse()
{
    const HWND targetBox = GetDlgItemHandle(IDC_INPUT_TARGET);
    // The picker starts from the text now in the box rather than the target field, which is only
    // updated on OK.
    CFileDialog dialog(TRUE, nullptr, ::GetWindowString(targetBox).c_str(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "*.*|*.*||", this);
    dialog.m_ofn.lpstrTitle = "Browse for Target";
    if (dialog.DoModal() == IDOK) {
        ::SetWindowTextA(targetBox, dialog.GetPathName().c_str());
    }
}

void InputDialog::OnOK()
{
    // The box is read directly because the fields have not yet been exchanged at this point.
    if (::GetWindowString(GetDlgItemHandle(IDC_INPUT_TARGET)).empty()) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        MessageBox("Please specify a target.", "No Target Error", MB_OK | MB_ICONEXCLAMATION);
        ::SetFocus(GetDlgItemHandle(IDC_INPUT_TARGET));
        return;
    }
    // The base OnOK validates and copies the controls into the fields, and only then ends with
    // IDOK.
    CDialog::OnOK();
}
