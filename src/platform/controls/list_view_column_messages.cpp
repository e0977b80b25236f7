/*
 * Handles the list view's column messages through ListViewColumns and the header control, then
 * lays the view out again and repaints it. Header notifications go to the list's parent first.
 * Then a changed item relays the rows, and a title click becomes LVN_COLUMNCLICK through
 * ListViewChanges. A divider double click auto-sizes its column, unless the parent answered
 * nonzero. With no header, every column request fails.
 */
#include "platform/controls/list_view_column_messages.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_changes.h"
#include "platform/controls/list_view_columns.h"
#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_items.h"
#include "platform/controls/list_view_viewport.h"
#include "platform/core/desktop.h"
#include "platform/gdi/font.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Pixels added to the widest text when auto-sizing: widest text 80 gives width 92.
constexpr int kAutoSizePadding = 12;

}  // namespace

LRESULT ListViewColumnMessages::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // For every message handled here, wParam is the column index.
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_INSERTCOLUMNA:
        // A null LVCOLUMNA pointer gives -1 for an insert and FALSE for set or get.
        return lParam != 0 ? Insert(index, *reinterpret_cast<const LVCOLUMNA*>(lParam)) : -1;
    case LVM_SETCOLUMNA:
        return lParam != 0 && Set(index, *reinterpret_cast<const LVCOLUMNA*>(lParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMNA: {
        const HeaderControl* header = m_list.Header();
        return header != nullptr && lParam != 0 && m_columns.Get(*header, index, *reinterpret_cast<LVCOLUMNA*>(lParam))
                   ? TRUE
                   : FALSE;
    }
    case LVM_DELETECOLUMN:
        return Delete(index) ? TRUE : FALSE;
    case LVM_GETCOLUMNWIDTH:
        // 0 when there is no header or no such column.
        return ListViewColumns::Width(m_list.Header(), index);
    case LVM_SETCOLUMNWIDTH:
        // The width travels as a signed 16-bit value, so the automatic widths (-1, -2) survive.
        return SetWidth(index, static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)))) ? TRUE : FALSE;
    default:
        // `handled` is only cleared here; for the column messages the caller's value stands.
        handled = false;
        return 0;
    }
}

int ListViewColumnMessages::Insert(int index, const LVCOLUMNA& column)
{
    HeaderControl* header = m_list.Header();
    const int used = header != nullptr ? m_columns.Insert(*header, index, column) : -1;
    // Layout and repaint happen only when the header took the column.
    if (used >= 0) {
        m_viewport.Layout();
        m_viewport.InvalidateData();
    }
    return used;
}

bool ListViewColumnMessages::Set(int index, const LVCOLUMNA& column)
{
    HeaderControl* header = m_list.Header();
    if (header == nullptr || !m_columns.Set(*header, index, column)) {
        return false;
    }
    // ListViewColumns::Set leaves the width alone, so it goes through SetWidth, where automatic
    // widths work. A failure there does not fail the request.
    if ((column.mask & LVCF_WIDTH) != 0) {
        SetWidth(index, column.cx);
    }
    m_viewport.InvalidateData();
    return true;
}

bool ListViewColumnMessages::Delete(int index)
{
    HeaderControl* header = m_list.Header();
    if (header == nullptr || !m_columns.Delete(*header, index)) {
        return false;
    }
    m_viewport.Layout();
    m_viewport.InvalidateData();
    return true;
}

bool ListViewColumnMessages::SetWidth(int index, int width)
{
    HeaderControl* header = m_list.Header();
    if (header == nullptr || index < 0 || index >= m_columns.Count()) {
        return false;
    }
    // The two automatic values are replaced by a measured width; any other value is used as given.
    if (width == LVSCW_AUTOSIZE) {
        width = AutoSizeWidth(index, false);
    } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
        width = AutoSizeWidth(index, true);
        // Worked example: a view 500 wide, the last column starting at 300 and texts 120 wide give
        // width 200; texts wider than what is left keep their own width.
        if (index == m_columns.Count() - 1) {
            // The last column fills what is left of the view.
            const int left = header->ItemRect(index).left;
            width = std::max(width, m_viewport.DataRect().Width() - left);
        }
    }
    // Negative widths become 0.
    header->SetWidth(index, std::max(0, width));
    return true;
}

int ListViewColumnMessages::AutoSizeWidth(int column, bool includeTitle) const
{
    const HFONT font = m_list.UsedFont();
    // Every row is measured, so the cost grows with the number of rows.
    const int subItem = m_columns.SubItem(column);
    int widest = 0;
    for (int index = 0; index < m_items.Count(); ++index) {
        widest = std::max(widest, MeasureText(font, m_items.Text(index, subItem)).cx);
    }
    if (includeTitle) {
        const HeaderControl* header = m_list.Header();
        const HeaderItem* item = header != nullptr ? header->Item(column) : nullptr;
        if (item != nullptr) {
            widest = std::max(widest, MeasureText(font, item->text).cx);
        }
    }
    return widest + kAutoSizePadding;
}

LRESULT ListViewColumnMessages::OnHeaderNotify(NMHDR& notification)
{
    // The list's parent hears the header too (and may refuse a change), as with the
    // standard control; then the list follows what changed.
    LRESULT answer = 0;
    // The header's own notification goes on unchanged, with the header's handle and id, so the
    // parent sees it as coming from the header.
    if (m_list.Parent() != nullptr) {
        answer = m_list.GetDesktop().SendMessage(m_list.Parent()->Handle(), WM_NOTIFY, notification.idFrom,
                                                 reinterpret_cast<LPARAM>(&notification));
    }
    // The parent may have destroyed the list; then its answer is returned and nothing else is
    // done.
    if (!m_list.IsAlive()) {
        return answer;
    }
    const auto& header = reinterpret_cast<const NMHEADERA&>(notification);
    // After a change the rows are laid out again; the parent's answer does not stop this.
    if (notification.code == HDN_ITEMCHANGEDA) {
        m_viewport.Layout();
        m_viewport.InvalidateData();
    } else if (notification.code == HDN_ITEMCLICKA && (m_list.Style() & LVS_NOSORTHEADER) == 0) {
        NMLISTVIEW click;
        click.iItem = -1;
        click.iSubItem = header.iItem;
        m_changes.SendNotify(click.hdr, LVN_COLUMNCLICK);
    } else if (notification.code == HDN_DIVIDERDBLCLICKA && answer == 0) {
        SetWidth(header.iItem, LVSCW_AUTOSIZE);
    }
    return answer;
}

}  // namespace platform
