// The combo box's focus and mouse handling; ComboBoxKeyboard answers its keys.
#include "platform/controls/combo_box.h"

#include "platform/controls/combo_box_geometry.h"
#include "platform/core/desktop.h"
#include "platform/protocol/edit_protocol.h"

namespace platform {

void ComboBoxControl::OnSetFocus(HWND)
{
    // With an edit field the box never keeps the focus itself.
    if (HasEdit()) {
        // The field takes the focus; its EN_SETFOCUS tells the box.
        GetDesktop().Focusing().SetFocus(m_edit.Handle());
        return;
    }
    FocusChanged(true);
}

void ComboBoxControl::OnKillFocus(HWND newFocus)
{
    if (HasEdit()) {
        return;  // only ever on the way to the field
    }
    // Focus moving to the box's own window is not a loss.
    if (newFocus != Handle()) {
        FocusChanged(false);
    }
}

void ComboBoxControl::FocusChanged(bool gained)
{
    // Repeated reports are ignored, so the box notifies CBN_SETFOCUS or CBN_KILLFOCUS once per
    // change.
    if (m_hasFocus == gained) {
        return;
    }
    m_hasFocus = gained;
    const HWND self = Handle();
    if (gained) {
        // Forward returns 0 when there is no field, so a CBS_DROPDOWNLIST box passes through here
        // unharmed.
        m_edit.Forward(EM_SETSEL, 0, -1);
    } else {
        // Losing the focus cancels an open list; the cancel notifications may destroy the box, so
        // it is looked up again before repainting.
        m_dropDown.Cancel();
        if (GetDesktop().FromHandle(self) == nullptr) {
            return;
        }
    }
    GetDesktop().Painting().InvalidateRect(self, nullptr, false);
    Notify(gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

void ComboBoxControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    if (!m_keyboard.HandleFieldKey(virtualKey, flags.altHeld)) {
        Control::OnKeyDown(virtualKey, flags);
    }
}

void ComboBoxControl::OnSystemKeyDown(UINT virtualKey, KeyFlags flags)
{
    if (!m_keyboard.HandleFieldKey(virtualKey, flags.altHeld)) {
        Control::OnSystemKeyDown(virtualKey, flags);
    }
}

// Only an open list gets the wheel.
void ComboBoxControl::OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys)
{
    m_dropDown.ForwardWheel(delta, screenPoint, keys);
}

void ComboBoxControl::OnLeftButtonDown(POINT point, MouseKeys)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    // A click on an unfocused box focuses it first; SetFocus may run handlers that destroy the
    // box.
    if (!m_hasFocus) {
        desktop.Focusing().SetFocus(self);
        if (desktop.FromHandle(self) == nullptr) {
            return;
        }
    }
    // A click while the list is open closes it without a choice; otherwise a CBS_DROPDOWNLIST box
    // opens on a click anywhere, a box with an edit field only on its arrow button.
    if (m_dropDown.IsOpen()) {
        m_dropDown.Cancel();
    } else if (IsDropDownList() || combo_box_geometry::ButtonRect(ClientRect()).Contains(point)) {
        m_dropDown.Open();
    }
}

}  // namespace platform
