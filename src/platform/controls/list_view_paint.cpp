// Painting the list view: only the visible rows, either by the control (texts, highlight,
// focus rectangle) or, with LVS_OWNERDRAWFIXED, by the parent through WM_DRAWITEM; the
// control fills what no row covers with the window colour.
#include "platform/controls/header_control.h"
#include "platform/controls/list_view_control.h"
#include "platform/controls/list_view_text_fit.h"
#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kCellMargin = 3;  // between a cell's edge and its text, either side

}  // namespace

void ListViewControl::OnPaint(HDC dc, const RECT& dirty)
{
    const RECT client = ClientRect();
    const RECT data = DataRect();
    const COLORREF background = m_backgroundColor;
    // Behind the header and in the corner between the scroll bars.
    FillSolidRect(dc, {0, 0, client.right, data.top}, GetSysColor(COLOR_BTNFACE));
    if (m_verticalVisible && m_horizontalVisible) {
        FillSolidRect(dc, {data.right, data.bottom, client.right, client.bottom}, GetSysColor(COLOR_BTNFACE));
    }
    IntersectClipRect(dc, data.left, data.top, data.right, data.bottom);

    const int rowHeight = RowHeight();
    const int first = m_topIndex;
    const int visibleRows = (static_cast<int>(data.Height()) + rowHeight - 1) / rowHeight;
    const int last = std::min(m_items.Count(), first + visibleRows);  // one past the last
    const int columnsRight = -m_scrollX + TotalColumnWidth();
    const int rowsBottom = data.top + (last - first) * rowHeight;
    // Whatever no row covers: right of the last column and below the last row.
    if (columnsRight < data.right) {
        FillSolidRect(dc, {std::max<LONG>(columnsRight, data.left), data.top, data.right, rowsBottom}, background);
    }
    FillSolidRect(dc, {data.left, rowsBottom, data.right, data.bottom}, background);

    const bool ownerDraw = (Style() & LVS_OWNERDRAWFIXED) != 0;
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    for (int index = first; index < last; ++index) {
        const RECT row = RowRect(index);
        if (row.bottom <= dirty.top || row.top >= dirty.bottom) {
            continue;
        }
        if (ownerDraw) {
            RequestOwnerDraw(dc, index);
            // The parent may have changed the list while it painted.
            if (desktop.FromHandle(self) == nullptr || index + 1 >= m_items.Count()) {
                break;
            }
        } else {
            PaintRow(dc, index);
        }
    }
}

void ListViewControl::RequestOwnerDraw(HDC dc, int index)
{
    if (Parent() == nullptr || !m_items.IsValid(index)) {
        return;
    }
    // Each request starts from the same drawing state, whatever the last one left.
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SelectFont(dc, UsedFont());
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetBkMode(dc, OPAQUE);

    const UINT state = m_items.State(index);
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(ControlId());
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    if ((state & LVIS_SELECTED) != 0) {
        draw.itemState |= ODS_SELECTED;
    }
    if ((state & LVIS_FOCUSED) != 0 && GetDesktop().Focusing().Focus() == Handle()) {
        draw.itemState |= ODS_FOCUS;
    }
    draw.hwndItem = Handle();
    draw.hDC = dc;
    draw.rcItem = RowRect(index);
    draw.itemData = static_cast<std::uintptr_t>(m_items.Param(index));
    GetDesktop().SendMessage(Parent()->Handle(), WM_DRAWITEM, static_cast<WPARAM>(ControlId()),
                             reinterpret_cast<LPARAM>(&draw));
}

void ListViewControl::PaintRow(HDC dc, int index)
{
    const HeaderControl* header = Header();
    if (header == nullptr) {
        return;
    }
    const HFONT font = UsedFont();
    SelectFont(dc, font);
    const UINT state = m_items.State(index);
    const bool focused = GetDesktop().Focusing().Focus() == Handle();
    const bool selected = (state & LVIS_SELECTED) != 0;
    const bool fullRow = (m_extendedStyle & LVS_EX_FULLROWSELECT) != 0;
    // The selection shows in the highlight colours while the list has the focus, in the
    // face colour without it (LVS_SHOWSELALWAYS), or not at all.
    COLORREF highlightText = m_textColor;
    COLORREF highlight = m_textBackgroundColor;
    bool showSelection = false;
    if (selected && focused) {
        highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        highlight = GetSysColor(COLOR_HIGHLIGHT);
        showSelection = true;
    } else if (selected && (Style() & LVS_SHOWSELALWAYS) != 0) {
        highlightText = GetSysColor(COLOR_WINDOWTEXT);
        highlight = GetSysColor(COLOR_BTNFACE);
        showSelection = true;
    }

    const RECT row = RowRect(index);
    const int lineTop = row.top + (row.Height() - font->LineHeight()) / 2;
    RECT focusRect{};
    for (int column = 0; column < header->ItemCount(); ++column) {
        const RECT cell = CellRect(index, column);
        if (cell.IsEmpty()) {
            continue;
        }
        const std::string shown =
            FitTextWithEllipsis(font, m_items.Text(index, m_columns.SubItem(column)), cell.Width() - 2 * kCellMargin);
        const int textWidth = MeasureText(font, shown).cx;
        // Without full-row selection only the first column's label shows the selection.
        const bool highlighted = showSelection && (fullRow || column == 0);
        RECT fill = cell;
        if (highlighted && !fullRow) {
            fill.right = std::min<LONG>(cell.right, cell.left + textWidth + 2 * kCellMargin);
            FillSolidRect(dc, cell, m_textBackgroundColor);
        }
        FillSolidRect(dc, fill, highlighted ? highlight : m_textBackgroundColor);
        if (column == 0) {
            focusRect = fill;
        } else if (fullRow) {
            focusRect.right = cell.right;
        }
        SetTextColor(dc, highlighted ? highlightText : m_textColor);
        SetBkMode(dc, TRANSPARENT);
        const int justify = header->Item(column)->format & HDF_JUSTIFYMASK;
        int x = cell.left + kCellMargin;
        if (justify == HDF_RIGHT) {
            x = std::max<int>(x, cell.right - kCellMargin - textWidth);
        } else if (justify == HDF_CENTER) {
            x = std::max<int>(x, cell.left + (cell.Width() - textWidth) / 2);
        }
        const RECT clip{cell.left + kCellMargin, cell.top, cell.right - kCellMargin, cell.bottom};
        ExtTextOutA(dc, x, lineTop, ETO_CLIPPED, &clip, shown.data(), static_cast<UINT>(shown.size()), nullptr);
    }
    if (focused && (state & LVIS_FOCUSED) != 0 && !focusRect.IsEmpty()) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawFocusRect(dc, &focusRect);
    }
}

}  // namespace platform
