/*
 * Lays out and scrolls the list's data area, the part of the client below the header and beside
 * the scroll bars. Layout decides which bars show, clamps the top row and the horizontal offset
 * against the resulting data rectangle, places the header and both bar windows, and feeds the bars
 * their range. Every scroll path, whether EnsureVisible from keys, OnScroll from bar messages or
 * OnMouseWheel, ends in ScrollTo, which clamps and relays out. Vertical scrolling moves whole rows
 * through m_topIndex; horizontal scrolling moves pixels through m_scrollX.
 */
#include "platform/controls/list_view_viewport.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_scroll_bar.h"
#include "platform/core/desktop.h"
#include "platform/core/win_api.h"
#include "platform/gdi/font.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// Wheel deltas are summed in m_wheelRemainder, so several smaller deltas add up to one step of
// this size.
constexpr int kWheelDelta = 120;
constexpr int kRowsPerWheelStep = 3;

// Both bars use this one thickness, both for the room they take and for where they are placed.
int ScrollBarSize() { return GetSystemMetrics(SM_CXVSCROLL); }

}  // namespace

// ---- Geometry ----

int ListViewViewport::TotalColumnWidth() const
{
    const HeaderControl* header = m_list.Header();
    // With no header there are no columns, so the total width is 0 and no horizontal bar is
    // needed.
    return header != nullptr ? header->TotalWidth() : 0;
}

RECT ListViewViewport::DataRect() const
{
    const RECT client = m_list.ClientRect();
    // Example: a 200 by 100 client with a 20-pixel header and both bars 17 wide gives {0, 20, 183,
    // 83}. The header height is capped at the client bottom and the bars' cuts are clamped, so the
    // rectangle never turns inside out.
    RECT data{0, std::min<LONG>(m_list.HeaderHeight(), client.bottom), client.right, client.bottom};
    if (m_verticalVisible) {
        data.right = std::max<LONG>(0, data.right - ScrollBarSize());
    }
    if (m_horizontalVisible) {
        data.bottom = std::max<LONG>(data.top, data.bottom - ScrollBarSize());
    }
    return data;
}

int ListViewViewport::CountPerPage() const
{
    // Only whole rows count: a 63-pixel data height with 16-pixel rows gives 3.
    return std::max(0, static_cast<int>(DataRect().Height()) / m_list.RowHeight());
}

RECT ListViewViewport::RowRect(int index) const
{
    const RECT data = DataRect();
    const int rowHeight = m_list.RowHeight();
    // Rows above the top row get tops above the data area. Example: index 5, top row 3, 16-pixel
    // rows and data.top 20 give a top of 52.
    const int top = data.top + (index - m_topIndex) * rowHeight;
    const int left = -m_scrollX;
    // The row reaches at least the data area's right edge even when the columns end sooner.
    return {left, top, std::max<LONG>(data.right, left + TotalColumnWidth()), top + rowHeight};
}

RECT ListViewViewport::CellRect(int index, int column) const
{
    const HeaderControl* header = m_list.Header();
    const RECT row = RowRect(index);
    if (header == nullptr || header->Item(column) == nullptr) {
        // An unknown column yields a zero-width rectangle at the row's left.
        return {row.left, row.top, row.left, row.bottom};
    }
    const RECT item = header->ItemRect(column);
    // Header item rectangles are unscrolled; row.left already carries -m_scrollX.
    return {row.left + item.left, row.top, row.left + item.right, row.bottom};
}

RECT ListViewViewport::PortionRect(int index, int portion) const
{
    const RECT row = RowRect(index);
    const RECT bounds{row.left, row.top, row.left + TotalColumnWidth(), row.bottom};
    const RECT label = CellRect(index, 0);
    switch (portion) {
    case LVIR_ICON:
        // There are no icons, so the icon portion is empty.
        return {row.left, row.top, row.left, row.bottom};
    case LVIR_LABEL:
        return label;
    case LVIR_SELECTBOUNDS:
        return (m_list.ExtendedStyle() & LVS_EX_FULLROWSELECT) != 0 ? bounds : label;
    default:
        return bounds;
    }
}

