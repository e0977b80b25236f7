#include "platform/controls/list_view_control.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_scroll_bar.h"
#include "platform/controls/list_view_text_buffer.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/gdi/font.h"

#include <algorithm>
#include <memory>

namespace platform {

using list_view_text::CopyToCaller;
using list_view_text::FromCaller;

void RegisterListViewControls(Desktop& desktop)
{
    desktop.RegisterWindowClass("SysListView32", [] { return std::make_unique<ListViewControl>(); });
    desktop.RegisterWindowClass("SysHeader32", [] { return std::make_unique<HeaderControl>(); });
}

// ---- Creation ----

void ListViewControl::OnCreated()
{
    Desktop& desktop = GetDesktop();
    CreateParams header;
    header.style = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
    if ((Style() & LVS_NOCOLUMNHEADER) == 0) {
        header.style |= WS_VISIBLE;
    }
    if ((Style() & LVS_NOSORTHEADER) == 0) {
        header.style |= HDS_BUTTONS;
    }
    header.parent = Handle();
    header.font = Font();
    m_header = desktop.CreateWindowObject(std::make_unique<HeaderControl>(), header);

    CreateParams bar;
    bar.style = WS_CHILD;
    bar.parent = Handle();
    m_verticalBar =
        desktop.CreateWindowObject(std::make_unique<ListViewScrollBar>(ScrollBarOrientation::Vertical), bar);
    m_horizontalBar =
        desktop.CreateWindowObject(std::make_unique<ListViewScrollBar>(ScrollBarOrientation::Horizontal), bar);
    Layout();
}

HeaderControl* ListViewControl::Header() const
{
    return dynamic_cast<HeaderControl*>(GetDesktop().FromHandle(m_header));
}

bool ListViewControl::IsAlive() const { return GetDesktop().FromHandle(Handle()) == this; }

// ---- The window procedure ----

LRESULT ListViewControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100) {
        bool handled = true;
        const LRESULT result = OnColumnMessage(message, wParam, lParam, handled);
        if (handled) {
            return result;
        }
        handled = true;
        return OnListMessage(message, wParam, lParam, handled);
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // painting covers the whole client area
    case WM_SIZE:
        Layout();
        return 0;
    case WM_SETFONT:
        Control::OnMessage(message, wParam, lParam);
        GetDesktop().SendMessage(m_header, WM_SETFONT, wParam, lParam);
        Layout();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFY: {
        auto* notification = reinterpret_cast<NMHDR*>(lParam);
        if (notification != nullptr && notification->hwndFrom == m_header && m_header != nullptr) {
            return OnHeaderNotify(*notification);
        }
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(message == WM_VSCROLL, wParam, lParam);
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

LRESULT ListViewControl::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_GETITEMCOUNT:
        return m_items.Count();
    case LVM_GETITEMA:
        return lParam != 0 && GetItem(*reinterpret_cast<LVITEMA*>(lParam)) ? TRUE : FALSE;
    case LVM_SETITEMA:
        return lParam != 0 && SetItem(*reinterpret_cast<const LVITEMA*>(lParam)) ? TRUE : FALSE;
    case LVM_INSERTITEMA:
        return lParam != 0 ? InsertItem(*reinterpret_cast<const LVITEMA*>(lParam)) : -1;
    case LVM_DELETEITEM:
        return DeleteItem(index) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        return DeleteAllItems() ? TRUE : FALSE;
    case LVM_GETNEXTITEM:
        return GetNextItem(index, LOWORD(static_cast<std::uintptr_t>(lParam)));
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || !m_items.IsValid(index)) {
            return FALSE;
        }
        if (message == LVM_GETSUBITEMRECT && rect->top > 0) {
            const int column = rect->top;
            if (column >= m_columns.Count()) {
                return FALSE;
            }
            *rect = CellRect(index, column);
            return TRUE;
        }
        *rect = PortionRect(index, rect->left);
        return TRUE;
    }
    case LVM_GETSTRINGWIDTHA:
        return MeasureText(UsedFont(), FromCaller(reinterpret_cast<const char*>(lParam))).cx;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
        return lParam != 0 ? HitTest(*reinterpret_cast<LVHITTESTINFO*>(lParam), message == LVM_SUBITEMHITTEST) : -1;
    case LVM_ENSUREVISIBLE:
        if (!m_items.IsValid(index)) {
            return FALSE;
        }
        EnsureVisible(index, lParam != 0);
        return TRUE;
    case LVM_SCROLL: {
        const int rows = static_cast<int>(lParam) / std::max(1, RowHeight());
        ScrollTo(m_topIndex + rows, m_scrollX + index);
        return TRUE;
    }
    case LVM_REDRAWITEMS:
        for (int row = std::max(index, m_topIndex);
             row <= std::min<LPARAM>(lParam, m_topIndex + CountPerPage()) && row < m_items.Count(); ++row) {
            InvalidateItem(row);
        }
        return TRUE;
    case LVM_UPDATE:
        InvalidateItem(index);
        return m_items.IsValid(index) ? TRUE : FALSE;
    case LVM_SETITEMSTATE:
        return SetItemStateMessage(index, reinterpret_cast<const LVITEMA*>(lParam)) ? TRUE : FALSE;
    case LVM_GETITEMSTATE:
        return m_items.IsValid(index) ? static_cast<LRESULT>(m_items.State(index) & static_cast<UINT>(lParam)) : 0;
    case LVM_GETITEMTEXTA: {
        auto* item = reinterpret_cast<LVITEMA*>(lParam);
        return item != nullptr ? CopyItemText(index, item->iSubItem, item->pszText, item->cchTextMax) : 0;
    }
    case LVM_SETITEMTEXTA: {
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        return item != nullptr && m_items.IsValid(index) && ChangeText(index, item->iSubItem, FromCaller(item->pszText))
                   ? TRUE
                   : FALSE;
    }
    case LVM_SORTITEMS:
        return SortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam)) ? TRUE : FALSE;
    default:
        return OnViewMessage(message, wParam, lParam, handled);
    }
}

