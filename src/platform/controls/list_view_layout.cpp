// The list view's geometry: where the header, the rows and the scroll bars go, hit
// testing, and scrolling.
#include "platform/controls/header_control.h"
#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_scroll_bar.h"
#include "platform/core/desktop.h"
#include "platform/core/win_api.h"
#include "platform/gdi/font.h"

#include <algorithm>

namespace platform {
namespace {

// Lays out the list view's client area and scrolls it, working in whole rows vertically and in
// pixels horizontally. Layout decides which scroll bars show, clamps the scroll state, moves the
// header and both bar windows, and pushes the ranges into the bars. DataRect, RowRect and CellRect
// turn that state into rectangles used by hit testing, invalidation and painting. ScrollTo is the
// one path that changes m_topIndex or m_scrollX after layout: OnScroll, OnMouseWheel and
// EnsureVisible all end there. It clamps, then re-runs Layout so the bars follow.
constexpr int kWheelDelta = 120;
// Each full wheel notch moves the list by this many rows.
constexpr int kRowsPerWheelStep = 3;

// The same thickness serves both bars, so the horizontal bar's height also comes from
// SM_CXVSCROLL.
int ScrollBarSize() { return GetSystemMetrics(SM_CXVSCROLL); }

}  // namespace

// Falls back to the default GUI font when the control has none set.
HFONT ListViewControl::UsedFont() const { return Font() != nullptr ? Font() : DefaultGuiFont(); }

// Never below 1, so the divisions by the row height below cannot divide by zero.
int ListViewControl::RowHeight() const { return std::max(1, UsedFont()->LineHeight() + 1); }

int ListViewControl::HeaderHeight() const
{
    return (Style() & LVS_NOCOLUMNHEADER) != 0 ? 0 : HeaderControl::HeightForFont(UsedFont());
}

int ListViewControl::TotalColumnWidth() const
{
    const HeaderControl* header = Header();
    return header != nullptr ? header->TotalWidth() : 0;
}

RECT ListViewControl::DataRect() const
{
    const RECT client = ClientRect();
    // The top is clamped to the client bottom so that a window shorter than its header gives an
    // empty rectangle, not an inverted one. Example: a 200×100 client, a 20-pixel header and both
    // 17-pixel bars give {0, 20, 183, 83}.
    RECT data{0, std::min<LONG>(HeaderHeight(), client.bottom), client.right, client.bottom};
    if (m_verticalVisible) {
        data.right = std::max<LONG>(0, data.right - ScrollBarSize());
    }
    if (m_horizontalVisible) {
        data.bottom = std::max<LONG>(data.top, data.bottom - ScrollBarSize());
    }
    return data;
}

// Counts only whole rows: a 63-pixel data height with 16-pixel rows gives 3.
int ListViewControl::CountPerPage() const { return std::max(0, static_cast<int>(DataRect().Height()) / RowHeight()); }

RECT ListViewControl::RowRect(int index) const
{
    const RECT data = DataRect();
    // Rows above m_topIndex get tops above the data area. Example: data.top 20, row height 16, top
    // index 10 and index 12 give a top of 52.
    const int top = data.top + (index - m_topIndex) * RowHeight();
    const int left = -m_scrollX;
    // The right edge is at least the data area's right, so a row spans the visible width even when
    // the columns are narrower.
    return {left, top, std::max<LONG>(data.right, left + TotalColumnWidth()), top + RowHeight()};
}

RECT ListViewControl::CellRect(int index, int column) const
{
    const HeaderControl* header = Header();
    const RECT row = RowRect(index);
    if (header == nullptr || header->Item(column) == nullptr) {
        // With no header or no such column, this is a zero-width rectangle at the row's left,
        // which callers treat as empty.
        return {row.left, row.top, row.left, row.bottom};
    }
    const RECT item = header->ItemRect(column);
    return {row.left + item.left, row.top, row.left + item.right, row.bottom};
}

RECT ListViewControl::PortionRect(int index, int portion) const
{
    const RECT row = RowRect(index);
    const RECT bounds{row.left, row.top, row.left + TotalColumnWidth(), row.bottom};
    const RECT label = CellRect(index, 0);
    switch (portion) {
    case LVIR_ICON:
        // A zero-width icon area, since rows carry no image.
        return {row.left, row.top, row.left, row.bottom};
    case LVIR_LABEL:
        return label;
    case LVIR_SELECTBOUNDS:
        return (m_extendedStyle & LVS_EX_FULLROWSELECT) != 0 ? bounds : label;
    default:
        // The bounds span the columns' total width only; unlike RowRect they are not widened to
        // the data area.
        return bounds;
    }
}

int ListViewControl::HitTest(LVHITTESTINFO& info, bool subItems) const
{
    info.flags = 0;
    info.iItem = -1;
    info.iSubItem = 0;
    const RECT client = ClientRect();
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
    // A point outside the client reports only where it lies, with iItem left at -1.
    if (info.flags != 0) {
        return -1;
    }
    const RECT data = DataRect();
    // A point above the data area, such as on the header, gets no row. Example: y 60, data.top 20,
    // row height 16 and top index 5 give row 5 + 40 / 16 = 7.
    const int row = data.Contains(point) ? m_topIndex + (point.y - data.top) / RowHeight() : -1;
    const HeaderControl* header = Header();
    int column = -1;
    for (int index = 0; header != nullptr && index < header->ItemCount(); ++index) {
        // Header item rectangles are in unscrolled column coordinates, so the point is shifted by
        // m_scrollX before it is compared; the first column that contains it wins.
        if (RECT cell = header->ItemRect(index); point.x + m_scrollX >= cell.left && point.x + m_scrollX < cell.right) {
            column = index;
            break;
        }
    }
    // Without full-row selection only the first column's cell stands for the row.
    const bool fullRow = (m_extendedStyle & LVS_EX_FULLROWSELECT) != 0 || (Style() & LVS_OWNERDRAWFIXED) != 0;
    const bool onRow = column >= 0 && (subItems || fullRow || column == 0);
    // The row may lie past the last item when the point is in the empty space below the rows.
    if (!m_items.IsValid(row) || !onRow) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    info.flags = LVHT_ONITEMLABEL;
    info.iItem = row;
    // A column is reported only to callers that asked for sub-items; the others always get column
    // 0.
    info.iSubItem = subItems ? column : 0;
    return row;
}

void ListViewControl::Layout()
{
    Desktop& desktop = GetDesktop();
    const RECT client = ClientRect();
    const int bar = ScrollBarSize();
    const int headerHeight = std::min<int>(HeaderHeight(), client.bottom);
    const int total = TotalColumnWidth();
    const int rowHeight = RowHeight();
    const RECT oldData = DataRect();
    const bool wasVertical = m_verticalVisible;
    const bool wasHorizontal = m_horizontalVisible;

    // Each bar takes room from the other's direction, so settle them together.
    bool vertical = false;
    bool horizontal = false;
    // Three passes let a change in either bar feed back into the other. Example: with a 200-wide
    // client, 190 of columns and a 17-pixel bar, pass 0 leaves horizontal off; once vertical turns
    // on, pass 1 sees a width of 183 and turns horizontal on.
    for (int pass = 0; pass < 3; ++pass) {
        const int width = client.right - (vertical ? bar : 0);
        const int height = client.bottom - headerHeight - (horizontal ? bar : 0);
        horizontal = total > width;
        vertical = m_items.Count() > std::max(0, height) / rowHeight;
    }
    m_verticalVisible = vertical;
    m_horizontalVisible = horizontal;
    const RECT data = DataRect();

    const int perPage = CountPerPage();
    // The clamp keeps the last page full: 50 rows with 10 per page allow a top of 0..40. The
    // max(1, …) keeps the last row reachable when no whole row fits.
    m_topIndex = std::clamp(m_topIndex, 0, std::max(0, m_items.Count() - std::max(1, perPage)));
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, total - static_cast<int>(data.Width())));

    // Touches a child only where its rectangle or visibility differs, so a layout with nothing
    // changed moves and repaints nothing. Handles with no window are skipped.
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
    // The header is shifted left by the horizontal scroll so its columns stay over their cells.
    place(m_header, {-m_scrollX, 0, data.right, headerHeight}, (Style() & LVS_NOCOLUMNHEADER) == 0);
    place(m_verticalBar, {client.right - bar, 0, client.right, client.bottom - (horizontal ? bar : 0)}, vertical);
    place(m_horizontalBar, {0, client.bottom - bar, client.right - (vertical ? bar : 0), client.bottom}, horizontal);
    if (auto* bars = dynamic_cast<ListViewScrollBar*>(desktop.FromHandle(m_verticalBar))) {
        // The vertical bar counts rows and the horizontal bar counts pixels.
        bars->SetScrollInfo(m_items.Count(), perPage, m_topIndex);
    }
    if (auto* bars = dynamic_cast<ListViewScrollBar*>(desktop.FromHandle(m_horizontalBar))) {
        bars->SetScrollInfo(total, data.Width(), m_scrollX);
    }
    // A whole-window repaint is needed only when the data area moved or a bar appeared or went.
    if (wasVertical != vertical || wasHorizontal != horizontal || oldData != data) {
        desktop.Painting().InvalidateRect(Handle(), nullptr, false);
    }
}