// The caller's rect is also the input: top names a subitem column and left names a portion code. A
// subitem request with top 0 takes the portion path.
bool ListViewViewport::ItemRectRequest(int index, RECT* rect, bool subItem, int columnCount) const
{
    if (rect == nullptr || !m_items.IsValid(index)) {
        return false;
    }
    if (subItem && rect->top > 0) {
        const int column = rect->top;
        if (column >= columnCount) {
            return false;
        }
        *rect = CellRect(index, column);
        return true;
    }
    *rect = PortionRect(index, rect->left);
    return true;
}

int ListViewViewport::ColumnAt(int x) const
{
    const HeaderControl* header = m_list.Header();
    for (int index = 0; header != nullptr && index < header->ItemCount(); ++index) {
        // Adding m_scrollX turns the client x into the header's unscrolled coordinates.
        if (RECT cell = header->ItemRect(index); x + m_scrollX >= cell.left && x + m_scrollX < cell.right) {
            return index;
        }
    }
    return -1;
}

int ListViewViewport::HitTest(LVHITTESTINFO& info, bool subItems) const
{
    info.flags = 0;
    info.iItem = -1;
    info.iSubItem = 0;
    const RECT client = m_list.ClientRect();
    const POINT point = info.pt;
    if (point.x < 0) {
        info.flags |= LVHT_TOLEFT;
    } else if (point.x >= client.right) {
        info.flags |= LVHT_TORIGHT;
    }
    if (point.y < 0) {
        info.flags |= LVHT_ABOVE;
    } else if (point.y >= client.bottom) {
        info.flags |= LVHT_BELOW;
    }
    // A point outside the client returns only the direction flags, with no row.
    if (info.flags != 0) {
        return -1;
    }
    const RECT data = DataRect();
    // Points over the header or the bars give row -1 and so LVHT_NOWHERE.
    const int row = data.Contains(point) ? m_topIndex + (point.y - data.top) / m_list.RowHeight() : -1;
    const int column = ColumnAt(point.x);
    // Without full-row selection only the first column's cell stands for the row.
    const bool fullRow =
        (m_list.ExtendedStyle() & LVS_EX_FULLROWSELECT) != 0 || (m_list.Style() & LVS_OWNERDRAWFIXED) != 0;
    // A point right of the last column (column -1) never lies on a row.
    const bool onRow = column >= 0 && (subItems || fullRow || column == 0);
    if (!m_items.IsValid(row) || !onRow) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    info.flags = LVHT_ONITEMLABEL;
    info.iItem = row;
    info.iSubItem = subItems ? column : 0;
    return row;
}

// ---- Layout ----

void ListViewViewport::SettleScrollBars(const RECT& client, int headerHeight)
{
    const int bar = ScrollBarSize();
    const int total = TotalColumnWidth();
    const int rowHeight = m_list.RowHeight();
    // Each bar takes room from the other's direction, so settle them together.
    bool vertical = false;
    bool horizontal = false;
    // Showing one bar shrinks the room in the other direction, which can make the other bar
    // needed. The repeated passes let that chain settle.
    for (int pass = 0; pass < 3; ++pass) {
        const int width = client.right - (vertical ? bar : 0);
        const int height = client.bottom - headerHeight - (horizontal ? bar : 0);
        horizontal = total > width;
        // The vertical bar shows when the items outnumber the whole rows that fit.
        vertical = m_items.Count() > std::max(0, height) / rowHeight;
    }
    m_verticalVisible = vertical;
    m_horizontalVisible = horizontal;
}

