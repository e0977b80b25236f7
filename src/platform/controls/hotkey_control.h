// The hotkey control ("msctls_hotkey32"): while it has the focus it captures one key
// combination, a key with the modifiers held at the time, and shows it as text ("Ctrl +
// Shift + A", "None"). Its value is 16 bits: the virtual-key code in the low byte and the
// HOTKEYF_* modifier flags in the high byte, HOTKEYF_EXT for a key of the extended block.
//
// Tab, Shift+Tab, Enter and Escape stay with the dialog; every other key, Alt combinations
// included, is captured. Backspace, Delete or Space pressed alone clear the value. A change
// made by the user is reported to the parent as EN_CHANGE.
#pragma once

#include "platform/core/window.h"
#include "platform/protocol/hotkey_control_protocol.h"

namespace platform {

class HotkeyControl : public Window {
public:
    [[nodiscard]] const char* ClassName() const override { return "msctls_hotkey32"; }
    // The text as the control shows it now.
    [[nodiscard]] std::string ShownText() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnKeyDown(UINT virtualKey, LPARAM flags);
    void OnKeyUp(UINT virtualKey);
    [[nodiscard]] LRESULT OnGetDialogCode(const MSG* message) const;
    void OnPaint();
    void SetValue(BYTE virtualKey, BYTE modifiers);
    [[nodiscard]] BYTE HeldModifiers(LPARAM flags) const;
    [[nodiscard]] BYTE ApplyRules(BYTE modifiers) const;
    void Invalidate();

    BYTE m_virtualKey = 0;
    BYTE m_modifiers = 0;
    // Modifiers held down since the last key: shown as "Ctrl + " until a key completes them.
    BYTE m_pendingModifiers = 0;
    WPARAM m_invalidCombinations = 0;
    BYTE m_replacementModifiers = 0;
    bool m_focused = false;
};

}  // namespace platform