void ListViewControl::ScrollTo(int topIndex, int scrollX)
{
    const int perPage = CountPerPage();
    topIndex = std::clamp(topIndex, 0, std::max(0, m_items.Count() - std::max(1, perPage)));
    // Uses the same limits as Layout, so out-of-range requests such as SB_BOTTOM's row count
    // settle on the last reachable position.
    scrollX = std::clamp(scrollX, 0, std::max(0, TotalColumnWidth() - static_cast<int>(DataRect().Width())));
    if (topIndex == m_topIndex && scrollX == m_scrollX) {
        return;
    }
    m_topIndex = topIndex;
    m_scrollX = scrollX;
    // Layout pushes the new position into the bars. The data area is invalidated because every
    // visible row has moved.
    Layout();
    InvalidateData();
}

void ListViewControl::EnsureVisible(int index, bool partialOk)
{
    if (!m_items.IsValid(index)) {
        return;
    }
    const RECT data = DataRect();
    const int rowHeight = RowHeight();
    const int fullRows = std::max(1, CountPerPage());
    if (partialOk) {
        // Counts a partly shown bottom row: a height of 70 with 16-pixel rows gives 5 partial rows
        // against 4 full ones.
        const int partRows = (static_cast<int>(data.Height()) + rowHeight - 1) / rowHeight;
        if (index >= m_topIndex && index < m_topIndex + partRows) {
            return;
        }
    }
    if (index < m_topIndex) {
        ScrollTo(index, m_scrollX);
    } else if (index >= m_topIndex + fullRows) {
        // Scrolls just far enough that the row becomes the last fully visible one. The horizontal
        // scroll is kept as it is.
        ScrollTo(index - fullRows + 1, m_scrollX);
    }
}

