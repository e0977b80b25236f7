#include "platform/controls/list_view_control.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_scroll_bar.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/gdi/font.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {
namespace {

std::string_view TextOf(const char* text)
{
    if (text == nullptr || text == LPSTR_TEXTCALLBACKA) {
        return {};
    }
    return text;
}

// Copies as much as fits (with the terminating NUL) and returns the bytes copied.
int CopyOut(const std::string& text, char* buffer, int capacity)
{
    if (buffer == nullptr || buffer == LPSTR_TEXTCALLBACKA || capacity <= 0) {
        return 0;
    }
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int HeaderFormat(int listFormat)
{
    const int justify = listFormat & LVCFMT_JUSTIFYMASK;
    return justify == LVCFMT_RIGHT ? HDF_RIGHT : justify == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT;
}

int ListFormat(int headerFormat)
{
    const int justify = headerFormat & HDF_JUSTIFYMASK;
    return justify == HDF_RIGHT ? LVCFMT_RIGHT : justify == HDF_CENTER ? LVCFMT_CENTER : LVCFMT_LEFT;
}

constexpr int kAutoSizePadding = 12;

}  // namespace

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

LRESULT ListViewControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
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
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting covers the whole client area
    case WM_SIZE:
        Layout();
        return 0;
    case WM_SETFONT:
        Window::WindowProc(message, wParam, lParam);
        GetDesktop().SendMessage(m_header, WM_SETFONT, wParam, lParam);
        Layout();
        GetDesktop().InvalidateRect(Handle(), nullptr, true);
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
    case WM_MOUSEWHEEL:
        OnMouseWheel(static_cast<std::int16_t>(HIWORD(wParam)));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        OnButtonDown(message != WM_LBUTTONDOWN, wParam, point);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDoubleClick(wParam, point);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_CHAR:
        OnChar(static_cast<std::uint32_t>(wParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocusChange(message == WM_SETFOCUS);
        return 0;
    default:
        return Window::WindowProc(message, wParam, lParam);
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
            if (column >= ColumnCount()) {
                return FALSE;
            }
            *rect = CellRect(index, column);
            return TRUE;
        }
        *rect = PortionRect(index, rect->left);
        return TRUE;
    }
    case LVM_GETSTRINGWIDTHA:
        return MeasureText(UsedFont(), TextOf(reinterpret_cast<const char*>(lParam))).cx;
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
        return item != nullptr && m_items.IsValid(index) && ChangeText(index, item->iSubItem, TextOf(item->pszText))
                   ? TRUE
                   : FALSE;
    }
    case LVM_SORTITEMS:
        return SortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam)) ? TRUE : FALSE;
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
        return Window::WindowProc(message, wParam, lParam);
    }
}

