/*
 * Checks how the list view paints, both in owner-draw mode and in its own drawing: which rows it
 * asks the parent to draw, with what rectangles, states and item data, and which colours end up on
 * the presented surface. Each test builds a ListViewFixture, sets its columns, rows and states,
 * then calls Repaint. Repaint clears the parent's record, invalidates the whole list and pumps the
 * desktop, so what parent.draws holds afterwards comes from that paint. Pixel checks read the
 * headless screen's copy of the list's surface after turning client points into screen points.
 */
#include "list_view_fixture.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using listview_test::DrawRequest;
using listview_test::ListViewFixture;

// Reduces the recorded draw requests to their item indices, in the order the parent received them,
// so that a whole paint can be compared with one expected sequence.
std::vector<UINT> DrawnRows(const std::vector<DrawRequest>& draws)
{
    std::vector<UINT> rows;
    for (const DrawRequest& draw : draws) {
        rows.push_back(draw.item);
    }
    return rows;
}

// Clearing comes before invalidating so that requests left from earlier paints do not mix into
// parent.draws. PumpAll then delivers the paint before the caller asserts.
void Repaint(ListViewFixture& list)
{
    list.parent.Clear();
    InvalidateRect(list.list, nullptr, TRUE);
    list.headless.desktop.PumpAll();
}

// The colour of a point of the list's client area, as presented on the screen.
COLORREF PixelOfList(ListViewFixture& list, POINT clientPoint)
{
    // PixelAt is given the point after the OnScreen conversion, not the client point.
    const platform::HeadlessSurface* surface = list.headless.screen.FindSurface(list.Surface());
    const POINT point = list.OnScreen(list.list, clientPoint);
    return surface->pixels->PixelAt(point.x, point.y);
}