LRESULT ListViewControl::OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case LVM_GETSELECTEDCOUNT:
        return m_items.SelectedCount();
    case LVM_GETTOPINDEX:
        return m_topIndex;
    case LVM_GETCOUNTPERPAGE:
        return CountPerPage();
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD previous = m_extendedStyle;
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFU;
        m_extendedStyle = (m_extendedStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        InvalidateData();
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_extendedStyle;
    case LVM_GETBKCOLOR:
        return m_backgroundColor;
    case LVM_SETBKCOLOR:
        m_backgroundColor = static_cast<COLORREF>(lParam);
        InvalidateData();
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return m_textColor;
    case LVM_SETTEXTCOLOR:
        m_textColor = static_cast<COLORREF>(lParam);
        InvalidateData();
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return m_textBackgroundColor;
    case LVM_SETTEXTBKCOLOR:
        m_textBackgroundColor = static_cast<COLORREF>(lParam);
        InvalidateData();
        return TRUE;
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    case LVM_GETSELECTIONMARK:
        return m_items.Anchor();
    case LVM_SETSELECTIONMARK: {
        const int previous = m_items.Anchor();
        m_items.SetAnchor(static_cast<int>(lParam));
        return previous;
    }
    default:
        handled = false;
        return Control::OnMessage(message, wParam, lParam);
    }
}

// ---- Items ----

int ListViewControl::InsertItem(const LVITEMA& item)
{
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
    const int index = m_items.Insert(item.iItem, std::move(row));
    Layout();
    for (int visible = std::max(index, m_topIndex); visible <= m_topIndex + CountPerPage(); ++visible) {
        InvalidateItem(visible);
    }
    NotifyItem(LVN_INSERTITEM, index, 0, 0, 0);
    if ((item.mask & LVIF_STATE) != 0 && (item.state & item.stateMask) != 0 && IsAlive()) {
        ChangeState(index, item.state, item.stateMask);
    }
    return index;
}

