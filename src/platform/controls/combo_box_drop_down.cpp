/*
 * Opens the drop-down list as a popup ComboListBox window created through the desktop, and keeps
 * only its handle; List() looks the object up again on every use, so a window that is gone yields
 * null. Open sends CBN_DROPDOWN before anything is built and checks afterwards that the box still
 * exists, then places the list, highlights the starting entry, shows it and gives it the mouse
 * capture. Close reads the highlight, tears the window down, applies the choice and sends the
 * closing notifications, checking after each one that the box survived the parent's handler.
 * CloseQuietly only destroys the window.
 */
#include "platform/controls/combo_box_drop_down.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box_list.h"
#include "platform/core/desktop.h"

#include <algorithm>
#include <memory>

namespace platform {

ComboListBox* ComboBoxDropDown::List() const
{
    return dynamic_cast<ComboListBox*>(m_combo.GetDesktop().FromHandle(m_list));
}

int ComboBoxDropDown::PageRows() const
{
    const ComboListBox* list = List();
    // One row less than the visible rows, at least 1: 8 visible rows page by 7; with no list
    // window the page is 1.
    return list != nullptr ? std::max(1, list->VisibleRows() - 1) : 1;
}

RECT ComboBoxDropDown::RectOnScreen() const
{
    const POINT origin = m_combo.ClientOriginOnScreen();
    const RECT insets = m_combo.NonClientInsets();
    const RECT window = m_combo.WindowRect();
    // The box's window rect on the screen, rebuilt from its client origin minus the non-client
    // insets.
    const RECT outer{origin.x - insets.left, origin.y - insets.top, origin.x - insets.left + window.Width(),
                     origin.y - insets.top + window.Height()};
    const int rowHeight = m_combo.ItemHeight();
    // The space left for rows is the total height minus the field's window height minus the 2
    // border pixels, at least one row. Example: total 150, field 24 and rows 16 give room 124, so
    // up to 7 rows; 3 strings give 3 rows and a height of 3 * 16 + 2 = 50; no strings still give
    // one row.
    const int room = std::max(rowHeight, m_totalHeight - window.Height() - 2);
    const int rows = std::clamp(std::max(m_strings.Count(), 1), 1, std::max(1, room / rowHeight));
    const int height = rows * rowHeight + 2;
    RECT list{outer.left, outer.bottom, outer.right, outer.bottom + height};
    const SIZE screen = m_combo.GetDesktop().GetHost().ScreenSize();
    // The list moves above the field only when it both runs past the screen's bottom and fits
    // above; otherwise it stays below.
    if (list.bottom > screen.cy && outer.top - height >= 0) {
        list = {outer.left, outer.top - height, outer.right, outer.top};
    }
    return list;
}

int ComboBoxDropDown::InitialHighlight() const
{
    if (!m_combo.HasEdit()) {
        return m_strings.Selection();
    }
    const std::string text = m_combo.FieldText();
    // The lookup runs with the flag set first and, for non-empty text, with it clear (the form
    // OnChar uses for entries starting with a typed character); with no match either way the list
    // opens on the selection.
    int found = m_strings.Find(-1, text, true);
    if (found == ComboBoxStrings::kNone && !text.empty()) {
        found = m_strings.Find(-1, text, false);
    }
    return found != ComboBoxStrings::kNone ? found : m_strings.Selection();
}

void ComboBoxDropDown::Open()
{
    if (m_open || !m_combo.IsEnabled()) {
        return;
    }
    Desktop& desktop = m_combo.GetDesktop();
    const HWND self = m_combo.Handle();
    // The parent's handler may destroy the box or open the list itself, hence the check below;
    // placing the list and choosing its highlight come afterwards, so they see whatever entries
    // the handler changed.
    m_combo.Notify(CBN_DROPDOWN);
    if (desktop.FromHandle(self) == nullptr || m_open) {
        return;
    }
    const int highlight = InitialHighlight();
    CreateParams params;
    params.className = "ComboLBox";
    params.style = WS_POPUP;
    params.rect = RectOnScreen();
    // A WS_POPUP list takes the screen rect from RectOnScreen and is owned by the box's top-level
    // window.
    params.owner = m_combo.TopLevel().Handle();
    params.font = m_combo.Font();
    m_list = desktop.CreateWindowObject(std::make_unique<ComboListBox>(self), params);
    ComboListBox* list = List();
    // Creation failed: the handle is dropped and the list stays closed.
    if (list == nullptr) {
        m_list = nullptr;
        return;
    }
    list->SetHighlight(highlight);
    m_open = true;
    // SW_SHOWNA shows the list without activating it, and the capture sends clicks outside the
    // list to the list, which cancels on them.
    desktop.States().ShowWindow(m_list, SW_SHOWNA);
    desktop.Input().SetCapture(m_list);
    desktop.Painting().InvalidateRect(self, nullptr, false);
}

void ComboBoxDropDown::Choose(int index)
{
    if (!m_open) {
        return;
    }
    // The highlight is set first because Close takes the list's highlight as the choice.
    Highlight(index);
    Close(true);
}

void ComboBoxDropDown::Highlight(int index)
{
    if (ComboListBox* list = List()) {
        list->SetHighlight(index);
    }
}

void ComboBoxDropDown::Close(bool commit)
{
    if (!m_open) {
        return;
    }
    Desktop& desktop = m_combo.GetDesktop();
    const HWND self = m_combo.Handle();
    const ComboListBox* shown = List();
    // The highlight must be read before the window is destroyed.
    const int chosen = shown != nullptr ? shown->Highlight() : -1;
    // The state is cleared before the capture is released and the window destroyed: if losing the
    // capture reaches the list's OnCaptureLost, its Cancel finds m_open false and returns at once.
    m_open = false;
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
        m_combo.SelectItem(chosen);
    }
    // CBN_SELCHANGE follows only a real change; choosing the entry that was already selected sends
    // CBN_SELENDOK and CBN_CLOSEUP alone.
    const bool changed = m_strings.Selection() != before;
    m_combo.Notify(commit ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (desktop.FromHandle(self) == nullptr) {
        return;
    }
    m_combo.Notify(CBN_CLOSEUP);
    if (changed && desktop.FromHandle(self) != nullptr) {
        m_combo.Notify(CBN_SELCHANGE);
    }
}

void ComboBoxDropDown::CloseQuietly()
{
    if (m_open) {
        m_open = false;
        m_combo.GetDesktop().DestroyWindow(m_list);
        m_list = nullptr;
    }
}

void ComboBoxDropDown::ForwardWheel(int delta, POINT screenPoint, MouseKeys keys)
{
    // A closed box drops wheel input.
    if (m_open) {
        m_combo.GetDesktop().SendMessage(m_list, WM_MOUSEWHEEL, MouseWheelWParam(delta, keys),
                                         MAKEPOINTLPARAM(screenPoint.x, screenPoint.y));
    }
}

}  // namespace platform
