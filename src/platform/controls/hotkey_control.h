// The hotkey control ("msctls_hotkey32"): while it has the focus it captures one key
// combination, a key with the modifiers held at the time, and shows it as text ("Ctrl +
// Shift + A", "None"). Its value is 16 bits: the virtual-key code in the low byte and the
// HOTKEYF_* modifier flags in the high byte, HOTKEYF_EXT for a key of the extended block.
//
// Tab, Shift+Tab, Enter and Escape stay with the dialog; every other key, Alt combinations
// included, is captured. Backspace, Delete or Space pressed alone clear the value. A change
// made by the user is reported to the parent as EN_CHANGE.
#pragma once

#include "platform/controls/control.h"

// Messages.
inline constexpr UINT HKM_SETHOTKEY = WM_USER + 1;
inline constexpr UINT HKM_GETHOTKEY = WM_USER + 2;
inline constexpr UINT HKM_SETRULES = WM_USER + 3;

// Combinations HKM_SETRULES can declare invalid (wParam); lParam's low word holds the
// modifier flags used instead.
inline constexpr WPARAM HKCOMB_NONE = 0x0001;
inline constexpr WPARAM HKCOMB_S = 0x0002;
inline constexpr WPARAM HKCOMB_C = 0x0004;
inline constexpr WPARAM HKCOMB_A = 0x0008;
inline constexpr WPARAM HKCOMB_SC = 0x0010;
inline constexpr WPARAM HKCOMB_SA = 0x0020;
inline constexpr WPARAM HKCOMB_CA = 0x0040;
inline constexpr WPARAM HKCOMB_SCA = 0x0080;

namespace platform {

class HotkeyControl : public Control {
public:
    [[nodiscard]] const char* ClassName() const override { return "msctls_hotkey32"; }
    // The text as the control shows it now.
    [[nodiscard]] std::string ShownText() const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Alt, with or without the system variants, is a modifier here like any other.
    void OnKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnSystemKeyDown(UINT virtualKey, KeyFlags flags) override { OnKeyDown(virtualKey, flags); }
    void OnKeyUp(UINT virtualKey, KeyFlags flags) override;
    void OnSystemKeyUp(UINT virtualKey, KeyFlags flags) override { OnKeyUp(virtualKey, flags); }
    void OnChar(char32_t, KeyFlags) override {}
    void OnSystemChar(char32_t, KeyFlags) override {}
    void OnLeftButtonDown(POINT point, MouseKeys keys) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    [[nodiscard]] LRESULT OnGetDialogCode(const MSG* message) const;
    void OnPaint(HDC dc, const RECT& dirty) override;
    void SetValue(BYTE virtualKey, BYTE modifiers);
    [[nodiscard]] BYTE HeldModifiers(bool altHeld) const;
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
