/*
 * Paints the list view for one paint pass into the painter's DC, reading rows from the items,
 * sub-item mapping from the columns and geometry from the viewport. Paint first fills and clips
 * the background, then walks only the rows that are visible and touch the dirty band. An
 * owner-drawn list hands each row to the parent with WM_DRAWITEM. Otherwise PaintRow picks the
 * selection colours once through SelectionHighlight and paints each header column through
 * PaintCell. It grows the focus rectangle from the rectangles PaintCell returns.
 */
#include "platform/controls/list_view_painter.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_columns.h"
#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_items.h"
#include "platform/controls/list_view_text_fit.h"
#include "platform/controls/list_view_viewport.h"
#include "platform/core/desktop.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kCellMargin = 3;  // between a cell's edge and its text, either side

}  // namespace

void ListViewPainter::Paint(const RECT& dirty)
{
    const RECT data = m_viewport.DataRect();
    const int rowHeight = m_list.RowHeight();
    const int first = m_viewport.TopIndex();
    // Rounded up so a partly shown bottom row is painted too: a height of 70 with 16-pixel rows
    // gives 5.
    const int visibleRows = (static_cast<int>(data.Height()) + rowHeight - 1) / rowHeight;
    const int last = std::min(m_items.Count(), first + visibleRows);  // one past the last
    // PaintBackground also clips the DC to the data area, so it has to run before any row is drawn
    // to keep rows off the header and the scroll-bar corner.
    PaintBackground(data, last - first);

    const bool ownerDraw = (m_list.Style() & LVS_OWNERDRAWFIXED) != 0;
    Desktop& desktop = m_list.GetDesktop();
    const HWND self = m_list.Handle();
    for (int index = first; index < last; ++index) {
        const RECT row = m_viewport.RowRect(index);
        // Only vertical overlap with the dirty band is tested; each painted row is drawn across
        // its whole width.
        if (row.bottom <= dirty.top || row.top >= dirty.bottom) {
            continue;
        }
        if (ownerDraw) {
            RequestOwnerDraw(index);
            // The parent may have changed the list while it painted.
            if (desktop.FromHandle(self) == nullptr || index + 1 >= m_items.Count()) {
                break;
            }
        } else {
            PaintRow(index);
        }
    }
}

// Leaves the rows' area clipped, filled where no row covers it.
void ListViewPainter::PaintBackground(const RECT& data, int rowCount)
{
    const RECT client = m_list.ClientRect();
    const COLORREF background = m_list.Colors().background;
    // Behind the header and in the corner between the scroll bars.
    FillSolidRect(m_dc, {0, 0, client.right, data.top}, GetSysColor(COLOR_BTNFACE));
    if (m_viewport.BothBarsVisible()) {
        FillSolidRect(m_dc, {data.right, data.bottom, client.right, client.bottom}, GetSysColor(COLOR_BTNFACE));
    }
    IntersectClipRect(m_dc, data.left, data.top, data.right, data.bottom);

    // The columns' right edge in client coordinates, after the horizontal scroll.
    const int columnsRight = -m_viewport.ScrollX() + m_viewport.TotalColumnWidth();
    const int rowsBottom = data.top + rowCount * m_list.RowHeight();
    // Whatever no row covers: right of the last column and below the last row.
    if (columnsRight < data.right) {
        // Covers only the height of the painted rows; the band below them is filled by the next
        // call across the full width. The left edge is kept inside the data area when the columns
        // are scrolled past it.
        FillSolidRect(m_dc, {std::max<LONG>(columnsRight, data.left), data.top, data.right, rowsBottom}, background);
    }
    FillSolidRect(m_dc, {data.left, rowsBottom, data.right, data.bottom}, background);
}

