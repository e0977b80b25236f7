// The combo box's focus, keyboard and mouse handling, and opening and closing its list.
#include "platform/controls/combo_box.h"

#include "platform/controls/combo_box_list.h"
#include "platform/controls/edit.h"
#include "platform/core/desktop.h"
#include "platform/core/dialog_keyboard.h"
#include "platform/base/virtual_keys.h"

#include <algorithm>
#include <memory>

namespace platform {

// ---- Focus ----

void ComboBoxControl::OnSetFocus(HWND)
{
    if (HasEdit()) {
        // The field takes the focus; its EN_SETFOCUS tells the box.
        GetDesktop().Focusing().SetFocus(m_edit);
        return;
    }
    GotFocus();
}

void ComboBoxControl::OnKillFocus(HWND newFocus)
{
    if (HasEdit()) {
        return;  // only ever on the way to the field
    }
    if (newFocus != Handle()) {
        LostFocus();
    }
}

void ComboBoxControl::GotFocus()
{
    if (m_hasFocus) {
        return;
    }
    m_hasFocus = true;
    if (HasEdit()) {
        GetDesktop().SendMessage(m_edit, EM_SETSEL, 0, -1);
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    Notify(CBN_SETFOCUS);
}

void ComboBoxControl::LostFocus()
{
    if (!m_hasFocus) {
        return;
    }
    m_hasFocus = false;
    const HWND self = Handle();
    CloseDropDown(false);
    if (GetDesktop().FromHandle(self) == nullptr) {
        return;
    }
    GetDesktop().Painting().InvalidateRect(self, nullptr, false);
    Notify(CBN_KILLFOCUS);
}

LRESULT ComboBoxControl::DialogCode() const
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (HasEdit()) {
        code |= DLGC_HASSETSEL;
    }
    if (m_dropped) {
        code |= DLGC_WANTALLKEYS;
    }
    return code;
}

void ComboBoxControl::MoveFocusToNextControl(bool previous)
{
    Window* dialog = Parent();
    while (dialog != nullptr && !dialog->IsDialog()) {
        dialog = dialog->Parent();
    }
    if (dialog == nullptr) {
        return;
    }
    Window* next = NextTabStop(*dialog, this, previous);
    if (next == nullptr || next == this) {
        return;
    }
    Desktop& desktop = GetDesktop();
    const HWND target = next->Handle();
    desktop.Focusing().SetFocus(target);
    MSG probe{target, WM_KEYDOWN, VK_TAB, 0, 0};
    if ((desktop.SendMessage(target, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&probe)) & DLGC_HASSETSEL) != 0) {
        desktop.SendMessage(target, EM_SETSEL, 0, -1);
    }
}

// ---- Keyboard ----

void ComboBoxControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    if (!HandleFieldKey(virtualKey, flags.altHeld)) {
        Control::OnKeyDown(virtualKey, flags);
    }
}

void ComboBoxControl::OnSystemKeyDown(UINT virtualKey, KeyFlags flags)
{
    if (!HandleFieldKey(virtualKey, flags.altHeld)) {
        Control::OnSystemKeyDown(virtualKey, flags);
    }
}

void ComboBoxControl::OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys)
{
    if (m_dropped) {
        GetDesktop().SendMessage(m_list, WM_MOUSEWHEEL, MouseWheelWParam(delta, keys),
                                 MAKEPOINTLPARAM(screenPoint.x, screenPoint.y));
    }
}

bool ComboBoxControl::HandleFieldKey(UINT virtualKey, bool alt)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    if ((virtualKey == VK_F4 && !alt) || (alt && (virtualKey == VK_DOWN || virtualKey == VK_UP))) {
        if (m_dropped) {
            CloseDropDown(true);
        } else {
            OpenDropDown();
        }
        return true;
    }
    if (alt) {
        return false;
    }
    const bool list = IsDropDownList();
    int page = 1;
    if (auto* dropped = dynamic_cast<ComboListBox*>(desktop.FromHandle(m_list))) {
        page = std::max(1, dropped->VisibleRows() - 1);
    }
    switch (virtualKey) {
    case VK_UP:
        MoveSelection(-1, false);
        return true;
    case VK_DOWN:
        MoveSelection(1, false);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        if (!list) {
            return false;
        }
        MoveSelection(virtualKey == VK_LEFT ? -1 : 1, false);
        return true;
    case VK_PRIOR:
        MoveSelection(-page, false);
        return true;
    case VK_NEXT:
        MoveSelection(page, false);
        return true;
    case VK_HOME:
    case VK_END:
        if (!list) {
            return false;
        }
        MoveSelection(virtualKey == VK_HOME ? 0 : m_strings.Count() - 1, true);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        if (!m_dropped) {
            return false;
        }
        CloseDropDown(virtualKey == VK_RETURN);
        return true;
    case VK_TAB:
        if (desktop.Input().IsKeyDown(VK_CONTROL)) {
            return false;
        }
        if (m_dropped) {
            CloseDropDown(true);
            if (desktop.FromHandle(self) == nullptr) {
                return true;
            }
        }
        MoveFocusToNextControl(desktop.Input().IsKeyDown(VK_SHIFT));
        return true;
    default:
        return false;
    }
}

