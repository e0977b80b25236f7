// The list view's columns: their titles, widths and formats live in the header control;
// the list keeps which sub-item each column shows.
#include "platform/controls/list_view_columns.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_text_buffer.h"

#include <algorithm>

namespace platform {
namespace {

using list_view_text::CopyToCaller;
using list_view_text::FromCaller;

// Only the justification is carried over to the header; other LVCFMT bits are dropped. Any value
// that is not right or center becomes left.
int HeaderFormat(int listFormat)
{
    const int justify = listFormat & LVCFMT_JUSTIFYMASK;
    return justify == LVCFMT_RIGHT ? HDF_RIGHT : justify == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT;
}

// The reverse of HeaderFormat, again justification only: anything but right or center reads as
// left.
int ListFormat(int headerFormat)
{
    const int justify = headerFormat & HDF_JUSTIFYMASK;
    return justify == HDF_RIGHT ? LVCFMT_RIGHT : justify == HDF_CENTER ? LVCFMT_CENTER : LVCFMT_LEFT;
}

}  // namespace

int ListViewColumns::SubItem(int column) const
{
    if (column < 0 || column >= Count()) {
        return -1;
    }
    // m_subItems has one entry per header item, in the same order.
    return m_subItems[static_cast<std::size_t>(column)];
}

// Static and takes a pointer, so a missing header or column reads as width 0.
int ListViewColumns::Width(const HeaderControl* header, int column)
{
    const HeaderItem* item = header != nullptr ? header->Item(column) : nullptr;
    return item != nullptr ? item->width : 0;
}

int ListViewColumns::Insert(HeaderControl& header, int index, const LVCOLUMNA& column)
{
    // An index past the end appends: it is clamped to Count() below.
    if (index < 0) {
        return -1;
    }
    HeaderItem item;
    if ((column.mask & LVCF_TEXT) != 0) {
        item.text = std::string(FromCaller(column.pszText));
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        // Negative widths become 0.
        item.width = std::max(0, column.cx);
    }
    if ((column.mask & LVCF_FMT) != 0) {
        item.format = HeaderFormat(column.fmt);
    }
    const int used = header.InsertItem(std::min(index, Count()), std::move(item));
    // Without LVCF_SUBITEM, a column shows the sub-item equal to its own index: a column inserted
    // at 2 shows sub-item 2. The entry goes in at the header's index, so both lists stay aligned.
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
        // Negative sub-items become 0.
        m_subItems[static_cast<std::size_t>(index)] = std::max(0, column.iSubItem);
    }
    return true;
}

bool ListViewColumns::Get(const HeaderControl& header, int index, LVCOLUMNA& column) const
{
    // Both the header item and the index are checked, so the sub-item read below exists.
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
        // The title is copied through CopyToCaller, into the caller's pszText and within
        // cchTextMax.
        CopyToCaller(item->text, column.pszText, column.cchTextMax);
    }
    if ((column.mask & LVCF_SUBITEM) != 0) {
        column.iSubItem = SubItem(index);
    }
    return true;
}

bool ListViewColumns::Delete(HeaderControl& header, int index)
{
    // The header deletes first; if it fails, m_subItems is left unchanged, so both lists stay
    // aligned.
    if (index < 0 || index >= Count() || !header.DeleteItem(index)) {
        return false;
    }
    m_subItems.erase(m_subItems.begin() + index);
    return true;
}

}  // namespace platform
