// The list view's columns: their titles, widths and sub-items live in the header control;
// the list keeps which sub-item each column shows and follows the header's changes.
#include "platform/controls/list_view_columns.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_text_buffer.h"
#include "platform/core/desktop.h"
#include "platform/gdi/font.h"

#include <algorithm>

namespace platform {
namespace {

using list_view_text::CopyToCaller;
using list_view_text::FromCaller;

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

LRESULT ListViewControl::OnColumnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_INSERTCOLUMNA: {
        HeaderControl* header = Header();
        const int used = header != nullptr && lParam != 0
                             ? m_columns.Insert(*header, index, *reinterpret_cast<const LVCOLUMNA*>(lParam))
                             : -1;
        if (used >= 0) {
            Layout();
            InvalidateData();
        }
        return used;
    }
    case LVM_SETCOLUMNA:
        return lParam != 0 && SetColumn(index, *reinterpret_cast<const LVCOLUMNA*>(lParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMNA: {
        const HeaderControl* header = Header();
        return header != nullptr && lParam != 0 && m_columns.Get(*header, index, *reinterpret_cast<LVCOLUMNA*>(lParam))
                   ? TRUE
                   : FALSE;
    }
    case LVM_DELETECOLUMN: {
        HeaderControl* header = Header();
        if (header == nullptr || !m_columns.Delete(*header, index)) {
            return FALSE;
        }
        Layout();
        InvalidateData();
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return ListViewColumns::Width(Header(), index);
    case LVM_SETCOLUMNWIDTH:
        // The width travels as a signed 16-bit value, so the automatic widths (-1, -2) survive.
        return SetColumnWidth(index, static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)))) ? TRUE
                                                                                                           : FALSE;
    default:
        handled = false;
        return 0;
    }
}

int ListViewColumns::SubItem(int column) const
{
    if (column < 0 || column >= Count()) {
        return -1;
    }
    return m_subItems[static_cast<std::size_t>(column)];
}

int ListViewColumns::Width(const HeaderControl* header, int column)
{
    const HeaderItem* item = header != nullptr ? header->Item(column) : nullptr;
    return item != nullptr ? item->width : 0;
}

int ListViewColumns::Insert(HeaderControl& header, int index, const LVCOLUMNA& column)
{
    if (index < 0) {
        return -1;
    }
    HeaderItem item;
    if ((column.mask & LVCF_TEXT) != 0) {
        item.text = std::string(FromCaller(column.pszText));
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        item.width = std::max(0, column.cx);
    }
    if ((column.mask & LVCF_FMT) != 0) {
        item.format = HeaderFormat(column.fmt);
    }
    const int used = header.InsertItem(std::min(index, Count()), std::move(item));
    const int subItem = (column.mask & LVCF_SUBITEM) != 0 ? std::max(0, column.iSubItem) : used;
    m_subItems.insert(m_subItems.begin() + used, subItem);
    return used;
}

bool ListViewColumns::Set(HeaderControl& header, int index, const LVCOLUMNA& column)
{
    if (index < 0 || index >= Count()) {
        return false;
    }
    if ((column.mask & LVCF_TEXT) != 0) {
        header.SetText(index, std::string(FromCaller(column.pszText)));
    }
    if ((column.mask & LVCF_FMT) != 0) {
        header.SetFormat(index, HeaderFormat(column.fmt));
    }
    if ((column.mask & LVCF_SUBITEM) != 0) {
        m_subItems[static_cast<std::size_t>(index)] = std::max(0, column.iSubItem);
    }
    return true;
}

bool ListViewColumns::Get(const HeaderControl& header, int index, LVCOLUMNA& column) const
{
    const HeaderItem* item = header.Item(index);
    if (item == nullptr || index >= Count()) {
        return false;
    }
    if ((column.mask & LVCF_FMT) != 0) {
        column.fmt = ListFormat(item->format);
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        column.cx = item->width;
    }
    if ((column.mask & LVCF_TEXT) != 0) {
        CopyToCaller(item->text, column.pszText, column.cchTextMax);
    }
    if ((column.mask & LVCF_SUBITEM) != 0) {
        column.iSubItem = SubItem(index);
    }
    return true;
}

bool ListViewColumns::Delete(HeaderControl& header, int index)
{
    if (index < 0 || index >= Count() || !header.DeleteItem(index)) {
        return false;
    }
    m_subItems.erase(m_subItems.begin() + index);
    return true;
}

// ---- The list view's column messages ----

bool ListViewControl::SetColumn(int index, const LVCOLUMNA& column)
{
    HeaderControl* header = Header();
    if (header == nullptr || !m_columns.Set(*header, index, column)) {
        return false;
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        SetColumnWidth(index, column.cx);
    }
    InvalidateData();
    return true;
}

bool ListViewControl::SetColumnWidth(int index, int width)
{
    HeaderControl* header = Header();
    if (header == nullptr || index < 0 || index >= m_columns.Count()) {
        return false;
    }
    if (width == LVSCW_AUTOSIZE) {
        width = AutoSizeWidth(index, false);
    } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
        width = AutoSizeWidth(index, true);
        if (index == m_columns.Count() - 1) {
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
    const int subItem = m_columns.SubItem(column);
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

}  // namespace platform
