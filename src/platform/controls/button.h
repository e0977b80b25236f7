// The "Button" window class: push buttons (the default one with a thicker black frame),
// check boxes (two- and three-state, automatic or not), radio buttons and group boxes.
//
// A click is a press and a release inside the button (mouse held over it, or Space held);
// it flips an automatic check box or radio button and tells the parent with
// WM_COMMAND BN_CLICKED. A push button that has the focus looks like the default button;
// while the focus is on something else, the dialog's default button (DM_GETDEFID) does, or
// outside a dialog the BS_DEFPUSHBUTTON one.
// Disabled buttons ignore the mouse and the keyboard and show etched grey text.
//
// What depends on the kind alone is ButtonKind's; ButtonPainter draws each kind.
#pragma once

#include "platform/core/window.h"
#include "platform/protocol/button_protocol.h"
#include "platform/controls/button_kind.h"
#include "platform/controls/control.h"

namespace platform {

class ButtonControl final : public Control {
public:
    [[nodiscard]] const char* ClassName() const override { return "Button"; }

    [[nodiscard]] ButtonKind Kind() const { return ButtonKind(Style()); }
    // Whether the button draws the default frame now (see the header comment).
    [[nodiscard]] bool LooksDefault() const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnSetStyle(DWORD kind, bool redraw);
    void OnEnable(bool enabled);

    // Input and state (button.cpp).
    void OnLeftButtonDown(POINT point, MouseKeys keys) override;
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override { OnLeftButtonDown(point, keys); }
    void OnMouseMove(POINT point, MouseKeys keys) override;
    void OnLeftButtonUp(POINT point, MouseKeys keys) override;
    void OnCaptureLost() override;
    void OnKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnKeyUp(UINT virtualKey, KeyFlags flags) override;
    void OnChar(char32_t, KeyFlags) override {}
    void OnSetFocus(HWND) override { OnFocusChanged(true); }
    void OnKillFocus(HWND) override { OnFocusChanged(false); }
    void OnFocusChanged(bool gained);
    void SetPushed(bool pushed);
    void SetCheck(WPARAM state);
    void StopTracking();
    // Flips an automatic button and sends BN_CLICKED; the parent may destroy the button.
    void Click();
    void UncheckGroupSiblings();
    void Notify(UINT code);
    void InvalidatePushButtonsOfParent();
    [[nodiscard]] bool HasFocus() const;
    // Neither a group box nor a disabled button reacts to input.
    [[nodiscard]] bool TakesInput() const { return IsEnabled() && !Kind().IsGroupBox(); }
    void OnPaint(HDC dc, const RECT& dirty) override;

    int m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_trackingMouse = false;
    bool m_spaceHeld = false;
};

}  // namespace platform
