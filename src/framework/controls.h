// The framework's objects for the standard controls a dialog binds: button, edit box,
// combo box and hotkey control, each a thin typed wrapper of its control's messages.
#pragma once

#include "framework/cwnd.h"

#include <string>

class CButton : public CWnd {
public:
    [[nodiscard]] int GetCheck() const;
    void SetCheck(int check) const;
};

class CEdit : public CWnd {
public:
    void LimitText(int limit) const;
    void SetSel(int start, int end) const;
};

class CComboBox : public CWnd {
public:
    int AddString(const char* text) const;
    [[nodiscard]] int GetCount() const;
    [[nodiscard]] int GetCurSel() const;
    int SetCurSel(int index) const;
    int SelectString(int startAfter, const char* text) const;
    [[nodiscard]] std::string GetLBText(int index) const;
    void ResetContent() const;
};

class CHotKeyCtrl : public CWnd {
public:
    // The key (virtual-key code) and the HOTKEYF_* modifier flags.
    void SetHotKey(WORD virtualKey, WORD modifiers) const;
    [[nodiscard]] DWORD GetHotKey() const;
    void GetHotKey(WORD& virtualKey, WORD& modifiers) const;
};
