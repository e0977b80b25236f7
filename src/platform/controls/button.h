// The "Button" window class: push buttons (the default one with a thicker black frame),
// check boxes (two- and three-state, automatic or not), radio buttons and group boxes.
//
// A click is a press and a release inside the button (mouse held over it, or Space held);
// it flips an automatic check box or radio button and tells the parent with
// WM_COMMAND BN_CLICKED. A push button that has the focus looks like the default button;
// while the focus is on something else, the dialog's default button (DM_GETDEFID) does, or
// outside a dialog the BS_DEFPUSHBUTTON one.
// Disabled buttons ignore the mouse and the keyboard and show etched grey text.
#pragma once

#include "platform/core/window.h"
#include "platform/protocol/button_protocol.h"

namespace platform {

class ButtonControl final : public Window {
public:
    [[nodiscard]] const char* ClassName() const override { return "Button"; }

    [[nodiscard]] DWORD Kind() const { return Style() & BS_TYPEMASK; }
    [[nodiscard]] bool IsPushButton() const { return Kind() == BS_PUSHBUTTON || Kind() == BS_DEFPUSHBUTTON; }
    [[nodiscard]] bool IsCheckBox() const;
    [[nodiscard]] bool IsRadioButton() const { return Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON; }
    // Whether the button draws the default frame now (see the header comment).
    [[nodiscard]] bool LooksDefault() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Input and state (button.cpp).
    void OnLeftButtonDown();
    void OnMouseMove(POINT point);
    void OnLeftButtonUp(POINT point);
    void OnKeyDown(UINT virtualKey, LPARAM flags);
    void OnKeyUp(UINT virtualKey);
    void OnFocusChanged(bool gained);
    void SetPushed(bool pushed);
    void SetCheck(WPARAM state);
    void StopTracking();
    // Flips an automatic button and sends BN_CLICKED; the parent may destroy the button.
    void Click();
    void UncheckGroupSiblings();
    void Notify(UINT code);
    void InvalidatePushButtonsOfParent();
    [[nodiscard]] LRESULT DialogCode() const;
    [[nodiscard]] bool HasFocus() const;

    // Painting (button_painting.cpp).
    void OnPaint();
    void PaintPushButton(HDC dc, RECT client);
    void PaintCheckOrRadio(HDC dc, RECT client);
    void PaintGroupBox(HDC dc, RECT client);
    void PaintOwnerDrawn(HDC dc, RECT client);
    void DrawLabel(HDC dc, RECT rect, UINT format);

    int m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_trackingMouse = false;
    bool m_spaceHeld = false;
};

}  // namespace platform
