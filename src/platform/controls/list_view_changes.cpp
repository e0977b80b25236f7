/*
 * Applies changes to a list view's rows and reports each one to the parent as WM_NOTIFY.
 * ChangeState, ChangeText and ChangeParam send LVN_ITEMCHANGING, apply the change only on a zero
 * answer, then send LVN_ITEMCHANGED. The LVM_* request handlers below are built on them. Since a
 * handler can do anything, each step after a send checks m_list.IsAlive() and the row index again
 * before it touches m_items or m_viewport.
 */
#include "platform/controls/list_view_changes.h"

#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_items.h"
#include "platform/controls/list_view_text_buffer.h"
#include "platform/controls/list_view_viewport.h"
#include "platform/core/desktop.h"

#include <algorithm>

namespace platform {

using list_view_text::CopyToCaller;
using list_view_text::FromCaller;

// ---- Notifications and single changes ----

LRESULT ListViewChanges::SendNotify(NMHDR& header, UINT code)
{
    // With no parent nobody can refuse: 0 is what callers read as "go ahead".
    if (m_list.Parent() == nullptr) {
        return 0;
    }
    // The header is filled here so callers fill only their payload. The control id also travels in
    // wParam.
    header.hwndFrom = m_list.Handle();
    header.idFrom = static_cast<std::uintptr_t>(m_list.ControlId());
    header.code = code;
    return m_list.GetDesktop().SendMessage(m_list.Parent()->Handle(), WM_NOTIFY,
                                           static_cast<WPARAM>(m_list.ControlId()), reinterpret_cast<LPARAM>(&header));
}

LRESULT ListViewChanges::NotifyItem(UINT code, int index, UINT newState, UINT oldState, UINT changed)
{
    NMLISTVIEW notification;
    notification.iItem = index;
    notification.uNewState = newState;
    notification.uOldState = oldState;
    notification.uChanged = changed;
    // An index such as -1 (LVN_DELETEALLITEMS) has no row, so the notification carries 0 as data.
    notification.lParam = m_items.IsValid(index) ? m_items.Param(index) : 0;
    return SendNotify(notification.hdr, code);
}

bool ListViewChanges::ChangeState(int index, UINT state, UINT mask)
{
    if (!m_items.IsValid(index)) {
        return false;
    }
    // Keeps the bits outside `mask` and takes those inside from `state`: with LVIS_FOCUSED |
    // LVIS_SELECTED set, mask LVIS_SELECTED and state 0 leave only LVIS_FOCUSED. It is applied
    // again to a fresh read after each notification.
    auto wantedFrom = [&](UINT current) { return (current & ~mask) | (state & mask); };
    UINT old = m_items.State(index);
    // Nothing to change: success with no notification at all.
    if (wantedFrom(old) == old) {
        return true;
    }
    // One row holds the focus: it leaves the other row first, with its own notifications.
    if ((wantedFrom(old) & LVIS_FOCUSED) != 0 && (old & LVIS_FOCUSED) == 0) {
        const int previous = m_items.Focused();
        // The other row loses the focus through its own ChangeState, with its own notifications.
        // If the parent refuses that, this row does not take the focus either.
        if (previous >= 0 && previous != index && !ChangeState(previous, 0, LVIS_FOCUSED)) {
            return false;
        }
    }
    // Under LVS_SINGLESEL the other rows are deselected before this row's own notifications.
    // Refusals there are ignored.
    if ((m_list.Style() & LVS_SINGLESEL) != 0 && (wantedFrom(old) & LVIS_SELECTED) != 0 &&
        (old & LVIS_SELECTED) == 0) {
        ClearSelection(index);
    }
    if (!m_list.IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    // Read again: a handler may already have set the wanted bits, and then nothing more is sent.
    old = m_items.State(index);
    if (wantedFrom(old) == old) {
        return true;
    }
    // A nonzero answer refuses. The new state reported is the one that would result.
    if (NotifyItem(LVN_ITEMCHANGING, index, wantedFrom(old), old, LVIF_STATE) != 0) {
        return false;
    }
    if (!m_list.IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    // The state is read once more after LVN_ITEMCHANGING, so bits a handler changed outside `mask`
    // are kept.
    old = m_items.State(index);
    const UINT wanted = wantedFrom(old);
    const int focused = m_items.Focused();
    if ((wanted & LVIS_FOCUSED) != 0 && focused >= 0 && focused != index) {
        // The parent gave the focus elsewhere while it was asked; this row takes it now.
        m_items.SetState(focused, m_items.State(focused) & ~LVIS_FOCUSED);
        m_viewport.InvalidateItem(focused);
    }
    // The answer to LVN_ITEMCHANGED is ignored; the change has already been made.
    m_items.SetState(index, wanted);
    m_viewport.InvalidateItem(index);
    NotifyItem(LVN_ITEMCHANGED, index, wanted, old, LVIF_STATE);
    return true;
}

bool ListViewChanges::ChangeText(int index, int subItem, std::string_view text)
{
    if (!m_items.IsValid(index) || subItem < 0) {
        return false;
    }
    // Same text: nothing is stored or sent.
    if (m_items.Text(index, subItem) == text) {
        return true;
    }
    // Sub-item texts change without notifications; only the row's own text, sub-item 0, is
    // reported.
    if (subItem != 0) {
        m_items.SetText(index, subItem, text);
        m_viewport.InvalidateItem(index);
        return true;
    }
    // The text may live in the caller's buffer that a notification handler rewrites.
    const std::string copy(text);
    // The state is sent as both old and new: uChanged LVIF_TEXT tells the parent that only the
    // text changes.
    const UINT state = m_items.State(index);
    if (NotifyItem(LVN_ITEMCHANGING, index, state, state, LVIF_TEXT) != 0 || !m_list.IsAlive() ||
        !m_items.IsValid(index)) {
        return false;
    }
    m_items.SetText(index, 0, copy);
    m_viewport.InvalidateItem(index);
    NotifyItem(LVN_ITEMCHANGED, index, state, state, LVIF_TEXT);
    return true;
}

bool ListViewChanges::ChangeParam(int index, LPARAM param)
{
    // No index check here; Set checks m_items.IsValid before calling.
    if (m_items.Param(index) == param) {
        return true;
    }
    const UINT state = m_items.State(index);
    if (NotifyItem(LVN_ITEMCHANGING, index, state, state, LVIF_PARAM) != 0 || !m_list.IsAlive() ||
        !m_items.IsValid(index)) {
        return false;
    }
    // Unlike a text change, a data change invalidates nothing.
    m_items.SetParam(index, param);
    NotifyItem(LVN_ITEMCHANGED, index, state, state, LVIF_PARAM);
    return true;
}

void ListViewChanges::ClearSelection(int except)
{
    // Refused deselections are ignored: the walk goes on from that row to the next selected one,
    // and stops once the list is destroyed.
    for (int index = m_items.NextSelected(-1); index != -1 && m_list.IsAlive(); index = m_items.NextSelected(index)) {
        if (index != except) {
            ChangeState(index, 0, LVIS_SELECTED);
        }
    }
}

// ---- The item requests ----

int ListViewChanges::Insert(const LVITEMA& item)
{
    // Only the row's own item can be inserted, at a non-negative position; sub-item texts come
    // later through Set.
    if (item.iItem < 0 || item.iSubItem != 0) {
        return -1;
    }
    ListViewRow row;
    if ((item.mask & LVIF_TEXT) != 0) {
        row.texts.emplace_back(FromCaller(item.pszText));
    }
    if ((item.mask & LVIF_PARAM) != 0) {
        row.param = item.lParam;
    }
    // The position m_items.Insert reports is the one repainted, notified and returned.
    const int index = m_items.Insert(item.iItem, std::move(row));
    m_viewport.Layout();
    // Every row from the new one to the end moves down one place, so all of them are repainted.
    m_viewport.InvalidateItems(index, m_items.Count());
    NotifyItem(LVN_INSERTITEM, index, 0, 0, 0);
    // The initial state goes through ChangeState after LVN_INSERTITEM, so the parent may refuse
    // it; the row stays inserted either way.
    if ((item.mask & LVIF_STATE) != 0 && (item.state & item.stateMask) != 0 && m_list.IsAlive()) {
        ChangeState(index, item.state, item.stateMask);
    }
    return index;
}

bool ListViewChanges::Set(const LVITEMA& item)
{
    const int index = item.iItem;
    if (!m_items.IsValid(index) || item.iSubItem < 0) {
        return false;
    }
    // Each part is tried even after an earlier one fails, because the call comes before `&&
    // succeeded`; the result is false if any part failed.
    bool succeeded = true;
    if ((item.mask & LVIF_TEXT) != 0) {
        succeeded = ChangeText(index, item.iSubItem, FromCaller(item.pszText)) && succeeded;
    }
    // Data and state belong to the row, not to one of its sub-items.
    if (item.iSubItem == 0 && (item.mask & LVIF_PARAM) != 0 && m_items.IsValid(index)) {
        succeeded = ChangeParam(index, item.lParam) && succeeded;
    }
    if (item.iSubItem == 0 && (item.mask & LVIF_STATE) != 0 && m_items.IsValid(index)) {
        succeeded = ChangeState(index, item.state, item.stateMask) && succeeded;
    }
    return succeeded;
}

bool ListViewChanges::Get(LVITEMA& item) const
{
    if (!m_items.IsValid(item.iItem) || item.iSubItem < 0) {
        return false;
    }
    if ((item.mask & LVIF_TEXT) != 0) {
        CopyText(item.iItem, item.iSubItem, item.pszText, item.cchTextMax);
    }
    if ((item.mask & LVIF_PARAM) != 0) {
        item.lParam = m_items.Param(item.iItem);
    }
    if ((item.mask & LVIF_STATE) != 0) {
        // Only the bits asked for in stateMask are returned; param and state come from the row
        // whatever the sub-item.
        item.state = m_items.State(item.iItem) & item.stateMask;
    }
    return true;
}

int ListViewChanges::CopyText(int index, int subItem, char* buffer, int capacity) const
{
    if (!m_items.IsValid(index)) {
        return CopyToCaller({}, buffer, capacity);  // the buffer reads as an empty text
    }
    return CopyToCaller(m_items.Text(index, subItem), buffer, capacity);
}

bool ListViewChanges::SetStateOf(int index, const LVITEMA* item)
{
    if (item == nullptr) {
        return false;
    }
    if (index != -1) {
        return ChangeState(index, item->state, item->stateMask);
    }
    // Every row: a walk over the selected rows is enough when only the selection goes.
    const UINT mask = item->stateMask;
    const UINT state = item->state;
    // Deselecting every row (mask LVIS_SELECTED alone, state 0) needs to visit only the selected
    // rows; any other mask visits each row.
    if ((mask & ~static_cast<UINT>(LVIS_SELECTED)) == 0 && (state & LVIS_SELECTED) == 0) {
        ClearSelection(-1);
        return true;
    }
    // Count() is read on every pass, so rows a handler deletes shorten the walk. Refusals are
    // ignored and the result is always true.
    for (int row = 0; row < m_items.Count() && m_list.IsAlive(); ++row) {
        ChangeState(row, state, mask);
    }
    return true;
}

bool ListViewChanges::Delete(int index)
{
    if (!m_items.IsValid(index)) {
        return false;
    }
    // LVN_DELETEITEM cannot refuse: its answer is ignored. Only a destroyed list or a row that
    // vanished stops the deletion.
    NotifyItem(LVN_DELETEITEM, index, 0, 0, 0);
    if (!m_list.IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    // The rows below move up, so the layout and every row are redone.
    m_items.Erase(index);
    m_viewport.Layout();
    m_viewport.InvalidateData();
    return true;
}

bool ListViewChanges::DeleteAll()
{
    if (m_items.Count() > 0) {
        // A parent that answers TRUE needs no notification per row.
        if (NotifyItem(LVN_DELETEALLITEMS, -1, 0, 0, 0) == 0) {
            // Rows are reported in index order before any is removed; the answers are ignored.
            for (int index = 0; index < m_items.Count() && m_list.IsAlive(); ++index) {
                NotifyItem(LVN_DELETEITEM, index, 0, 0, 0);
            }
        }
        // A handler destroyed the list: the rows are left as they are.
        if (!m_list.IsAlive()) {
            return false;
        }
    }
    m_items.Clear();
    // With no rows left, scrolling goes back to the top.
    m_viewport.ResetTop();
    m_viewport.Layout();
    m_viewport.InvalidateData();
    return true;
}

bool ListViewChanges::Sort(PFNLVCOMPARE compare, LPARAM sortData)
{
    if (compare == nullptr) {
        return false;
    }
    // The rows' data is copied first; the callback sees these values, and the order found indexes
    // the rows as they stood.
    std::vector<LPARAM> params(static_cast<std::size_t>(m_items.Count()));
    for (int index = 0; index < m_items.Count(); ++index) {
        params[static_cast<std::size_t>(index)] = m_items.Param(index);
    }
    // Read before any callback, so a change made by a callback shows up as a new version.
    const std::uint64_t version = m_items.Version();
    // A row moves ahead of another only when the comparison of the two, in their current
    // order, says "greater": equal rows, and callbacks that never answer negative, keep
    // the rows' order.
    const std::vector<int> order = StableSortOrder(m_items.Count(), [&](int later, int earlier) {
        // Worked example: rows with data 5 and 3, in that order. compare(5, 3) > 0, so the row
        // with 3 moves ahead.
        return compare(params[static_cast<std::size_t>(earlier)], params[static_cast<std::size_t>(later)],
                       sortData) > 0;
    });
    // The callback may have changed the list; then the order found no longer applies.
    if (!m_list.IsAlive() || m_items.Version() != version) {
        return false;
    }
    // The row count is the same, so no layout is needed, only a repaint.
    m_items.Reorder(order);
    m_viewport.InvalidateData();
    return true;
}

}  // namespace platform