void ListViewViewport::PlaceChildren(const RECT& client, int headerHeight)
{
    Desktop& desktop = m_list.GetDesktop();
    const int bar = ScrollBarSize();
    const RECT data = DataRect();
    // A child is moved or shown only when its state differs. A handle with no window is skipped.
    auto place = [&](HWND child, const RECT& rect, bool show) {
        Window* window = desktop.FromHandle(child);
        if (window == nullptr) {
            return;
        }
        if (window->WindowRect() != rect) {
            desktop.States().SetWindowRect(child, rect, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (window->IsVisible() != show) {
            desktop.States().ShowWindow(child, show ? SW_SHOWNA : SW_HIDE);
        }
    };
    const bool vertical = m_verticalVisible;
    const bool horizontal = m_horizontalVisible;
    // The header starts at -m_scrollX so that its columns scroll with the data.
    place(m_list.HeaderWindow(), {-m_scrollX, 0, data.right, headerHeight},
          (m_list.Style() & LVS_NOCOLUMNHEADER) == 0);
    // When both bars show, the vertical bar stops above the horizontal one, leaving the corner
    // square uncovered.
    place(m_list.VerticalScrollBar(), {client.right - bar, 0, client.right, client.bottom - (horizontal ? bar : 0)},
          vertical);
    place(m_list.HorizontalScrollBar(), {0, client.bottom - bar, client.right - (vertical ? bar : 0), client.bottom},
          horizontal);
    if (auto* bars = dynamic_cast<ListViewScrollBar*>(desktop.FromHandle(m_list.VerticalScrollBar()))) {
        // The vertical bar counts in rows (items, whole rows per page, top row). The horizontal
        // bar counts in pixels.
        bars->SetScrollInfo(m_items.Count(), CountPerPage(), m_topIndex);
    }
    if (auto* bars = dynamic_cast<ListViewScrollBar*>(desktop.FromHandle(m_list.HorizontalScrollBar()))) {
        bars->SetScrollInfo(TotalColumnWidth(), data.Width(), m_scrollX);
    }
}

void ListViewViewport::Layout()
{
    const RECT client = m_list.ClientRect();
    const int headerHeight = std::min<int>(m_list.HeaderHeight(), client.bottom);
    // The old rectangle is captured before settling, so that a change in bar visibility or size
    // repaints the whole client.
    const RECT oldData = DataRect();
    const bool wasVertical = m_verticalVisible;
    const bool wasHorizontal = m_horizontalVisible;

    SettleScrollBars(client, headerHeight);
    const RECT data = DataRect();
    const int perPage = CountPerPage();
    // Example: 50 items with 10 rows per page allow a top row of at most 40. A page of 0 rows
    // counts as 1.
    m_topIndex = std::clamp(m_topIndex, 0, std::max(0, m_items.Count() - std::max(1, perPage)));
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, TotalColumnWidth() - static_cast<int>(data.Width())));
    PlaceChildren(client, headerHeight);
    if (wasVertical != m_verticalVisible || wasHorizontal != m_horizontalVisible || oldData != data) {
        m_list.GetDesktop().Painting().InvalidateRect(m_list.Handle(), nullptr, false);
    }
}

// ---- Scrolling ----

void ListViewViewport::ScrollTo(int topIndex, int scrollX)
{
    const int perPage = CountPerPage();
    topIndex = std::clamp(topIndex, 0, std::max(0, m_items.Count() - std::max(1, perPage)));
    scrollX = std::clamp(scrollX, 0, std::max(0, TotalColumnWidth() - static_cast<int>(DataRect().Width())));
    // An unchanged position skips the relayout and the repaint.
    if (topIndex == m_topIndex && scrollX == m_scrollX) {
        return;
    }
    m_topIndex = topIndex;
    m_scrollX = scrollX;
    // Layout moves the header to the new offset and updates the bars' positions.
    Layout();
    InvalidateData();
}

void ListViewViewport::ScrollBy(int dx, int dy)
{
    // Pixels become whole rows, truncated toward zero: dy 40 with 16-pixel rows scrolls 2 rows.
    const int rows = dy / std::max(1, m_list.RowHeight());
    ScrollTo(m_topIndex + rows, m_scrollX + dx);
}

void ListViewViewport::EnsureVisible(int index, bool partialOk)
{
    if (!m_items.IsValid(index)) {
        return;
    }
    const RECT data = DataRect();
    const int rowHeight = m_list.RowHeight();
    const int fullRows = std::max(1, CountPerPage());
    if (partialOk) {
        // Partial rows round up here: a 63-pixel height with 16-pixel rows gives 4.
        const int partRows = (static_cast<int>(data.Height()) + rowHeight - 1) / rowHeight;
        if (index >= m_topIndex && index < m_topIndex + partRows) {
            return;
        }
    }
    if (index < m_topIndex) {
        ScrollTo(index, m_scrollX);
    } else if (index >= m_topIndex + fullRows) {
        // This makes the row the last full one. Example: index 20 with 10 full rows gives a top
        // row of 11.
        ScrollTo(index - fullRows + 1, m_scrollX);
    }
}

