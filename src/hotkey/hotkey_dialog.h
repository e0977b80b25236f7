// HotkeyDialog: a hotkey record, and the properties dialog (template 103) that edits it.
//
// The record's data are the dialog's data-exchange fields: the key combination (the hotkey
// value), the event (target, action verb, parameters, start directory, start state), the
// prompt and enabled flags and a display name. Each object takes a registration id from the
// process-wide counter when it is made. The record reads and writes its own section of the
// hotkey file and registers its combination system-wide for the main window.
#pragma once

#include "framework/cdialog.h"
#include "framework/controls.h"

#include <string>

class RecordOwner;

// The hotkey file, in the folder that stands for the Windows directory.
inline constexpr const char* kHotkeyFileName = "Quillet.ini";

class HotkeyDialog : public CDialog {
public:
    // The next registration id: 0 at start, one more for every record made, never reused.
    static int nextId;

    explicit HotkeyDialog(CWnd* parent = nullptr);
    ~HotkeyDialog() override;

    // Copies the record's data, its registration state and its id (not the caption).
    void CopyFrom(const HotkeyDialog& other);
    [[nodiscard]] std::string GetHotkeyText() const;

    // The hotkey file.
    void Load(DWORD value);
    // False when a value could not be stored (the file refuses line breaks).
    bool Save() const;
    void Remove();

    // Registers (true) or unregisters (false) the combination for the main window. A
    // register request on a registered record drops the registration and answers false.
    bool SetRegistered(bool registering);

    // Runs the event: asks first in the input dialog when `prompt` is set, then opens the
    // target and says in words why when that fails. `enable` is the caller's business.
    void Execute();

    std::string title;
    CComboBox actionCombo;
    CHotKeyCtrl hotkeyCtrl;
    int enable;
    std::string name;
    std::string target;
    std::string parameters;
    std::string startIn;
    int run;
    int prompt;
    std::string action;
    DWORD hotkey;
    int registered;
    int id;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnPreview();
    void OnTargetChange();

    DECLARE_MESSAGE_MAP()

private:
    void ResetFields();
    [[nodiscard]] const RecordOwner* Owner() const;
    [[nodiscard]] const RecordOwner* ListOwner() const;
    // Says what is wrong (beep, then a box over the dialog) and puts the focus on the control.
    void Refuse(const std::string& text, const char* caption, int focusId) const;
    [[nodiscard]] bool Validate() const;
};