void ListViewControl::OnScroll(bool vertical, WPARAM request, LPARAM bar)
{
    const UINT code = LOWORD(request);
    // HIWORD holds only 0..65535, so the bar's own position replaces it whenever the message came
    // from a ListViewScrollBar.
    int thumb = HIWORD(request);
    // The bar knows the full position; the message's 16 bits may not hold it.
    if (auto* source = dynamic_cast<ListViewScrollBar*>(GetDesktop().FromHandle(reinterpret_cast<HWND>(bar)))) {
        thumb = source->TrackPosition();
    }
    if (vertical) {
        const int page = std::max(1, CountPerPage());
        int top = m_topIndex;
        switch (code) {
        case SB_LINEUP: top -= 1; break;
        case SB_LINEDOWN: top += 1; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = thumb; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = m_items.Count(); break;
        // Other codes, SB_ENDSCROLL among them, change nothing.
        default: return;
        }
        ScrollTo(top, m_scrollX);
        return;
    }
    // A horizontal line step is one average character width, and a page is the data area's width.
    const int line = std::max(1, UsedFont()->Metrics().averageCharWidth);
    const int page = std::max(1, static_cast<int>(DataRect().Width()));
    int x = m_scrollX;
    switch (code) {
    case SB_LINELEFT: x -= line; break;
    case SB_LINERIGHT: x += line; break;
    case SB_PAGELEFT: x -= page; break;
    case SB_PAGERIGHT: x += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = thumb; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = TotalColumnWidth(); break;
    default: return;
    }
    ScrollTo(m_topIndex, x);
}

void ListViewControl::OnMouseWheel(int delta, POINT, MouseKeys)
{
    m_wheelRemainder += delta;
    // Partial deltas are kept for later: two deltas of +60 make one step. Division and % both keep
    // the sign, so -200 gives one step back with -80 left over.
    const int steps = m_wheelRemainder / kWheelDelta;
    m_wheelRemainder %= kWheelDelta;
    if (steps != 0) {
        // A positive delta moves the top row up by three rows per notch.
        ScrollTo(m_topIndex - steps * kRowsPerWheelStep, m_scrollX);
    }
}

void ListViewControl::InvalidateItem(int index)
{
    if (!m_items.IsValid(index)) {
        return;
    }
    const RECT row = RowRect(index);
    const RECT data = DataRect();
    if (row.bottom <= data.top || row.top >= data.bottom) {
        return;
    }
    // The invalidated band covers the data area's full width, whatever the horizontal scroll.
    const RECT area{data.left, row.top, data.right, row.bottom};
    GetDesktop().Painting().InvalidateRect(Handle(), &area, false);
}

void ListViewControl::InvalidateData()
{
    const RECT data = DataRect();
    GetDesktop().Painting().InvalidateRect(Handle(), &data, false);
}

}  // namespace platform
