#include "hotkey/hotkey_dialog.h"

#include "framework/resources.h"
#include "hotkey/hotkey_text.h"
#include "hotkey/hotkey_value.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/hotkey_control_protocol.h"
#include "res/resource_ids.h"

int HotkeyDialog::nextId = 0;

BEGIN_MESSAGE_MAP(HotkeyDialog, CDialog)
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

void HotkeyDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, 1010, actionCombo);
    DDX_Control(exchange, 1004, hotkeyCtrl);
    DDX_Check(exchange, 1005, enable);
    DDX_Text(exchange, 1002, name);
    DDX_Text(exchange, 1007, target);
    DDV_MaxChars(exchange, target, 260);
    DDX_Text(exchange, 1012, parameters);
    DDX_Text(exchange, 1014, startIn);
    DDV_MaxChars(exchange, startIn, 260);
    DDX_CBIndex(exchange, 1016, run);
    DDX_Check(exchange, 1017, prompt);
    DDX_CBString(exchange, 1010, action);
    DDV_MaxChars(exchange, action, 20);
}

BOOL HotkeyDialog::OnInitDialog()
{
    SetWindowText(title);
    // The Action box offers the verb table before the fields fill the controls.
    for (UINT verb = IDS_VERB_EDIT; verb <= IDS_VERB_DEFAULT; ++verb) {
        const std::string text = framework::LoadStringResource(verb);
        ::SendMessageA(GetDlgItemHandle(1010), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    CDialog::OnInitDialog();
    hotkeyCtrl.SendMessage(HKM_SETHOTKEY, hotkey_value::ToControlValue(hotkey), 0);
    // While the dialog is open the combination is free and does not fire.
    SetRegistered(false);
    return TRUE;
}

void HotkeyDialog::OnOK()
{
    if (UpdateData(TRUE) == FALSE) {
        return;
    }
    hotkey = hotkey_value::FromControlValue(static_cast<WORD>(hotkeyCtrl.GetHotKey()));
    EndDialog(IDOK);
}