LRESULT ListViewControl::OnColumnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_INSERTCOLUMNA:
        return lParam != 0 ? InsertColumn(index, *reinterpret_cast<const LVCOLUMNA*>(lParam)) : -1;
    case LVM_SETCOLUMNA:
        return lParam != 0 && SetColumn(index, *reinterpret_cast<const LVCOLUMNA*>(lParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMNA:
        return lParam != 0 && GetColumn(index, *reinterpret_cast<LVCOLUMNA*>(lParam)) ? TRUE : FALSE;
    case LVM_DELETECOLUMN:
        return DeleteColumn(index) ? TRUE : FALSE;
    case LVM_GETCOLUMNWIDTH:
        return ColumnWidth(index);
    case LVM_SETCOLUMNWIDTH:
        // The width travels as a signed 16-bit value, so the automatic widths (-1, -2) survive.
        return SetColumnWidth(index, static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)))) ? TRUE
                                                                                                           : FALSE;
    default:
        handled = false;
        return 0;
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
        row.texts.emplace_back(TextOf(item.pszText));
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
        succeeded = ChangeText(index, item.iSubItem, TextOf(item.pszText)) && succeeded;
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
        if (buffer != nullptr && buffer != LPSTR_TEXTCALLBACKA && capacity > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return CopyOut(m_items.Text(index, subItem), buffer, capacity);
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

// ---- Columns ----

int ListViewControl::ColumnCount() const { return static_cast<int>(m_columnSubItems.size()); }

int ListViewControl::ColumnWidth(int column) const
{
    const HeaderControl* header = Header();
    const HeaderItem* item = header != nullptr ? header->Item(column) : nullptr;
    return item != nullptr ? item->width : 0;
}

int ListViewControl::ColumnSubItem(int column) const
{
    if (column < 0 || column >= ColumnCount()) {
        return -1;
    }
    return m_columnSubItems[static_cast<std::size_t>(column)];
}

int ListViewControl::InsertColumn(int index, const LVCOLUMNA& column)
{
    HeaderControl* header = Header();
    if (header == nullptr || index < 0) {
        return -1;
    }
    HeaderItem item;
    if ((column.mask & LVCF_TEXT) != 0) {
        item.text = std::string(TextOf(column.pszText));
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        item.width = std::max(0, column.cx);
    }
    if ((column.mask & LVCF_FMT) != 0) {
        item.format = HeaderFormat(column.fmt);
    }
    const int used = header->InsertItem(std::min(index, ColumnCount()), std::move(item));
    const int subItem = (column.mask & LVCF_SUBITEM) != 0 ? std::max(0, column.iSubItem) : used;
    m_columnSubItems.insert(m_columnSubItems.begin() + used, subItem);
    Layout();
    InvalidateData();
    return used;
}

bool ListViewControl::SetColumn(int index, const LVCOLUMNA& column)
{
    HeaderControl* header = Header();
    if (header == nullptr || index < 0 || index >= ColumnCount()) {
        return false;
    }
    if ((column.mask & LVCF_TEXT) != 0) {
        header->SetText(index, std::string(TextOf(column.pszText)));
    }
    if ((column.mask & LVCF_FMT) != 0) {
        header->SetFormat(index, HeaderFormat(column.fmt));
    }
    if ((column.mask & LVCF_SUBITEM) != 0) {
        m_columnSubItems[static_cast<std::size_t>(index)] = std::max(0, column.iSubItem);
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        SetColumnWidth(index, column.cx);
    }
    InvalidateData();
    return true;
}

bool ListViewControl::GetColumn(int index, LVCOLUMNA& column) const
{
    const HeaderControl* header = Header();
    const HeaderItem* item = header != nullptr ? header->Item(index) : nullptr;
    if (item == nullptr || index >= ColumnCount()) {
        return false;
    }
    if ((column.mask & LVCF_FMT) != 0) {
        column.fmt = ListFormat(item->format);
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        column.cx = item->width;
    }
    if ((column.mask & LVCF_TEXT) != 0) {
        CopyOut(item->text, column.pszText, column.cchTextMax);
    }
    if ((column.mask & LVCF_SUBITEM) != 0) {
        column.iSubItem = ColumnSubItem(index);
    }
    return true;
}

bool ListViewControl::DeleteColumn(int index)
{
    HeaderControl* header = Header();
    if (header == nullptr || index < 0 || index >= ColumnCount() || !header->DeleteItem(index)) {
        return false;
    }
    m_columnSubItems.erase(m_columnSubItems.begin() + index);
    Layout();
    InvalidateData();
    return true;
}

bool ListViewControl::SetColumnWidth(int index, int width)
{
    HeaderControl* header = Header();
    if (header == nullptr || index < 0 || index >= ColumnCount()) {
        return false;
    }
    if (width == LVSCW_AUTOSIZE) {
        width = AutoSizeWidth(index, false);
    } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
        width = AutoSizeWidth(index, true);
        if (index == ColumnCount() - 1) {
            // The last column fills what is left of the view.
            const int left = header->ItemRect(index).left;
            width = std::max(width, DataRect().Width() - left);
        }
    }
    header->SetWidth(index, std::max(0, width));
    return true;
}

int ListViewControl::AutoSizeWidth(int column, bool includeTitle) const
{
    const HFONT font = UsedFont();
    const int subItem = ColumnSubItem(column);
    int widest = 0;
    for (int index = 0; index < m_items.Count(); ++index) {
        widest = std::max(widest, MeasureText(font, m_items.Text(index, subItem)).cx);
    }
    if (includeTitle) {
        const HeaderControl* header = Header();
        const HeaderItem* item = header != nullptr ? header->Item(column) : nullptr;
        if (item != nullptr) {
            widest = std::max(widest, MeasureText(font, item->text).cx);
        }
    }
    return widest + kAutoSizePadding;
}

LRESULT ListViewControl::OnHeaderNotify(NMHDR& notification)
{
    // The list's parent hears the header too (and may refuse a change), as with the
    // standard control; then the list follows what changed.
    LRESULT answer = 0;
    if (Parent() != nullptr) {
        answer = GetDesktop().SendMessage(Parent()->Handle(), WM_NOTIFY, notification.idFrom,
                                          reinterpret_cast<LPARAM>(&notification));
    }
    if (!IsAlive()) {
        return answer;
    }
    const auto& header = reinterpret_cast<const NMHEADERA&>(notification);
    if (notification.code == HDN_ITEMCHANGEDA) {
        Layout();
        InvalidateData();
    } else if (notification.code == HDN_ITEMCLICKA && (Style() & LVS_NOSORTHEADER) == 0) {
        NMLISTVIEW click;
        click.iItem = -1;
        click.iSubItem = header.iItem;
        SendNotify(click.hdr, LVN_COLUMNCLICK);
    } else if (notification.code == HDN_DIVIDERDBLCLICKA && answer == 0) {
        SetColumnWidth(header.iItem, LVSCW_AUTOSIZE);
    }
    return answer;
}

// ---- Notifications and changes ----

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
