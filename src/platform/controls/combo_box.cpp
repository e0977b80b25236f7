/*
 * Runs a combo box window: each message goes first to m_messages, and anything it leaves unhandled
 * goes to OnWindowMessage and from there to Control. Unless the style is a drop-down list, an edit
 * field is created on WM_CREATE from the window's initial text, and its WM_COMMAND notifications
 * become CBN_EDIT* codes or focus changes. The drop-down is cancelled on disable and WM_CANCELMODE
 * and closed quietly on WM_DESTROY.
 */
#include "platform/controls/combo_box.h"

#include "platform/controls/combo_box_geometry.h"
#include "platform/controls/control_messages.h"
#include "platform/core/desktop.h"
#include "platform/protocol/edit_protocol.h"

namespace platform {

// The low two style bits hold the combo type; a CBS_DROPDOWNLIST gets no edit field in OnCreate.
bool ComboBoxControl::IsDropDownList() const { return (Style() & 0x3) == CBS_DROPDOWNLIST; }

void ComboBoxControl::Notify(UINT code) { NotifyParentCommand(*this, code); }

void ComboBoxControl::OnCreate()
{
    // The window's own text is shown by the field, never taken for an access key.
    const std::string initialText = Text();
    // The text is copied out before the window's own text is cleared, and then handed to the
    // field.
    GetDesktop().States().SetWindowText(Handle(), {});
    if (!IsDropDownList()) {
        m_edit.Create(initialText, combo_box_geometry::EditRect(ClientRect()));
    }
    // Runs for every style, including a drop-down list without a field.
    KeepFieldHeight();
}

LRESULT ComboBoxControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = true;
    // `handled` starts true, so m_messages' result is used unless it sets the flag to false.
    const LRESULT result = m_messages.OnMessage(message, wParam, lParam, handled);
    return handled ? result : OnWindowMessage(message, wParam, lParam);
}

LRESULT ComboBoxControl::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        m_dropDown.CloseQuietly();
        return 0;
    case WM_ERASEBKGND:
        // Returning 1 reports the background as erased, so nothing is cleared before painting.
        return 1;
    case WM_SIZE:
        KeepFieldHeight();
        return 0;
    case WM_SETFONT: {
        // The base control takes the font first; the field then gets the same font and the height
        // is refitted before the repaint.
        const LRESULT result = Control::OnMessage(message, wParam, lParam);
        m_edit.Forward(WM_SETFONT, wParam, lParam);
        KeepFieldHeight();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        return result;
    }
    case WM_ENABLE:
        OnEnable(wParam != 0);
        return 0;
    case WM_CANCELMODE:
        m_dropDown.Cancel();
        return 0;
    case WM_COMMAND:
        // Only notifications from the combo box's own field are acted on; any other WM_COMMAND
        // still returns 0.
        if (HasEdit() && reinterpret_cast<HWND>(lParam) == m_edit.Handle()) {
            OnEditNotification(HIWORD(wParam));
        }
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        code |= HasEdit() ? DLGC_HASSETSEL : 0;
        // While the list is open every key is asked for, so keys that would move or close the
        // dialog reach the combo box.
        code |= m_dropDown.IsOpen() ? DLGC_WANTALLKEYS : 0;
        return code;
    }
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ComboBoxControl::OnEnable(bool enabled)
{
    if (HasEdit()) {
        GetDesktop().States().EnableWindow(m_edit.Handle(), enabled);
    }
    if (!enabled) {
        m_dropDown.Cancel();
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
}

void ComboBoxControl::SelectItem(int index)
{
    m_strings.Select(index);
    if (HasEdit()) {
        // Shows the entry at Selection() as it stands after Select, not `index` itself.
        m_edit.ShowEntry(m_strings.Text(m_strings.Selection()));
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
}

std::string ComboBoxControl::FieldText() const
{
    // A drop-down list has no field, so its text is the selected string.
    return HasEdit() ? m_edit.Text() : std::string(m_strings.Text(m_strings.Selection()));
}

void ComboBoxControl::OnEditNotification(UINT code)
{
    switch (code) {
    case EN_SETFOCUS:
        FocusChanged(true);
        break;
    case EN_KILLFOCUS: {
        const HWND focus = GetDesktop().Focusing().Focus();
        // Focus moving from the field to the combo box window itself, or staying on the field, is
        // not reported as a loss of focus.
        if (focus != Handle() && focus != m_edit.Handle()) {
            FocusChanged(false);
        }
        break;
    }
    case EN_UPDATE:
        // Text the combo box puts into the field itself is not reported to the parent as an edit.
        if (!m_edit.IsSettingText()) {
            Notify(CBN_EDITUPDATE);
        }
        break;
    case EN_CHANGE:
        if (!m_edit.IsSettingText()) {
            Notify(CBN_EDITCHANGE);
        }
        break;
    default:
        break;
    }
}

}  // namespace platform
