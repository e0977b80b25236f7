/*
 * Answers keys for both the box's own key handlers and its edit field's, through HandleFieldKey:
 * the open/close keys first, then any other Alt key is declined, Enter and Escape only act on an
 * open list, then Tab, then navigation. Every selection move goes through MoveSelection, which
 * selects the entry, highlights it in an open list and sends CBN_SELCHANGE. Tab commits an open
 * list before moving the focus to the dialog's next tab stop. A false return leaves the key to the
 * caller's default handling.
 */
#include "platform/controls/combo_box_keyboard.h"

#include "platform/base/virtual_keys.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box_drop_down.h"
#include "platform/core/desktop.h"
#include "platform/core/dialog_keyboard.h"
#include "platform/protocol/edit_protocol.h"

#include <algorithm>

namespace platform {

bool ComboBoxKeyboard::HandleFieldKey(UINT virtualKey, bool alt)
{
    // F4 without Alt, or Alt with Up or Down, toggles the list; closing this way commits the
    // highlighted entry.
    if ((virtualKey == VK_F4 && !alt) || (alt && (virtualKey == VK_DOWN || virtualKey == VK_UP))) {
        if (m_dropDown.IsOpen()) {
            m_dropDown.Close(true);
        } else {
            m_dropDown.Open();
        }
        return true;
    }
    if (alt) {
        return false;
    }
    switch (virtualKey) {
    case VK_RETURN:
    case VK_ESCAPE:
        // With the list closed, Enter and Escape are left to the caller.
        if (!m_dropDown.IsOpen()) {
            return false;
        }
        m_dropDown.Close(virtualKey == VK_RETURN);
        return true;
    case VK_TAB:
        return HandleTab();
    default:
        return HandleNavigationKey(virtualKey);
    }
}

// The arrow, page, Home and End keys; a field the user types in keeps the sideways keys
// and Home and End for itself.
bool ComboBoxKeyboard::HandleNavigationKey(UINT virtualKey)
{
    const bool list = m_combo.IsDropDownList();
    const int page = m_dropDown.PageRows();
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
        // On an empty list End asks for entry -1, but MoveSelection returns at once when there are
        // no entries.
        MoveSelection(virtualKey == VK_HOME ? 0 : m_strings.Count() - 1, true);
        return true;
    default:
        return false;
    }
}

bool ComboBoxKeyboard::HandleTab()
{
    Desktop& desktop = m_combo.GetDesktop();
    // Ctrl+Tab is declined.
    if (desktop.Input().IsKeyDown(VK_CONTROL)) {
        return false;
    }
    if (m_dropDown.IsOpen()) {
        const HWND self = m_combo.Handle();
        // Closing sends notifications that may destroy the box; the key still counts as used.
        m_dropDown.Close(true);
        if (desktop.FromHandle(self) == nullptr) {
            return true;
        }
    }
    MoveFocusToNextControl(desktop.Input().IsKeyDown(VK_SHIFT));
    return true;
}

void ComboBoxKeyboard::MoveSelection(int delta, bool absolute)
{
    const int count = m_strings.Count();
    if (count == 0) {
        return;
    }
    int current = m_strings.Selection();
    // With no selection, an edit field whose text matches an entry gives the starting point: text
    // matching entry 4 makes Down select 5.
    if (current < 0 && m_combo.HasEdit()) {
        const std::string text = m_combo.FieldText();
        current = m_strings.Find(-1, text, true);
    }
    // With no starting point at all a relative move lands on entry 0, whatever its direction.
    // Clamping then keeps it in range: 5 entries, selection 3 and a page of 7 give 10, clamped to
    // 4.
    int target = absolute ? delta : (current < 0 ? 0 : current + delta);
    target = std::clamp(target, 0, count - 1);
    // Moving onto the current selection sends nothing.
    if (target == m_strings.Selection()) {
        return;
    }
    m_combo.SelectItem(target);
    m_dropDown.Highlight(target);
    m_combo.Notify(CBN_SELCHANGE);
}

void ComboBoxKeyboard::MoveFocusToNextControl(bool previous)
{
    Window* dialog = m_combo.Parent();
    // The tab order comes from the nearest dialog among the box's ancestors; with none the focus
    // stays.
    while (dialog != nullptr && !dialog->IsDialog()) {
        dialog = dialog->Parent();
    }
    if (dialog == nullptr) {
        return;
    }
    Window* next = NextTabStop(*dialog, &m_combo, previous);
    // A box that is the dialog's only tab stop keeps the focus.
    if (next == nullptr || next == &m_combo) {
        return;
    }
    Desktop& desktop = m_combo.GetDesktop();
    const HWND target = next->Handle();
    desktop.Focusing().SetFocus(target);
    // The target is asked with a Tab key-down probe, and one reporting DLGC_HASSETSEL gets all its
    // text selected, as dialog tabbing does for edit boxes.
    MSG probe{target, WM_KEYDOWN, VK_TAB, 0, 0};
    if ((desktop.SendMessage(target, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&probe)) & DLGC_HASSETSEL) != 0) {
        desktop.SendMessage(target, EM_SETSEL, 0, -1);
    }
}

void ComboBoxKeyboard::OnChar(char32_t character)
{
    // A drop-down list selects the next entry that starts with the typed character.
    if (!m_combo.IsDropDownList() || character < 0x20 || character >= 0x7F) {
        return;
    }
    const char typed[2] = {static_cast<char>(character), '\0'};
    // The search is given the selection as its start; a result equal to the selection is not moved
    // to.
    const int found = m_strings.Find(m_strings.Selection(), typed, false);
    if (found != ComboBoxStrings::kNone && found != m_strings.Selection()) {
        MoveSelection(found, true);
    }
}

}  // namespace platform
