/*
 * The popup list window of an open combo box. It keeps the box's handle and looks the box up on
 * each use, taking the entries and the row height from it (no entries once the box is gone). It
 * tracks the first visible row m_top and the highlighted entry m_highlight; moving the mouse
 * highlights, releasing it over an entry chooses through the box's DropDown().Choose, and a press
 * outside the list, which arrives here through the capture, cancels. When the entries outnumber
 * the rows it draws and hit-tests its own scroll bar on the right.
 */
#include "platform/controls/combo_box_list.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box_arrow.h"
#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

namespace platform {
namespace {

// A 1-pixel frame, text indented 2 pixels, 3 rows per wheel notch and a scroll bar 16 pixels wide.
constexpr int kBorder = 1;
constexpr int kTextIndent = 2;
constexpr int kWheelRows = 3;

constexpr int kScrollBarWidth = 16;

}  // namespace

ComboBoxControl* ComboListBox::Combo() const
{
    return dynamic_cast<ComboBoxControl*>(GetDesktop().FromHandle(m_combo));
}

int ComboListBox::Count() const
{
    const ComboBoxControl* combo = Combo();
    return combo != nullptr ? combo->Strings().Count() : 0;
}

int ComboListBox::RowHeight() const
{
    const ComboBoxControl* combo = Combo();
    // Without the box the row height comes from the list's font or the default GUI font; it is at
    // least 1 because every row count divides by it.
    const int height = combo != nullptr ? combo->ItemHeight() : (Font() != nullptr ? Font() : DefaultGuiFont())->LineHeight();
    return std::max(1, height);
}

bool ComboListBox::HasScrollBar() const
{
    // Rows are counted over the full inner height: client height 50 minus 2 border pixels at 16
    // per row gives 3 rows, so 4 entries need the bar.
    const int rows = std::max(1, (ClientRect().Height() - 2 * kBorder) / RowHeight());
    return Count() > rows;
}

RECT ComboListBox::ItemsArea() const
{
    const RECT client = ClientRect();
    RECT area{kBorder, kBorder, client.right - kBorder, client.bottom - kBorder};
    if (HasScrollBar()) {
        area.right -= kScrollBarWidth;
    }
    return area;
}

RECT ComboListBox::ScrollBarRect() const
{
    const RECT client = ClientRect();
    return {client.right - kBorder - kScrollBarWidth, kBorder, client.right - kBorder, client.bottom - kBorder};
}

int ComboListBox::VisibleRows() const { return std::max(1, ItemsArea().Height() / RowHeight()); }

RECT ComboListBox::ItemRect(int index) const
{
    const RECT area = ItemsArea();
    // Rows above m_top get negative offsets; painting clips them away.
    const int top = area.top + (index - m_top) * RowHeight();
    return {area.left, top, area.right, top + RowHeight()};
}

int ComboListBox::ItemAtPoint(POINT point) const
{
    const RECT area = ItemsArea();
    if (!area.Contains(point)) {
        return -1;
    }
    // Example: items top 1, rows 16, m_top 2 and y 40 give 2 + 39 / 16 = 4; a point below the last
    // entry gives -1.
    const int index = m_top + (point.y - area.top) / RowHeight();
    return index < Count() ? index : -1;
}

void ComboListBox::ScrollTo(int top)
{
    // 10 entries with 3 visible rows allow tops 0 to 7; fewer entries than rows allow only 0.
    const int largest = std::max(0, Count() - VisibleRows());
    top = std::clamp(top, 0, largest);
    if (top != m_top) {
        m_top = top;
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    }
}

void ComboListBox::SetHighlight(int index)
{
    // An index outside the entries clears the highlight. A highlight is scrolled into view: entry
    // 9 with top 0 and 3 visible rows moves the top to 7.
    m_highlight = index >= 0 && index < Count() ? index : -1;
    if (m_highlight >= 0) {
        if (m_highlight < m_top) {
            m_top = m_highlight;
        } else if (m_highlight >= m_top + VisibleRows()) {
            m_top = m_highlight - VisibleRows() + 1;
        }
    }
    // ScrollTo clamps the top and repaints when it moved; the second repaint covers a changed
    // highlight at the same scroll position.
    ScrollTo(m_top);
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
}

LRESULT ComboListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // OnPaint covers the whole client area itself.
        return 1;
    case WM_MOUSEACTIVATE:
        return 3;  // never activated by a click
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

// Integer division per 120-unit notch: delta 120 scrolls up 3 rows, -240 down 6, and 60 not at
// all.
void ComboListBox::OnMouseWheel(int delta, POINT, MouseKeys) { ScrollTo(m_top - delta / 120 * kWheelRows); }

void ComboListBox::OnCaptureLost()
{
    // Someone else took the mouse: the list cannot stay open without it.
    if (ComboBoxControl* combo = Combo()) {
        combo->DropDown().Cancel();
    }
}

void ComboListBox::OnLeftButtonDown(POINT point, MouseKeys)
{
    // Through the capture, presses outside the list arrive here and cancel it.
    if (!ClientRect().Contains(point)) {
        if (ComboBoxControl* combo = Combo()) {
            combo->DropDown().Cancel();
        }
        return;
    }
    // A press on the scroll bar only scrolls; the highlight stays.
    if (HasScrollBar() && ScrollBarRect().Contains(point)) {
        OnScrollBarClick(point);
        return;
    }
    const int index = ItemAtPoint(point);
    if (index >= 0) {
        SetHighlight(index);
    }
}

ScrollBarGeometry ComboListBox::ScrollBarParts() const
{
    const RECT bar = ScrollBarRect();
    return MeasureScrollBar(bar.Height(), bar.Width(), Count(), VisibleRows(), m_top);
}

void ComboListBox::OnScrollBarClick(POINT point)
{
    const ScrollBarGeometry parts = ScrollBarParts();
    const int along = point.y - ScrollBarRect().top;
    // The arrows scroll one row, the track above or below the thumb a page of visible rows; a
    // press on the thumb does nothing.
    if (along < parts.arrow) {
        ScrollTo(m_top - 1);
    } else if (along >= parts.length - parts.arrow) {
        ScrollTo(m_top + 1);
    } else if (along < parts.thumbStart) {
        ScrollTo(m_top - VisibleRows());
    } else if (along >= parts.thumbStart + parts.thumbLength) {
        ScrollTo(m_top + VisibleRows());
    }
}

void ComboListBox::OnMouseMove(POINT point, MouseKeys)
{
    const int index = ItemAtPoint(point);
    if (index >= 0 && index != m_highlight) {
        SetHighlight(index);
    }
}

void ComboListBox::OnLeftButtonUp(POINT point, MouseKeys)
{
    const int index = ItemAtPoint(point);
    if (index < 0) {
        return;  // the release of the click that opened the list, or one on the scroll bar
    }
    if (ComboBoxControl* combo = Combo()) {
        combo->DropDown().Choose(index);
    }
}

void ComboListBox::OnPaint(HDC dc, const RECT&)
{
    const RECT client = ClientRect();
    const RECT area = ItemsArea();
    FrameSolidRect(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    FillSolidRect(dc, area, GetSysColor(COLOR_WINDOW));
    const ComboBoxControl* combo = Combo();
    SelectFont(dc, Font() != nullptr ? Font() : DefaultGuiFont());
    SetBkMode(dc, TRANSPARENT);
    // One extra row is painted for a partly visible last row; IntersectRect clips it to the items
    // area.
    const int last = std::min(Count(), m_top + VisibleRows() + 1);
    // With the box gone only the frame and the background are painted.
    for (int index = m_top; combo != nullptr && index < last; ++index) {
        const RECT row = IntersectRect(ItemRect(index), area);
        if (row.IsEmpty()) {
            continue;
        }
        const bool highlighted = index == m_highlight;
        if (highlighted) {
            FillSolidRect(dc, row, GetSysColor(COLOR_HIGHLIGHT));
        }
        SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = row;
        text.left += kTextIndent;
        // DT_NOPREFIX shows an ampersand in an entry as itself.
        DrawTextA(dc, combo->Strings().Text(index), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (HasScrollBar()) {
        PaintScrollBar(dc);
    }
}

void ComboListBox::PaintScrollBar(HDC dc) const
{
    const RECT bar = ScrollBarRect();
    const ScrollBarGeometry parts = ScrollBarParts();
    FillSolidRect(dc, bar, GetSysColor(COLOR_SCROLLBAR));
    RECT up{bar.left, bar.top, bar.right, bar.top + parts.arrow};
    RECT down{bar.left, bar.bottom - parts.arrow, bar.right, bar.bottom};
    const COLORREF glyph = GetSysColor(COLOR_BTNTEXT);
    DrawEdge(dc, &up, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    DrawComboArrow(dc, up, true, glyph);
    DrawEdge(dc, &down, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    DrawComboArrow(dc, down, false, glyph);
    // With no thumb length there is no thumb to draw.
    if (parts.thumbLength > 0) {
        RECT thumb{bar.left, bar.top + parts.thumbStart, bar.right, bar.top + parts.thumbStart + parts.thumbLength};
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

}  // namespace platform