void ListViewPainter::RequestOwnerDraw(int index)
{
    if (m_list.Parent() == nullptr || !m_items.IsValid(index)) {
        return;
    }
    // Each request starts from the same drawing state, whatever the last one left.
    SetViewportOrgEx(m_dc, 0, 0, nullptr);
    SelectFont(m_dc, m_list.UsedFont());
    SetTextColor(m_dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(m_dc, GetSysColor(COLOR_WINDOW));
    SetBkMode(m_dc, OPAQUE);

    const UINT state = m_items.State(index);
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(m_list.ControlId());
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    if ((state & LVIS_SELECTED) != 0) {
        draw.itemState |= ODS_SELECTED;
    }
    // ODS_FOCUS is set only while the list itself holds the keyboard focus, matching when PaintRow
    // draws the focus rectangle.
    if ((state & LVIS_FOCUSED) != 0 && m_list.GetDesktop().Focusing().Focus() == m_list.Handle()) {
        draw.itemState |= ODS_FOCUS;
    }
    draw.hwndItem = m_list.Handle();
    draw.hDC = m_dc;
    // The item rectangle is the full row rectangle, at least as wide as the data area, in client
    // coordinates after the viewport origin reset above.
    draw.rcItem = m_viewport.RowRect(index);
    draw.itemData = static_cast<std::uintptr_t>(m_items.Param(index));
    m_list.GetDesktop().SendMessage(m_list.Parent()->Handle(), WM_DRAWITEM, static_cast<WPARAM>(m_list.ControlId()),
                                    reinterpret_cast<LPARAM>(&draw));
}

// The selection shows in the highlight colours while the list has the focus, in the face
// colour without it (LVS_SHOWSELALWAYS), or not at all.
ListViewPainter::Highlight ListViewPainter::SelectionHighlight(UINT state, bool focused) const
{
    const bool selected = (state & LVIS_SELECTED) != 0;
    if (selected && focused) {
        return {true, GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
    }
    if (selected && (m_list.Style() & LVS_SHOWSELALWAYS) != 0) {
        return {true, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE)};
    }
    // With no visible selection, the list's own colours are returned; PaintCell then uses its
    // plain colours anyway.
    return {false, m_list.Colors().text, m_list.Colors().textBackground};
}

void ListViewPainter::PaintRow(int index)
{
    const HeaderControl* header = m_list.Header();
    if (header == nullptr) {
        return;
    }
    SelectFont(m_dc, m_list.UsedFont());
    const UINT state = m_items.State(index);
    const bool focused = m_list.GetDesktop().Focusing().Focus() == m_list.Handle();
    const bool fullRow = (m_list.ExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
    const Highlight highlight = SelectionHighlight(state, focused);
    RECT focusRect{};
    for (int column = 0; column < header->ItemCount(); ++column) {
        // The first column's fill starts the focus rectangle. Without full-row selection it is
        // only the label's highlighted width; with it, each later non-empty cell stretches the
        // rectangle to its right edge.
        const RECT fill = PaintCell(*header, index, column, highlight);
        if (column == 0) {
            focusRect = fill;
        } else if (fullRow && !fill.IsEmpty()) {
            focusRect.right = fill.right;
        }
    }
    if (focused && (state & LVIS_FOCUSED) != 0 && !focusRect.IsEmpty()) {
        SetTextColor(m_dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawFocusRect(m_dc, &focusRect);
    }
}

RECT ListViewPainter::PaintCell(const HeaderControl& header, int index, int column, const Highlight& highlight)
{
    const RECT cell = m_viewport.CellRect(index, column);
    // An empty rectangle tells PaintRow that this cell adds nothing to the focus rectangle.
    if (cell.IsEmpty()) {
        return {};
    }
    const HFONT font = m_list.UsedFont();
    const COLORREF textBackground = m_list.Colors().textBackground;
    const bool fullRow = (m_list.ExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
    // The text is cut with an ellipsis to the width inside both margins.
    const std::string shown =
        FitTextWithEllipsis(font, m_items.Text(index, m_columns.SubItem(column)), cell.Width() - 2 * kCellMargin);
    const int textWidth = MeasureText(font, shown).cx;
    // Without full-row selection only the first column's label shows the selection.
    const bool highlighted = highlight.shown && (fullRow || column == 0);
    RECT fill = cell;
    // Without full-row selection the highlight covers only the text plus its margins: a 100-wide
    // cell with 40 pixels of text gets a 46-wide highlight. The whole cell is first painted in the
    // plain background.
    if (highlighted && !fullRow) {
        fill.right = std::min<LONG>(cell.right, cell.left + textWidth + 2 * kCellMargin);
        FillSolidRect(m_dc, cell, textBackground);
    }
    FillSolidRect(m_dc, fill, highlighted ? highlight.background : textBackground);
    SetTextColor(m_dc, highlighted ? highlight.text : m_list.Colors().text);
    SetBkMode(m_dc, TRANSPARENT);
    const int justify = header.Item(column)->format & HDF_JUSTIFYMASK;
    int x = cell.left + kCellMargin;
    if (justify == HDF_RIGHT) {
        // The max keeps text that is wider than the cell starting at the left margin, so its start
        // stays visible.
        x = std::max<int>(x, cell.right - kCellMargin - textWidth);
    } else if (justify == HDF_CENTER) {
        x = std::max<int>(x, cell.left + (cell.Width() - textWidth) / 2);
    }
    const int lineTop = cell.top + (cell.Height() - font->LineHeight()) / 2;
    // Clipping excludes the margins, so justified text never runs into the neighbouring cell.
    const RECT clip{cell.left + kCellMargin, cell.top, cell.right - kCellMargin, cell.bottom};
    ExtTextOutA(m_dc, x, lineTop, ETO_CLIPPED, &clip, shown.data(), static_cast<UINT>(shown.size()), nullptr);
    return fill;
}

}  // namespace platform
