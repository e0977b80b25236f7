// The data-exchange step of dialogs: each DDX_ function moves one field between a member
// and a control, in the direction of the exchange. The first refused value stops the whole
// exchange: later steps do nothing, the focus goes to the control at fault, and UpdateData
// answers FALSE.
#pragma once

#include "platform/base/win_types.h"

#include <string>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

    // Notes the control that the next validation refers to; returns its window.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Refuses the exchange: the focus goes to the last prepared control.
    void Fail();
    [[nodiscard]] bool Failed() const { return m_failed; }
    [[nodiscard]] HWND LastControl() const { return m_lastControl; }
    [[nodiscard]] bool LastControlIsEdit() const { return m_lastControlIsEdit; }

private:
    HWND m_lastControl = nullptr;
    bool m_lastControlIsEdit = false;
    bool m_failed = false;
};

// Binds a control object to the dialog's control (once).
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// The control's whole window text.
void DDX_Text(CDataExchange* exchange, int id, std::string& value);
// A check box's state; a value outside 0 to 2 is shown, and kept, as 0.
void DDX_Check(CDataExchange* exchange, int id, int& value);
// A combo box's selection index (-1 for none).
void DDX_CBIndex(CDataExchange* exchange, int id, int& value);
// A combo box's text: the entry that starts with it, or the text itself in the edit part.
void DDX_CBString(CDataExchange* exchange, int id, std::string& value);
// At most `count` characters in the last prepared control: an edit box gets the limit when
// shown; a longer text is refused with a warning when saved.
void DDV_MaxChars(CDataExchange* exchange, const std::string& value, int count);
