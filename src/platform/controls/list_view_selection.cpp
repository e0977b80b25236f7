#include "platform/controls/list_view_selection.h"

#include "platform/base/case_folding.h"
#include "platform/base/utf8.h"
#include "platform/base/virtual_keys.h"
#include "platform/controls/list_view_changes.h"
#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_items.h"
#include "platform/controls/list_view_viewport.h"
#include "platform/core/desktop.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint64_t kSearchPause = 1000;  // milliseconds of quiet that start a new search

}  // namespace

bool ListViewSelection::IsSingleSelection() const { return (m_list.Style() & LVS_SINGLESEL) != 0; }

// ---- Selection ----

void ListViewSelection::SelectOnly(int index)
{
    m_changes.ClearSelection(index);
    if (!m_list.IsAlive() || !m_items.IsValid(index)) {
        return;
    }
    m_changes.ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_items.SetAnchor(index);
}

void ListViewSelection::SelectRange(int from, int to, bool keepOthers)
{
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    if (!keepOthers) {
        for (int index = m_items.NextSelected(-1); index != -1 && m_list.IsAlive();
             index = m_items.NextSelected(index)) {
            if (index < low || index > high) {
                m_changes.ChangeState(index, 0, LVIS_SELECTED);
            }
        }
    }
    for (int index = low; index <= high && index < m_items.Count() && m_list.IsAlive(); ++index) {
        m_changes.ChangeState(index, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Moves the focus to `index` and selects as the modifiers say: alone, the row only; with
// Shift, the rows from the anchor; with Ctrl, nothing (the focus moves by itself).
void ListViewSelection::MoveFocusTo(int index, bool shift, bool control)
{
    if (!m_items.IsValid(index)) {
        return;
    }
    if (IsSingleSelection() || (!shift && !control)) {
        SelectOnly(index);
    } else if (shift) {
        const int anchor = m_items.Anchor() >= 0 ? m_items.Anchor() : std::max(0, m_items.Focused());
        SelectRange(anchor, index, control);
        if (m_list.IsAlive() && m_items.IsValid(index)) {
            m_changes.ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
            m_items.SetAnchor(anchor);
        }
    } else {
        m_changes.ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    if (m_list.IsAlive()) {
        m_viewport.EnsureVisible(index, false);
    }
}

// Ctrl with a click or Space: the row's selection flips and the anchor moves to it.
void ListViewSelection::ToggleSelected(int index, UINT alsoSet)
{
    const bool selected = (m_items.State(index) & LVIS_SELECTED) != 0;
    m_changes.ChangeState(index, (selected ? 0 : LVIS_SELECTED) | alsoSet, LVIS_SELECTED | alsoSet);
    m_items.SetAnchor(index);
}

// ---- Mouse ----

void ListViewSelection::NotifyActivation(UINT code, MouseKeys keys, POINT point)
{
    LVHITTESTINFO hit;
    hit.pt = point;
    NMITEMACTIVATE notification;
    notification.iItem = m_viewport.HitTest(hit, true);
    notification.iSubItem = hit.iSubItem;
    notification.ptAction = point;
    if (m_items.IsValid(notification.iItem)) {
        notification.lParam = m_items.Param(notification.iItem);
    }
    notification.uKeyFlags = (keys.control ? LVKF_CONTROL : 0) | (keys.shift ? LVKF_SHIFT : 0);
    m_changes.SendNotify(notification.hdr, code);
}

bool ListViewSelection::TakeFocus()
{
    Desktop& desktop = m_list.GetDesktop();
    if (desktop.Focusing().Focus() != m_list.Handle()) {
        desktop.Focusing().SetFocus(m_list.Handle());
    }
    return m_list.IsAlive();
}

void ListViewSelection::OnButtonDown(bool right, MouseKeys keys, POINT point)
{
    if (!TakeFocus()) {
        return;
    }
    LVHITTESTINFO hit;
    hit.pt = point;
    const int index = m_viewport.HitTest(hit, false);
    const bool shift = keys.shift;
    const bool control = keys.control;
    if (index < 0) {
        // A press on empty space clears the selection unless a modifier extends it.
        if (!shift && !control) {
            m_changes.ClearSelection(-1);
        }
    } else if (right) {
        // A right press keeps a selection that includes the row, so a context menu acts on it.
        if ((m_items.State(index) & LVIS_SELECTED) == 0) {
            SelectOnly(index);
        } else {
            m_changes.ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
        }
    } else if (IsSingleSelection() || (!shift && !control)) {
        SelectOnly(index);
    } else if (shift) {
        MoveFocusTo(index, true, control);
    } else {
        ToggleSelected(index, LVIS_FOCUSED);
    }
    if (!m_list.IsAlive()) {
        return;
    }
    if (index >= 0) {
        m_viewport.EnsureVisible(index, false);
    }
    NotifyActivation(right ? NM_RCLICK : NM_CLICK, keys, point);
}

void ListViewSelection::OnDoubleClick(MouseKeys keys, POINT point)
{
    // The first press of the double click has already selected; the second only reports.
    if (!TakeFocus()) {
        return;
    }
    NotifyActivation(NM_DBLCLK, keys, point);
}

// ---- Keyboard ----

int ListViewSelection::KeyTarget(UINT virtualKey) const
{
    const int count = m_items.Count();
    const int focused = m_items.Focused();
    const int page = std::max(1, m_viewport.CountPerPage());
    switch (virtualKey) {
    case VK_UP:
        return focused < 0 ? 0 : std::max(0, focused - 1);
    case VK_DOWN:
        return focused < 0 ? 0 : std::min(count - 1, focused + 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    case VK_PRIOR: {
        // First to the top of the page, then a page further.
        if (focused < 0) {
            return 0;
        }
        return focused != m_viewport.TopIndex() ? std::max(0, m_viewport.TopIndex()) : std::max(0, focused - page + 1);
    }
    case VK_NEXT: {
        if (focused < 0) {
            return 0;
        }
        const int bottom = std::min(count - 1, m_viewport.TopIndex() + page - 1);
        return focused != bottom ? bottom : std::min(count - 1, focused + page - 1);
    }
    default:
        return -1;
    }
}

bool ListViewSelection::OnKeyDown(UINT virtualKey, bool shift, bool control)
{
    switch (virtualKey) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        if (m_items.Count() > 0) {
            MoveFocusTo(KeyTarget(virtualKey), shift, control);
        }
        return true;
    case VK_SPACE: {
        const int focused = m_items.Focused();
        if (focused < 0) {
            return true;
        }
        if (control && !IsSingleSelection()) {
            ToggleSelected(focused, 0);
        } else {
            MoveFocusTo(focused, shift, false);
        }
        return true;
    }
    default:
        return false;
    }
}

void ListViewSelection::OnChar(char32_t character)
{
    // Control characters and a leading space (Space selects) are not part of a search.
    if (character < 0x20 || character == 0x7F || (character == U' ' && m_search.empty())) {
        return;
    }
    const std::uint64_t now = m_list.GetDesktop().GetHost().NowMilliseconds();
    if (now - m_lastSearchKey > kSearchPause) {
        m_search.clear();
    }
    m_lastSearchKey = now;
    AppendUtf8(m_search, character);
    const int count = m_items.Count();
    if (count == 0) {
        return;
    }
    // The same letter typed again steps to the next row that starts with it.
    const bool repeated = std::all_of(m_search.begin(), m_search.end(), [&](char c) { return c == m_search[0]; });
    const std::string prefix = repeated ? m_search.substr(0, 1) : m_search;
    const int focused = std::max(0, m_items.Focused());
    const int start = repeated && m_items.Focused() >= 0 ? focused + 1 : focused;
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        if (StartsWithIgnoringCase(m_items.Text(index, 0), prefix)) {
            MoveFocusTo(index, false, false);
            return;
        }
    }
}

// ---- Focus ----

void ListViewSelection::OnFocusChange(bool gained)
{
    // The focus rectangle comes and goes, and so does the highlight of a list that shows
    // its selection only while it has the focus.
    if ((m_list.Style() & LVS_OWNERDRAWFIXED) != 0 || m_items.SelectedCount() == 0) {
        m_viewport.InvalidateItem(m_items.Focused());
    } else {
        m_viewport.InvalidateData();
    }
    NMHDR header;
    m_changes.SendNotify(header, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

}  // namespace platform
