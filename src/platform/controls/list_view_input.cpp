// The list view's input: selecting with the mouse and the keyboard as the standard control
// does, the incremental search by typing, and the focus notifications.
#include "platform/controls/list_view_control.h"

#include "platform/base/case_folding.h"
#include "platform/base/utf8.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint64_t kSearchPause = 1000;  // milliseconds of quiet that start a new search

bool ControlDown(const Desktop& desktop) { return desktop.Input().IsKeyDown(VK_CONTROL); }
bool ShiftDown(const Desktop& desktop) { return desktop.Input().IsKeyDown(VK_SHIFT); }

}  // namespace

// ---- Selection ----

void ListViewControl::ClearSelection(int except)
{
    for (int index = m_items.NextSelected(-1); index != -1 && IsAlive(); index = m_items.NextSelected(index)) {
        if (index != except) {
            ChangeState(index, 0, LVIS_SELECTED);
        }
    }
}

void ListViewControl::SelectOnly(int index)
{
    ClearSelection(index);
    if (!IsAlive() || !m_items.IsValid(index)) {
        return;
    }
    ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_items.SetAnchor(index);
}

void ListViewControl::SelectRange(int from, int to, bool keepOthers)
{
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    if (!keepOthers) {
        for (int index = m_items.NextSelected(-1); index != -1 && IsAlive(); index = m_items.NextSelected(index)) {
            if (index < low || index > high) {
                ChangeState(index, 0, LVIS_SELECTED);
            }
        }
    }
    for (int index = low; index <= high && index < m_items.Count() && IsAlive(); ++index) {
        ChangeState(index, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Moves the focus to `index` and selects as the modifiers say: alone, the row only; with
// Shift, the rows from the anchor; with Ctrl, nothing (the focus moves by itself).
void ListViewControl::MoveFocusTo(int index, bool shift, bool control)
{
    if (!m_items.IsValid(index)) {
        return;
    }
    const bool single = (Style() & LVS_SINGLESEL) != 0;
    if (single || (!shift && !control)) {
        SelectOnly(index);
    } else if (shift) {
        const int anchor = m_items.Anchor() >= 0 ? m_items.Anchor() : std::max(0, m_items.Focused());
        SelectRange(anchor, index, control);
        if (IsAlive() && m_items.IsValid(index)) {
            ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
            m_items.SetAnchor(anchor);
        }
    } else {
        ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    if (IsAlive()) {
        EnsureVisible(index, false);
    }
}

// ---- Mouse ----

void ListViewControl::NotifyActivation(UINT code, MouseKeys keys, POINT point)
{
    LVHITTESTINFO hit;
    hit.pt = point;
    NMITEMACTIVATE notification;
    notification.iItem = HitTest(hit, true);
    notification.iSubItem = hit.iSubItem;
    notification.ptAction = point;
    if (m_items.IsValid(notification.iItem)) {
        notification.lParam = m_items.Param(notification.iItem);
    }
    notification.uKeyFlags = (keys.control ? LVKF_CONTROL : 0) | (keys.shift ? LVKF_SHIFT : 0);
    SendNotify(notification.hdr, code);
}

void ListViewControl::OnButtonDown(bool right, MouseKeys keys, POINT point)
{
    Desktop& desktop = GetDesktop();
    if (desktop.Focusing().Focus() != Handle()) {
        desktop.Focusing().SetFocus(Handle());
        if (!IsAlive()) {
            return;
        }
    }
    LVHITTESTINFO hit;
    hit.pt = point;
    const int index = HitTest(hit, false);
    const bool shift = keys.shift;
    const bool control = keys.control;
    const bool single = (Style() & LVS_SINGLESEL) != 0;
    if (index < 0) {
        // A press on empty space clears the selection unless a modifier extends it.
        if (!shift && !control) {
            ClearSelection(-1);
        }
    } else if (right) {
        // A right press keeps a selection that includes the row, so a context menu acts on it.
        if ((m_items.State(index) & LVIS_SELECTED) == 0) {
            SelectOnly(index);
        } else {
            ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
        }
    } else if (single || (!shift && !control)) {
        SelectOnly(index);
    } else if (shift) {
        MoveFocusTo(index, true, control);
    } else {
        const bool selected = (m_items.State(index) & LVIS_SELECTED) != 0;
        ChangeState(index, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_items.SetAnchor(index);
    }
    if (!IsAlive()) {
        return;
    }
    if (index >= 0) {
        EnsureVisible(index, false);
    }
    NotifyActivation(right ? NM_RCLICK : NM_CLICK, keys, point);
}

void ListViewControl::OnLeftButtonDoubleClick(POINT point, MouseKeys keys)
{
    // The first press of the double click has already selected; the second only reports.
    if (GetDesktop().Focusing().Focus() != Handle()) {
        GetDesktop().Focusing().SetFocus(Handle());
        if (!IsAlive()) {
            return;
        }
    }
    NotifyActivation(NM_DBLCLK, keys, point);
}

// ---- Keyboard ----

int ListViewControl::KeyTarget(UINT virtualKey) const
{
    const int count = m_items.Count();
    const int focused = m_items.Focused();
    const int page = std::max(1, CountPerPage());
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
        return focused != m_topIndex ? std::max(0, m_topIndex) : std::max(0, focused - page + 1);
    }
    case VK_NEXT: {
        if (focused < 0) {
            return 0;
        }
        const int bottom = std::min(count - 1, m_topIndex + page - 1);
        return focused != bottom ? bottom : std::min(count - 1, focused + page - 1);
    }
    default:
        return -1;
    }
}

void ListViewControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    NMLVKEYDOWN notification;
    notification.wVKey = static_cast<WORD>(virtualKey);
    SendNotify(notification.hdr, LVN_KEYDOWN);
    if (!IsAlive()) {
        return;
    }
    const Desktop& desktop = GetDesktop();
    const bool control = ControlDown(desktop);
    const bool shift = ShiftDown(desktop);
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
        return;
    case VK_SPACE: {
        const int focused = m_items.Focused();
        if (focused < 0) {
            return;
        }
        if (control && (Style() & LVS_SINGLESEL) == 0) {
            const bool selected = (m_items.State(focused) & LVIS_SELECTED) != 0;
            ChangeState(focused, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
            m_items.SetAnchor(focused);
        } else {
            MoveFocusTo(focused, shift, false);
        }
        return;
    }
    case VK_RETURN: {
        NMHDR header;
        SendNotify(header, NM_RETURN);
        return;
    }
    default:
        Control::OnKeyDown(virtualKey, flags);
        return;
    }
}

void ListViewControl::OnChar(char32_t character, KeyFlags)
{
    // Control characters and a leading space (Space selects) are not part of a search.
    if (character < 0x20 || character == 0x7F || (character == U' ' && m_search.empty())) {
        return;
    }
    const std::uint64_t now = GetDesktop().GetHost().NowMilliseconds();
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

void ListViewControl::OnFocusChange(bool gained)
{
    // The focus rectangle comes and goes, and so does the highlight of a list that shows
    // its selection only while it has the focus.
    if ((Style() & LVS_OWNERDRAWFIXED) != 0 || m_items.SelectedCount() == 0) {
        InvalidateItem(m_items.Focused());
    } else {
        InvalidateData();
    }
    NMHDR header;
    SendNotify(header, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

}  // namespace platform