bool ListViewControl::SetItem(const LVITEMA& item)
{
    const int index = item.iItem;
    if (!m_items.IsValid(index) || item.iSubItem < 0) {
        return false;
    }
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

bool ListViewControl::GetItem(LVITEMA& item) const
{
    if (!m_items.IsValid(item.iItem) || item.iSubItem < 0) {
        return false;
    }
    if ((item.mask & LVIF_TEXT) != 0) {
        CopyItemText(item.iItem, item.iSubItem, item.pszText, item.cchTextMax);
    }
    if ((item.mask & LVIF_PARAM) != 0) {
        item.lParam = m_items.Param(item.iItem);
    }
    if ((item.mask & LVIF_STATE) != 0) {
        item.state = m_items.State(item.iItem) & item.stateMask;
    }
    return true;
}

int ListViewControl::CopyItemText(int index, int subItem, char* buffer, int capacity) const
{
    if (!m_items.IsValid(index)) {
        return CopyToCaller({}, buffer, capacity);  // the buffer reads as an empty text
    }
    return CopyToCaller(m_items.Text(index, subItem), buffer, capacity);
}

bool ListViewControl::SetItemStateMessage(int index, const LVITEMA* item)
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
    if ((mask & ~static_cast<UINT>(LVIS_SELECTED)) == 0 && (state & LVIS_SELECTED) == 0) {
        ClearSelection(-1);
        return true;
    }
    for (int row = 0; row < m_items.Count() && IsAlive(); ++row) {
        ChangeState(row, state, mask);
    }
    return true;
}

bool ListViewControl::DeleteItem(int index)
{
    if (!m_items.IsValid(index)) {
        return false;
    }
    NotifyItem(LVN_DELETEITEM, index, 0, 0, 0);
    if (!IsAlive() || !m_items.IsValid(index)) {
        return false;
    }
    m_items.Erase(index);
    Layout();
    InvalidateData();
    return true;
}

bool ListViewControl::DeleteAllItems()
{
    if (m_items.Count() > 0) {
        // A parent that answers TRUE needs no notification per row.
        if (NotifyItem(LVN_DELETEALLITEMS, -1, 0, 0, 0) == 0) {
            for (int index = 0; index < m_items.Count() && IsAlive(); ++index) {
                NotifyItem(LVN_DELETEITEM, index, 0, 0, 0);
            }
        }
        if (!IsAlive()) {
            return false;
        }
    }
    m_items.Clear();
    m_topIndex = 0;
    Layout();
    InvalidateData();
    return true;
}

int ListViewControl::GetNextItem(int start, UINT flags) const
{
    start = std::max(start, -1);
    const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    auto matches = [&](int index) { return (m_items.State(index) & wanted) == wanted; };
    if ((flags & LVNI_ABOVE) != 0) {
        for (int index = std::min(start, m_items.Count()) - 1; index >= 0; --index) {
            if (matches(index)) {
                return index;
            }
        }
        return -1;
    }
    if ((flags & (LVNI_TOLEFT | LVNI_TORIGHT)) != 0) {
        return -1;  // report view has one row per line: nothing beside a row
    }
    if ((wanted & LVNI_FOCUSED) != 0) {
        const int focused = m_items.Focused();
        return focused > start && matches(focused) ? focused : -1;
    }
    if ((wanted & LVNI_SELECTED) != 0) {
        for (int index = m_items.NextSelected(start); index != -1; index = m_items.NextSelected(index)) {
            if (matches(index)) {
                return index;
            }
        }
        return -1;
    }
    for (int index = start + 1; index < m_items.Count(); ++index) {
        if (matches(index)) {
            return index;
        }
    }
    return -1;
}

bool ListViewControl::SortItems(PFNLVCOMPARE compare, LPARAM sortData)
{
    if (compare == nullptr) {
        return false;
    }
    std::vector<LPARAM> params(static_cast<std::size_t>(m_items.Count()));
    for (int index = 0; index < m_items.Count(); ++index) {
        params[static_cast<std::size_t>(index)] = m_items.Param(index);
    }
    const std::uint64_t version = m_items.Version();
    // A row moves ahead of another only when the comparison of the two, in their current
    // order, says "greater": equal rows, and callbacks that never answer negative, keep
    // the rows' order.
    const std::vector<int> order = StableSortOrder(m_items.Count(), [&](int later, int earlier) {
        return compare(params[static_cast<std::size_t>(earlier)], params[static_cast<std::size_t>(later)],
                       sortData) > 0;
    });
    // The callback may have changed the list; then the order found no longer applies.
    if (!IsAlive() || m_items.Version() != version) {
        return false;
    }
    m_items.Reorder(order);
    InvalidateData();
    return true;
}

}  // namespace platform
