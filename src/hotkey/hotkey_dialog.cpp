/*
 * Gives the record dialog its behaviour. The constructor and ResetFields set the default record,
 * DoDataExchange moves the fields to and from the controls, and OnOK reads the hotkey control,
 * runs Validate and closes only when every check passes. OnInitDialog frees the record's own
 * combination and fills the controls; OnBrowse and OnTargetChange keep the target box, name box
 * and preview button in step. Clashes with other records are found through the owner that
 * ListOwner picks.
 */
#include "hotkey/hotkey_dialog.h"

#include "framework/cfiledialog.h"
#include "framework/cwinapp.h"
#include "framework/resources.h"
#include "hotkey/record_owner.h"
#include "hotkey/hotkey_text.h"
#include "hotkey/hotkey_value.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/hotkey_control_protocol.h"
#include "platform/protocol/message_box_protocol.h"
#include "platform/core/win_api.h"
#include "res/resource_ids.h"

// Shared by every object: each constructor takes the current value and increments it, so ids go 0,
// 1, 2 in creation order.
int HotkeyDialog::nextId = 0;

BEGIN_MESSAGE_MAP(HotkeyDialog, CDialog)
ON_BN_CLICKED(IDC_BROWSE, HotkeyDialog::OnBrowse)
ON_BN_CLICKED(IDC_PREVIEW, HotkeyDialog::OnPreview)
ON_EN_CHANGE(IDC_TARGET, HotkeyDialog::OnTargetChange)
END_MESSAGE_MAP()

HotkeyDialog::HotkeyDialog(CWnd* parent)
    : CDialog(IDD_HOTKEY, parent),
      title("Add Hotkey"),
      enable(1),
      run(0),
      prompt(0),
      action(framework::LoadStringResource(IDS_VERB_DEFAULT)),
      hotkey(0),
      registered(0),
      id(nextId++)
{
}

HotkeyDialog::~HotkeyDialog() = default;

// Keeps id and title. It sets registered to 0 without unregistering, so Remove calls
// SetRegistered(false) before it.
void HotkeyDialog::ResetFields()
{
    enable = 1;
    name.clear();
    target.clear();
    parameters.clear();
    startIn.clear();
    action = framework::LoadStringResource(IDS_VERB_DEFAULT);
    run = 0;
    prompt = 0;
    hotkey = 0;
    registered = 0;
}

// Afterwards both objects carry the same id, so RecordUsingHotkey's id exclusion treats them as
// one record.
void HotkeyDialog::CopyFrom(const HotkeyDialog& other)
{
    enable = other.enable;
    name = other.name;
    target = other.target;
    action = other.action;
    parameters = other.parameters;
    startIn = other.startIn;
    run = other.run;
    prompt = other.prompt;
    hotkey = other.hotkey;
    registered = other.registered;
    id = other.id;
}

std::string HotkeyDialog::GetHotkeyText() const { return HotkeyText(hotkey); }

// A failing DDV_MaxChars check fails the save exchange, which makes UpdateData(TRUE) return FALSE
// in OnOK and OnPreview. The hotkey value is not exchanged here.
void HotkeyDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_ACTION, actionCombo);
    DDX_Control(exchange, IDC_HOTKEY, hotkeyCtrl);
    DDX_Check(exchange, IDC_ENABLE, enable);
    DDX_Text(exchange, IDC_NAME, name);
    DDX_Text(exchange, IDC_TARGET, target);
    DDV_MaxChars(exchange, target, 260);
    DDX_Text(exchange, IDC_PARAMETERS, parameters);
    DDX_Text(exchange, IDC_START_IN, startIn);
    DDV_MaxChars(exchange, startIn, 260);
    DDX_CBIndex(exchange, IDC_SHOW, run);
    DDX_Check(exchange, IDC_PROMPT, prompt);
    DDX_CBString(exchange, IDC_ACTION, action);
    DDV_MaxChars(exchange, action, 20);
}

BOOL HotkeyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(title);
    // While the dialog is open the record's own combination is free, so it can be pressed
    // into the hotkey control; every other record's combination keeps firing.
    SetRegistered(false);
    // Converted to the control's format here; OnOK converts it back with FromControlValue.
    hotkeyCtrl.SendMessage(HKM_SETHOTKEY, hotkey_value::ToControlValue(hotkey), 0);
    OnTargetChange();
    for (UINT verb = IDS_VERB_EDIT; verb <= IDS_VERB_DEFAULT; ++verb) {
        actionCombo.AddString(framework::LoadStringResource(verb).c_str());
    }
    // An action that matches no listed verb is appended and selected, so a custom verb is shown
    // rather than lost.
    if (actionCombo.SelectString(-1, action.c_str()) == CB_ERR) {
        actionCombo.SetCurSel(actionCombo.AddString(action.c_str()));
    }
    return TRUE;
}

