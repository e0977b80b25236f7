// InputDialog (template 104): asks for a prompting hotkey's target, action, parameters,
// start folder and start state before it runs. It works on its own copies: the caller fills
// the fields from the record and reads them after IDOK for this one run.
#pragma once

#include "framework/cdialog.h"
#include "framework/controls.h"

#include <string>

class InputDialog : public CDialog {
public:
    explicit InputDialog(CWnd* parent = nullptr);
    ~InputDialog() override;

    CComboBox actionCombo;
    std::string name;
    std::string target;
    std::string parameters;
    std::string startIn;
    int run = 0;
    std::string action;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();

    DECLARE_MESSAGE_MAP()
};