// The new top row for a vertical scroll request; none for a request that does nothing.
std::optional<int> ListViewViewport::VerticalTarget(UINT code, int thumb) const
{
    const int page = std::max(1, CountPerPage());
    switch (code) {
    case SB_LINEUP: return m_topIndex - 1;
    case SB_LINEDOWN: return m_topIndex + 1;
    case SB_PAGEUP: return m_topIndex - page;
    case SB_PAGEDOWN: return m_topIndex + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    case SB_TOP: return 0;
    // Past the end on purpose: ScrollTo clamps it to the last full page.
    case SB_BOTTOM: return m_items.Count();
    default: return std::nullopt;
    }
}

// The new horizontal offset for a scroll request; none for a request that does nothing.
std::optional<int> ListViewViewport::HorizontalTarget(UINT code, int thumb) const
{
    // One line scrolls by the font's average character width.
    const int line = std::max(1, m_list.UsedFont()->Metrics().averageCharWidth);
    const int page = std::max(1, static_cast<int>(DataRect().Width()));
    switch (code) {
    case SB_LINELEFT: return m_scrollX - line;
    case SB_LINERIGHT: return m_scrollX + line;
    case SB_PAGELEFT: return m_scrollX - page;
    case SB_PAGERIGHT: return m_scrollX + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    case SB_LEFT: return 0;
    // ScrollTo clamps this to the widest offset that still fills the data width.
    case SB_RIGHT: return TotalColumnWidth();
    default: return std::nullopt;
    }
}

void ListViewViewport::OnScroll(bool vertical, WPARAM request, LPARAM bar)
{
    const UINT code = LOWORD(request);
    // Only 16 bits fit here.
    int thumb = HIWORD(request);
    // The bar knows the full position; the message's 16 bits may not hold it.
    if (auto* source = dynamic_cast<ListViewScrollBar*>(m_list.GetDesktop().FromHandle(reinterpret_cast<HWND>(bar)))) {
        // Any message from one of the list's bars takes the untruncated position from that bar.
        thumb = source->TrackPosition();
    }
    if (vertical) {
        if (const std::optional<int> top = VerticalTarget(code, thumb)) {
            ScrollTo(*top, m_scrollX);
        }
    } else if (const std::optional<int> x = HorizontalTarget(code, thumb)) {
        ScrollTo(m_topIndex, *x);
    }
}

void ListViewViewport::OnMouseWheel(int delta)
{
    m_wheelRemainder += delta;
    // Division truncates toward zero and the remainder keeps its sign. Example: 200 gives 1 step
    // and leaves 80; a following -40 leaves 40 and no step. A positive delta scrolls toward the
    // top.
    const int steps = m_wheelRemainder / kWheelDelta;
    m_wheelRemainder %= kWheelDelta;
    if (steps != 0) {
        ScrollTo(m_topIndex - steps * kRowsPerWheelStep, m_scrollX);
    }
}

// ---- Invalidating ----

void ListViewViewport::InvalidateItem(int index)
{
    if (!m_items.IsValid(index)) {
        return;
    }
    const RECT row = RowRect(index);
    const RECT data = DataRect();
    // Rows outside the data area are not repainted.
    if (row.bottom <= data.top || row.top >= data.bottom) {
        return;
    }
    // The repainted band spans the data width, not the row's own width.
    const RECT area{data.left, row.top, data.right, row.bottom};
    m_list.GetDesktop().Painting().InvalidateRect(m_list.Handle(), &area, false);
}

void ListViewViewport::InvalidateItems(int first, int last)
{
    // Capping at m_topIndex + CountPerPage includes the partly shown row below the last whole one,
    // and the loop starts at the top row.
    const int end = std::min({last, m_topIndex + CountPerPage(), m_items.Count() - 1});
    for (int row = std::max(first, m_topIndex); row <= end; ++row) {
        InvalidateItem(row);
    }
}

void ListViewViewport::InvalidateData()
{
    const RECT data = DataRect();
    // Only the data area is invalidated; the header repaints itself.
    m_list.GetDesktop().Painting().InvalidateRect(m_list.Handle(), &data, false);
}

}  // namespace platform
