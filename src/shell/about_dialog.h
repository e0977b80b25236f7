// The About box: the program's name, version and what it does, and an OK button.
#pragma once

#include "framework/cdialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
