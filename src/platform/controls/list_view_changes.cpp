// The list view's changes of state, text and data, and the notifications that go with
// them: the parent hears of every change and may refuse one before it happens.
#include "platform/controls/list_view_control.h"
#include "platform/core/desktop.h"

namespace platform {

LRESULT ListViewControl::SendNotify(NMHDR& header, UINT code)
{
    if (Parent() == nullptr) {
        return 0;
    }
    header.hwndFrom = Handle();
    header.idFrom = static_cast<std::uintptr_t>(ControlId());
    header.code = code;
    return GetDesktop().SendMessage(Parent()->Handle(), WM_NOTIFY, static_cast<WPARAM>(ControlId()),
                                    reinterpret_cast<LPARAM>(&header));
}

LRESULT ListViewControl::NotifyItem(UINT code, int index, UINT newState, UINT oldState, UINT changed)
{
    NMLISTVIEW notification;
    notification.iItem = index;
    notification.uNewState = newState;
    notification.uOldState = oldState;
    notification.uChanged = changed;
    notification.lParam = m_items.IsValid(index) ? m_items.Param(index) : 0;
    return SendNotify(notification.hdr, code);
}

bool ListViewControl::ChangeState(int index, UINT state, UINT mask)
{
    if (!m_items.IsValid(index)) {
        return false;
    }
    auto wantedFrom = [&](UINT current) { return (current & ~mask) | (state & mask); };
    UINT old = m_items.State(index);
    if (wantedFrom(old) == old) {
        return true;
    }
    // One row holds the focus: it leaves the other row first, with its own notifications.
    if ((wantedFrom(old) & LVIS_FOCUSED) != 0 && (old & LVIS_FOCUSED) == 0) {
        const int previous = m_items.Focused();
        if (previous >= 0 && previous != index && !ChangeState(previous, 0, LVIS_FOCUSED)) {
            return false;
        }
    }
    if ((Style() & LVS_SINGLESEL) != 0 && (wantedFrom(old) & LVIS_SELECTED) != 0 && (old & LVIS_SELECTED) == 0) {
        ClearSelection(index);
    }
    if (!IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    old = m_items.State(index);
    if (wantedFrom(old) == old) {
        return true;
    }
    if (NotifyItem(LVN_ITEMCHANGING, index, wantedFrom(old), old, LVIF_STATE) != 0) {
        return false;
    }
    if (!IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    old = m_items.State(index);
    const UINT wanted = wantedFrom(old);
    const int focused = m_items.Focused();
    if ((wanted & LVIS_FOCUSED) != 0 && focused >= 0 && focused != index) {
        // The parent gave the focus elsewhere while it was asked; this row takes it now.
        m_items.SetState(focused, m_items.State(focused) & ~LVIS_FOCUSED);
        InvalidateItem(focused);
    }
    m_items.SetState(index, wanted);
    InvalidateItem(index);
    NotifyItem(LVN_ITEMCHANGED, index, wanted, old, LVIF_STATE);
    return true;
}

bool ListViewControl::ChangeText(int index, int subItem, std::string_view text)
{
    if (!m_items.IsValid(index) || subItem < 0) {
        return false;
    }
    if (m_items.Text(index, subItem) == text) {
        return true;
    }
    if (subItem != 0) {
        m_items.SetText(index, subItem, text);
        InvalidateItem(index);
        return true;
    }
    // The text may live in the caller's buffer that a notification handler rewrites.
    const std::string copy(text);
    const UINT state = m_items.State(index);
    if (NotifyItem(LVN_ITEMCHANGING, index, state, state, LVIF_TEXT) != 0 || !IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    m_items.SetText(index, 0, copy);
    InvalidateItem(index);
    NotifyItem(LVN_ITEMCHANGED, index, state, state, LVIF_TEXT);
    return true;
}

bool ListViewControl::ChangeParam(int index, LPARAM param)
{
    if (m_items.Param(index) == param) {
        return true;
    }
    const UINT state = m_items.State(index);
    if (NotifyItem(LVN_ITEMCHANGING, index, state, state, LVIF_PARAM) != 0 || !IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    m_items.SetParam(index, param);
    NotifyItem(LVN_ITEMCHANGED, index, state, state, LVIF_PARAM);
    return true;
}

}  // namespace platform