void HotkeyDialog::OnTargetChange()
{
    // Reads the box directly rather than through UpdateData, so typing keeps target current
    // without checking the other fields.
    target = ::GetWindowString(GetDlgItemHandle(IDC_TARGET));
    ::EnableWindow(GetDlgItemHandle(IDC_PREVIEW), target.empty() ? FALSE : TRUE);
}

void HotkeyDialog::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, ::GetWindowString(GetDlgItemHandle(IDC_TARGET)).c_str(),
                       OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "*.*|*.*||", this);
    dialog.m_ofn.lpstrTitle = "Browse for Target";
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    ::SetWindowTextA(GetDlgItemHandle(IDC_TARGET), path.c_str());
    const HWND nameBox = GetDlgItemHandle(IDC_NAME);
    // The name is filled only when empty, from the file title or, if that is empty, the full path,
    // so a typed name is never overwritten.
    if (::GetWindowString(nameBox).empty()) {
        const std::string fileTitle = dialog.GetFileTitle();
        ::SetWindowTextA(nameBox, fileTitle.empty() ? path.c_str() : fileTitle.c_str());
    }
}

void HotkeyDialog::OnPreview()
{
    // Preview neither reads the hotkey control nor runs Validate; only a failed exchange stops it.
    if (UpdateData(TRUE) == FALSE) {
        return;
    }
    Execute();
}

void HotkeyDialog::Refuse(const std::string& text, const char* caption, int focusId) const
{
    ::MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(GetDlgItemHandle(focusId));
}

// The first failing check stops the run: line breaks, then a missing name, hotkey or target, then
// a clash with another record, then whether the system can deliver the combination.
bool HotkeyDialog::Validate() const
{
    // The hotkey file holds one value per line: a line break would cut it short.
    const struct {
        const std::string& value;
        const char* field;
        int id;
    } texts[] = {{name, "Name", IDC_NAME},
                 {target, "Target", IDC_TARGET},
                 {action, "Action", IDC_ACTION},
                 {parameters, "Parameters", IDC_PARAMETERS},
                 {startIn, "Start in", IDC_START_IN}};
    for (const auto& text : texts) {
        if (text.value.find_first_of("\r\n") != std::string::npos) {
            Refuse(std::string("The ") + text.field + " cannot hold a line break.", "Line Break Error", text.id);
            return false;
        }
    }
    if (name.empty()) {
        Refuse("Please specify a name for the hotkey.", "No Name Error", IDC_NAME);
        return false;
    }
    if (hotkey == 0) {
        Refuse("Please specify a hotkey.", "No Hotkey Error", IDC_HOTKEY);
        return false;
    }
    if (target.empty()) {
        Refuse("Please specify a target for the hotkey.", "No Target Error", IDC_TARGET);
        return false;
    }
    // Two records with one combination would share one section of the hotkey file.
    const RecordOwner* owner = ListOwner();
    // Excludes by id rather than by address, so a scratch copy holding this record's id does not
    // clash with the listed original. Without an owner the check is skipped.
    if (const HotkeyDialog* other = owner != nullptr ? owner->RecordUsingHotkey(hotkey, id) : nullptr) {
        Refuse(GetHotkeyText() + " is already used by the hotkey '" + other->name + "'.", "Hotkey In Use Error",
               IDC_HOTKEY);
        return false;
    }
    if (::IsHotKeyDeliverable(hotkey_value::RegistrationModifiers(hotkey), hotkey_value::VirtualKey(hotkey)) == FALSE) {
        Refuse(GetHotkeyText() + " can never reach the program: the system keeps it for itself or this keyboard "
                                 "has no such key.",
               "Unusable Hotkey Error", IDC_HOTKEY);
        return false;
    }
    return true;
}

void HotkeyDialog::OnOK()
{
    if (UpdateData(TRUE) == FALSE) {
        return;
    }
    // Read here, before Validate, so the checks see the combination pressed into the control.
    hotkey = hotkey_value::FromControlValue(static_cast<WORD>(hotkeyCtrl.GetHotKey()));
    if (!Validate()) {
        return;
    }
    EndDialog(IDOK);
}

// The window whose list holds the records: the parent of a listed record, or the program's
// main window for the scratch records the list commands edit.
const RecordOwner* HotkeyDialog::ListOwner() const
{
    if (const RecordOwner* owner = Owner()) {
        return owner;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr ? dynamic_cast<const RecordOwner*>(app->m_pMainWnd) : nullptr;
}