void ComboBoxControl::MoveSelection(int delta, bool absolute)
{
    const int count = m_strings.Count();
    if (count == 0) {
        return;
    }
    int current = m_strings.Selection();
    if (current < 0 && HasEdit()) {
        const std::string text = FieldText();
        current = m_strings.Find(-1, text, true);
    }
    int target = absolute ? delta : (current < 0 ? 0 : current + delta);
    target = std::clamp(target, 0, count - 1);
    if (target == m_strings.Selection()) {
        return;
    }
    SelectItem(target);
    if (auto* list = dynamic_cast<ComboListBox*>(GetDesktop().FromHandle(m_list))) {
        list->SetHighlight(target);
    }
    Notify(CBN_SELCHANGE);
}

void ComboBoxControl::OnChar(char32_t character, KeyFlags)
{
    // A drop-down list selects the next entry that starts with the typed character.
    if (!IsDropDownList() || character < 0x20 || character >= 0x7F) {
        return;
    }
    const char typed[2] = {static_cast<char>(character), '\0'};
    const int found = m_strings.Find(m_strings.Selection(), typed, false);
    if (found != ComboBoxStrings::kNone && found != m_strings.Selection()) {
        MoveSelection(found, true);
    }
}

// ---- Mouse ----

void ComboBoxControl::OnLeftButtonDown(POINT point, MouseKeys)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    if (!m_hasFocus) {
        desktop.Focusing().SetFocus(self);
        if (desktop.FromHandle(self) == nullptr) {
            return;
        }
    }
    if (m_dropped) {
        CloseDropDown(false);
    } else if (IsDropDownList() || ButtonRect().Contains(point)) {
        OpenDropDown();
    }
}

// ---- The drop-down list ----

RECT ComboBoxControl::DropDownRectOnScreen() const
{
    const POINT origin = ClientOriginOnScreen();
    const RECT insets = NonClientInsets();
    const RECT outer{origin.x - insets.left, origin.y - insets.top, origin.x - insets.left + WindowRect().Width(),
                     origin.y - insets.top + WindowRect().Height()};
    const int rowHeight = ItemHeight();
    const int room = std::max(rowHeight, m_droppedHeight - WindowRect().Height() - 2);
    const int rows = std::clamp(std::max(m_strings.Count(), 1), 1, std::max(1, room / rowHeight));
    const int height = rows * rowHeight + 2;
    RECT list{outer.left, outer.bottom, outer.right, outer.bottom + height};
    const SIZE screen = GetDesktop().GetHost().ScreenSize();
    if (list.bottom > screen.cy && outer.top - height >= 0) {
        list = {outer.left, outer.top - height, outer.right, outer.top};
    }
    return list;
}

void ComboBoxControl::OpenDropDown()
{
    if (m_dropped || !IsEnabled()) {
        return;
    }
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    Notify(CBN_DROPDOWN);
    if (desktop.FromHandle(self) == nullptr || m_dropped) {
        return;
    }
    int highlight = m_strings.Selection();
    if (HasEdit()) {
        const std::string text = FieldText();
        int found = m_strings.Find(-1, text, true);
        if (found == ComboBoxStrings::kNone && !text.empty()) {
            found = m_strings.Find(-1, text, false);
        }
        if (found != ComboBoxStrings::kNone) {
            highlight = found;
        }
    }
    CreateParams params;
    params.className = "ComboLBox";
    params.style = WS_POPUP;
    params.rect = DropDownRectOnScreen();
    params.owner = TopLevel().Handle();
    params.font = Font();
    m_list = desktop.CreateWindowObject(std::make_unique<ComboListBox>(self), params);
    auto* list = dynamic_cast<ComboListBox*>(desktop.FromHandle(m_list));
    if (list == nullptr) {
        m_list = nullptr;
        return;
    }
    list->SetHighlight(highlight);
    m_dropped = true;
    desktop.States().ShowWindow(m_list, SW_SHOWNA);
    desktop.Input().SetCapture(m_list);
    desktop.Painting().InvalidateRect(self, nullptr, false);
}

void ComboBoxControl::ChooseFromList(int index)
{
    if (!m_dropped) {
        return;
    }
    if (auto* list = dynamic_cast<ComboListBox*>(GetDesktop().FromHandle(m_list))) {
        list->SetHighlight(index);
    }
    CloseDropDown(true);
}

void ComboBoxControl::CloseDropDown(bool commit)
{
    if (!m_dropped) {
        return;
    }
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    int chosen = -1;
    if (auto* list = dynamic_cast<ComboListBox*>(desktop.FromHandle(m_list))) {
        chosen = list->Highlight();
    }
    m_dropped = false;
    const HWND list = m_list;
    m_list = nullptr;
    if (desktop.Input().Capture() == list) {
        desktop.Input().ReleaseCapture();
    }
    desktop.DestroyWindow(list);
    desktop.Painting().InvalidateRect(self, nullptr, false);

    const int before = m_strings.Selection();
    if (commit && chosen >= 0) {
        // Also when the entry was selected already: the field shows its text again.
        SelectItem(chosen);
    }
    const bool changed = m_strings.Selection() != before;
    Notify(commit ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (desktop.FromHandle(self) == nullptr) {
        return;
    }
    Notify(CBN_CLOSEUP);
    if (changed && desktop.FromHandle(self) != nullptr) {
        Notify(CBN_SELCHANGE);
    }
}

}  // namespace platform
