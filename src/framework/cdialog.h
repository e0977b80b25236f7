// CDialog: a dialog made from a template resource and run modally. Its message map routes
// IDOK and IDCANCEL to the virtual OnOK and OnCancel; WM_INITDIALOG reaches OnInitDialog,
// whose base version moves the fields into the controls (UpdateData(FALSE)).
#pragma once

#include "framework/cwnd.h"
#include "framework/data_exchange.h"

#include <cstdint>

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override = default;

    // Creates the dialog, runs its modal loop and returns the EndDialog result (-1 when the
    // dialog could not be made). The window is destroyed when this returns.
    virtual std::intptr_t DoModal();
    void EndDialog(int result) const;
    // TRUE moves the controls into the fields (and validates); FALSE the other way round.
    // Returns FALSE when a value was refused; the focus is then on the control at fault.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    [[nodiscard]] UINT TemplateId() const { return m_templateId; }

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* exchange);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_templateId;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    friend class CWnd;
};
