/*
 * Implements the platform's button control: push buttons, check boxes and radio buttons, whose
 * behaviour is chosen by Kind(). Messages arrive through OnMessage and through the mouse, keyboard
 * and focus handlers. These drive the pushed look (m_pushed) and the check state (m_check), and
 * changes to either invalidate the control so ButtonPainter redraws it. A press is armed by a left
 * click held under capture or by Space. It ends in Click, which advances the check, clears the
 * radio siblings in the same group, then sends BN_CLICKED to the parent.
 */
#include "platform/controls/button.h"

#include "platform/controls/button_painter.h"
#include "platform/controls/control_messages.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"

#include <algorithm>
#include <optional>

namespace platform {

bool ButtonControl::HasFocus() const { return GetDesktop().Focusing().Focus() == Handle(); }

bool ButtonControl::LooksDefault() const
{
    // Check boxes and radio buttons never draw as default.
    if (!Kind().IsPushButton()) {
        return false;
    }
    const Window* focused = GetDesktop().FromHandle(GetDesktop().Focusing().Focus());
    // A focused push button among the same parent's children wins outright, so only it looks
    // default.
    if (focused != nullptr && Parent() != nullptr && focused->Parent() == Parent()) {
        const auto* button = dynamic_cast<const ButtonControl*>(focused);
        if (button != nullptr && button->Kind().IsPushButton()) {
            return button == this;
        }
    }
    if (Parent() != nullptr && Parent()->IsDialog()) {
        const auto defaultId =
            static_cast<std::uintptr_t>(GetDesktop().SendMessage(Parent()->Handle(), DM_GETDEFID, 0, 0));
        // Without a focused push button, the dialog's DM_GETDEFID answer names the default by
        // control id, but only when the high word is DC_HASDEFID. Failing both tests, the
        // BS_DEFPUSHBUTTON style decides.
        if (HIWORD(defaultId) == DC_HASDEFID) {
            return LOWORD(defaultId) == static_cast<WORD>(ControlId());
        }
    }
    return Kind().Value() == BS_DEFPUSHBUTTON;
}

LRESULT ButtonControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // A push button's dialog code depends on whether it looks default at this moment.
        return Kind().DialogCode(Kind().IsPushButton() && LooksDefault());
    case WM_ENABLE:
        OnEnable(wParam != FALSE);
        return 0;
    case BM_GETCHECK:
        // Push buttons always report unchecked.
        return Kind().IsCheckBox() || Kind().IsRadioButton() ? m_check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(wParam);
        return 0;
    case BM_GETSTATE:
        // One value combines the check state with the pushed and focus bits.
        return m_check | (m_pushed ? BST_PUSHED : 0) | (HasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Only the type bits of the new style are used; a nonzero low word of lParam asks for a
        // repaint.
        return OnSetStyle(static_cast<DWORD>(wParam) & BS_TYPEMASK, LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
    case BM_CLICK:
        // BM_CLICK does nothing unless TakesInput allows input.
        if (TakesInput()) {
            Click();
        }
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

LRESULT ButtonControl::OnSetStyle(DWORD kind, bool redraw)
{
    // A check box that happens to carry the dialog's default id stays a check box.
    if (!Kind().AcceptsKind(kind)) {
        return 0;
    }
    SetStyle((Style() & ~BS_TYPEMASK) | kind);
    if (redraw) {
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    }
    return 0;
}

void ButtonControl::OnEnable(bool enabled)
{
    // Disabling clears m_spaceHeld and the mouse tracking, so a later Space release or mouse
    // release cannot fire a click.
    if (!enabled) {
        m_spaceHeld = false;
        StopTracking();
        SetPushed(false);
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
}

void ButtonControl::OnPaint(HDC dc, const RECT&)
{
    ButtonPainter(*this, {m_check, m_pushed, HasFocus()}, dc).Paint();
}

// ---- Mouse ----

void ButtonControl::OnLeftButtonDown(POINT, MouseKeys)
{
    if (!TakesInput()) {
        return;
    }
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    // Setting the focus runs other windows' handlers, and these may destroy this button. The
    // handle lookup below stops before members are touched.
    desktop.Focusing().SetFocus(self);
    if (desktop.FromHandle(self) == nullptr) {
        return;
    }
    // Capture keeps the moves and the release coming here while the pointer is outside, so
    // OnMouseMove can show the button as pushed only while the pointer is over it.
    desktop.Input().SetCapture(self);
    m_trackingMouse = true;
    SetPushed(true);
}

void ButtonControl::OnMouseMove(POINT point, MouseKeys)
{
    if (m_trackingMouse) {
        SetPushed(ClientRect().Contains(point));
    }
}

void ButtonControl::OnLeftButtonUp(POINT point, MouseKeys)
{
    if (!m_trackingMouse) {
        return;
    }
    // A release outside the client rectangle ends the press without a click.
    const bool inside = ClientRect().Contains(point);
    StopTracking();
    SetPushed(false);
    if (inside) {
        Click();
    }
}

void ButtonControl::OnCaptureLost()
{
    // Losing capture cancels the press without a click. The capture is already gone, so
    // StopTracking is not needed.
    if (m_trackingMouse) {
        m_trackingMouse = false;
        SetPushed(false);
    }
}

void ButtonControl::StopTracking()
{
    if (!m_trackingMouse) {
        return;
    }
    m_trackingMouse = false;
    // Capture is released only while this button still holds it, so another window's capture is
    // left alone.
    if (GetDesktop().Input().Capture() == Handle()) {
        GetDesktop().Input().ReleaseCapture();
    }
}

// ---- Keyboard and focus ----

void ButtonControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    if (virtualKey != VK_SPACE) {
        Control::OnKeyDown(virtualKey, flags);
        return;
    }
    // Auto-repeat (wasDown) does not arm the press again, and Space is ignored while a mouse press
    // is being tracked.
    if (!TakesInput() || m_trackingMouse || flags.wasDown) {
        return;
    }
    m_spaceHeld = true;
    SetPushed(true);
}

void ButtonControl::OnKeyUp(UINT virtualKey, KeyFlags)
{
    // A Space release clicks only after a press this button saw. A release that arrives after the
    // focus moved here does nothing.
    if (virtualKey != VK_SPACE || !m_spaceHeld) {
        return;
    }
    m_spaceHeld = false;
    SetPushed(false);
    Click();
}

void ButtonControl::OnFocusChanged(bool gained)
{
    // Losing the focus cancels both a Space press and a mouse press, without a click.
    if (!gained) {
        m_spaceHeld = false;
        StopTracking();
        SetPushed(false);
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    // Each sibling push button repaints as well, because LooksDefault for every push button
    // depends on which one has the focus.
    if (Kind().IsPushButton()) {
        InvalidatePushButtonsOfParent();
    }
    if ((Style() & BS_NOTIFY) != 0) {
        Notify(gained ? BN_SETFOCUS : BN_KILLFOCUS);
    }
}

void ButtonControl::InvalidatePushButtonsOfParent()
{
    if (Parent() == nullptr) {
        return;
    }
    for (Window* sibling : Parent()->Children()) {
        const auto* button = dynamic_cast<const ButtonControl*>(sibling);
        if (button != nullptr && button != this && button->Kind().IsPushButton()) {
            GetDesktop().Painting().InvalidateRect(sibling->Handle(), nullptr, true);
        }
    }
}

// ---- State ----

void ButtonControl::SetPushed(bool pushed)
{
    if (pushed != m_pushed) {
        m_pushed = pushed;
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    }
}

void ButtonControl::SetCheck(WPARAM state)
{
    // CheckFor yields nothing for a state this kind does not take, and m_check is then left as it
    // was.
    const std::optional<int> value = Kind().CheckFor(state);
    if (value && *value != m_check) {
        m_check = *value;
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    }
}

void ButtonControl::Click()
{
    // The check changes before BN_CLICKED goes out, so a parent that sends BM_GETCHECK while
    // handling it sees the new state.
    if (const std::optional<int> next = Kind().CheckAfterClick(m_check)) {
        SetCheck(static_cast<WPARAM>(*next));
    }
    if (Kind().UnchecksGroup()) {
        UncheckGroupSiblings();
    }
    Notify(BN_CLICKED);
}

void ButtonControl::UncheckGroupSiblings()
{
    if (Parent() == nullptr) {
        return;
    }
    const std::vector<Window*>& siblings = Parent()->Children();
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end()) {
        return;
    }
    // The group runs from the last WS_GROUP control at or before this one up to the next.
    auto first = self;
    // Example: children A (WS_GROUP), B, C and D (WS_GROUP), with this button as C. The first walk
    // stops at A and the second at D, so the group is A, B and C.
    while (first != siblings.begin() && ((*first)->Style() & WS_GROUP) == 0) {
        --first;
    }
    auto last = self + 1;
    while (last != siblings.end() && ((*last)->Style() & WS_GROUP) == 0) {
        ++last;
    }
    for (auto sibling = first; sibling != last; ++sibling) {
        const auto* radio = dynamic_cast<const ButtonControl*>(*sibling);
        if (radio != nullptr && radio != this && radio->Kind().IsRadioButton()) {
            // Siblings are unchecked by message, so each goes through its own SetCheck, which
            // ignores kinds that take no check and repaints only on a change.
            GetDesktop().SendMessage(radio->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void ButtonControl::Notify(UINT code) { NotifyParentCommand(*this, code); }

}  // namespace platform