TEST(ListViewOwnerDraw, AsksTheParentForEachVisibleRowWithItsStates)
{
    ListViewFixture list;
    list.AddColumns({100, 50});
    list.AddRows(30);
    list.SetState(5, LVIS_SELECTED, LVIS_SELECTED);
    list.SetState(2, LVIS_SELECTED | LVIS_FOCUSED);
    list.Focus();
    Repaint(list);

    const platform::ListViewControl& control = list.Control();
    const RECT client = control.ClientRect();
    const int rowHeight = control.RowHeight();
    const int header = control.HeaderHeight();
    // Partly visible rows count too, because the space below the header is rounded up to whole
    // rows. For example, with a client bottom of 200, a header of 20 and rows 17 high, (180 + 16)
    // / 17 gives 11, the last row cut off. Nothing has scrolled, so the rows start at 0.
    const int visibleRows = (client.bottom - header + rowHeight - 1) / rowHeight;
    std::vector<UINT> expectedRows;
    for (int row = 0; row < visibleRows; ++row) {
        expectedRows.push_back(static_cast<UINT>(row));
    }
    // Only the visible rows are requested, top to bottom, even though 30 exist.
    ASSERT_EQ(DrawnRows(list.parent.draws), expectedRows);
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    for (const DrawRequest& draw : list.parent.draws) {
        const int row = static_cast<int>(draw.item);
        // Each request must name the list view as the control type, carry the list's id and
        // handle, ask for the whole item, and carry the row index as its item data.
        EXPECT_EQ(draw.controlType, ODT_LISTVIEW);
        EXPECT_EQ(draw.controlId, static_cast<UINT>(listview_test::kListId));
        EXPECT_EQ(draw.action, ODA_DRAWENTIRE);
        EXPECT_EQ(draw.window, list.list);
        EXPECT_EQ(draw.data, static_cast<std::uintptr_t>(row));
        // Rows lie below the header and reach the client's right edge (beside the scroll bar).
        EXPECT_EQ(draw.rect, (RECT{0, header + row * rowHeight, client.right - scrollBar, header + (row + 1) * rowHeight}));
        // Row 2 was given selection and focus and the list holds the keyboard focus, so both flags
        // appear. Row 5 is only selected, and every other row reports no state.
        const UINT expectedState = row == 2 ? (ODS_SELECTED | ODS_FOCUS) : row == 5 ? ODS_SELECTED : 0U;
        EXPECT_EQ(draw.state, expectedState) << "row " << row;
    }

    // Without the keyboard focus the selection is still reported; the focus is not.
    list.headless.desktop.Focusing().SetFocus(nullptr);
    Repaint(list);
    // At least six requests are needed before rows 2 and 5 can be indexed below.
    ASSERT_GT(list.parent.draws.size(), 5U);
    // Row 2 keeps ODS_SELECTED but loses ODS_FOCUS once the list no longer holds the keyboard
    // focus.
    EXPECT_EQ(list.parent.draws[2].state, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(list.parent.draws[5].state, static_cast<UINT>(ODS_SELECTED));
}

TEST(ListViewOwnerDraw, ScrolledRowsStartAtTheTopIndexAndTheScrollOffset)
{
    ListViewFixture list;
    list.AddColumns({300, 300});
    list.AddRows(40);
    // Scrolls down until the last of the 40 rows is visible, then 40 pixels to the right across
    // the two 300-pixel columns.
    list.Send(LVM_ENSUREVISIBLE, 39, FALSE);
    list.Send(LVM_SCROLL, 40, 0);
    Repaint(list);
    const int top = list.TopIndex();
    ASSERT_GT(top, 0);
    ASSERT_FALSE(list.parent.draws.empty());
    // The first request is the top index, not row 0, and the last is row 39.
    EXPECT_EQ(list.parent.draws.front().item, static_cast<UINT>(top));
    EXPECT_EQ(list.parent.draws.back().item, 39U);
    // A row wider than the view spans every column, from the scrolled-off left edge.
    EXPECT_EQ(list.parent.draws.front().rect.left, -40);
    // The right edge is the total column width, 300 + 300 = 600, shifted left by the same 40
    // pixels.
    EXPECT_EQ(list.parent.draws.front().rect.right, 600 - 40);
}

TEST(ListViewOwnerDraw, TheControlFillsWhatNoRowCovers)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(3);
    // The parent paints its rows black; the rest must be the window colour.
    list.parent.paint = [](const DRAWITEMSTRUCT& draw) {
        // Only the first 100 pixels are painted, the width of the single column, so x = 200 in a
        // row still shows what the control filled itself.
        RECT cells = draw.rcItem;
        cells.right = cells.left + 100;
        FillSolidRect(draw.hDC, cells, RGB(0, 0, 0));
    };
    Repaint(list);
    // Row 1 at x = 50 lies in the painted cell. At x = 200 the point is past the column, and row 6
    // is below the three rows, so both must be the window colour.
    EXPECT_EQ(PixelOfList(list, list.RowPoint(1, 50)), RGB(0, 0, 0));
    EXPECT_EQ(PixelOfList(list, list.RowPoint(1, 200)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(PixelOfList(list, list.RowPoint(6, 50)), GetSysColor(COLOR_WINDOW));
}

TEST(ListViewPainting, TheSelectionShowsInTheHighlightWhileTheListHasTheFocus)
{
    // Each case pairs the list styles and the focus with the colours expected in the selected row
    // 1: at x = 1 in the first column and at x = 195 in the second.
    struct Case {
        const char* name;
        DWORD style;
        DWORD extended;
        bool focused;
        COLORREF firstColumn;
        COLORREF secondColumn;
    };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Without full-row select only the first column is highlighted. Without the focus the
    // selection disappears, unless LVS_SHOWSELALWAYS keeps it, in the button-face colour and again
    // only in the first column.
    const Case cases[] = {
        {"focused", listview_test::kPlainListStyle, 0, true, highlight, window},
        {"full row", listview_test::kPlainListStyle, LVS_EX_FULLROWSELECT, true, highlight, highlight},
        {"without the focus", listview_test::kPlainListStyle, 0, false, window, window},
        {"shown always", listview_test::kPlainListStyle | LVS_SHOWSELALWAYS, 0, false, face, window},
    };
    for (const Case& testCase : cases) {
        // Each case gets a fresh list, because the style is a constructor argument.
        ListViewFixture list(testCase.style);
        list.Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(testCase.extended));
        list.AddColumns({100, 100});
        list.AddRows(3);
        list.SetState(1, LVIS_SELECTED | LVIS_FOCUSED);
        if (testCase.focused) {
            list.Focus();
        } else {
            list.headless.desktop.Focusing().SetFocus(nullptr);
        }
        Repaint(list);
        EXPECT_EQ(PixelOfList(list, list.RowPoint(1, 1)), testCase.firstColumn) << testCase.name;
        EXPECT_EQ(PixelOfList(list, list.RowPoint(1, 195)), testCase.secondColumn) << testCase.name;
        // Row 0 is unselected and must stay in the window colour in every case.
        EXPECT_EQ(PixelOfList(list, list.RowPoint(0, 1)), window) << testCase.name;
    }
}

TEST(ListViewPainting, RowsStartAtTheTopWithoutAColumnHeader)
{
    ListViewFixture list(listview_test::kProgramListStyle | LVS_NOCOLUMNHEADER);
    list.AddColumns({100});
    list.AddRows(2);
    // LVS_NOCOLUMNHEADER gives a zero header height and a hidden header window, so the first row's
    // rectangle starts at the top of the client area.
    EXPECT_EQ(list.Control().HeaderHeight(), 0);
    EXPECT_FALSE(IsWindowVisible(list.Control().HeaderWindow()));
    Repaint(list);
    ASSERT_FALSE(list.parent.draws.empty());
    EXPECT_EQ(list.parent.draws[0].rect.top, 0);
}

}  // namespace
