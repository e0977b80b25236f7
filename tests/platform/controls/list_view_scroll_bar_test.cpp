/*
 * Checks the list view's scroll bars. One part covers when each bar appears as rows, columns and
 * the list's size change. Another covers how clicks, held presses and thumb drags on the vertical
 * bar move the top index. A third covers how the horizontal bar shifts the rows and the header
 * together. BarDriver ties a fixture to one scroll bar's handle and turns the bar's parts into
 * screen points, so input goes through the headless host as real mouse events followed by a pump.
 */
#include "list_view_fixture.h"

#include "platform/controls/list_view_scroll_bar.h"

#include <gtest/gtest.h>

namespace {

using listview_test::ListViewFixture;
using Part = platform::ListViewScrollBar::Part;

// Drives one scroll bar through mouse input; it holds a reference, so the fixture must outlive it.
struct BarDriver {
    ListViewFixture& list;
    HWND handle;

    [[nodiscard]] platform::ListViewScrollBar& Bar() const
    {
        // Looks the handle up on the desktop and casts the result to the scroll bar class, so the
        // handle must belong to a ListViewScrollBar.
        return *dynamic_cast<platform::ListViewScrollBar*>(list.headless.desktop.FromHandle(handle));
    }
    [[nodiscard]] POINT Centre(Part part) const
    {
        // Takes the centre of the part's rectangle in the bar's own coordinates and converts it to
        // the screen, where the host clicks.
        const RECT rect = Bar().PartRect(part);
        return list.OnScreen(handle, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    void Click(Part part)
    {
        list.headless.host.Click(list.Surface(), Centre(part));
        // Pumping makes the scroll happen before the caller reads the top index.
        list.headless.desktop.PumpAll();
    }
};

TEST(ListViewScrollBars, AppearOnlyWhenTheRowsOrColumnsDoNotFit)
{
    ListViewFixture list;
    list.AddColumns({100, 100});
    list.AddRows(3);
    const platform::ListViewControl& control = list.Control();
    EXPECT_FALSE(IsWindowVisible(control.VerticalScrollBar()));
    EXPECT_FALSE(IsWindowVisible(control.HorizontalScrollBar()));
    // Exactly perPage rows fit. Adding perPage - 3 to the existing 3 reaches that count with no
    // bar, and one row beyond it shows the bar.
    const int perPage = static_cast<int>(list.Send(LVM_GETCOUNTPERPAGE));
    list.AddRows(perPage - 3);
    EXPECT_FALSE(IsWindowVisible(control.VerticalScrollBar()));
    list.AddRows(1);
    EXPECT_TRUE(IsWindowVisible(control.VerticalScrollBar()));
    // A third column of 300 brings the columns to 500 pixels and shows the horizontal bar, whose
    // height leaves room for fewer rows per page.
    list.AddColumns({300});
    EXPECT_TRUE(IsWindowVisible(control.HorizontalScrollBar()));
    EXPECT_LT(list.Send(LVM_GETCOUNTPERPAGE), perPage);
    // Once no rows remain, the vertical bar hides again.
    list.Send(LVM_DELETEALLITEMS);
    EXPECT_FALSE(IsWindowVisible(control.VerticalScrollBar()));

    // A smaller list shows fewer rows and needs the bar sooner.
    list.AddRows(perPage / 2);
    RECT rect;
    GetWindowRect(list.list, &rect);
    // Halving the height leaves fewer than perPage / 2 rows per page, so the perPage / 2 rows no
    // longer fit.
    MoveWindow(list.list, 2, 2, rect.Width(), rect.Height() / 2, TRUE);
    EXPECT_LT(list.Send(LVM_GETCOUNTPERPAGE), perPage / 2);
    EXPECT_TRUE(IsWindowVisible(control.VerticalScrollBar()));
}

TEST(ListViewScrollBars, ArrowsTrackAndThumbScrollTheRows)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(100);
    const int perPage = static_cast<int>(list.Send(LVM_GETCOUNTPERPAGE));
    BarDriver bar{list, list.Control().VerticalScrollBar()};

    // Starting from top 0, a line down gives 1, a page down adds perPage, and a line up takes one
    // away. The bar's position follows the top index.
    bar.Click(Part::LineDown);
    EXPECT_EQ(list.TopIndex(), 1);
    bar.Click(Part::PageDown);
    EXPECT_EQ(list.TopIndex(), 1 + perPage);
    bar.Click(Part::LineUp);
    EXPECT_EQ(list.TopIndex(), perPage);
    EXPECT_EQ(bar.Bar().Position(), perPage);

    // Holding an arrow repeats, first after a pause and then quickly.
    list.headless.host.MouseDown(list.Surface(), bar.Centre(Part::LineDown));
    list.headless.desktop.PumpAll();
    // The press itself scrolls once at once. The first repeat comes 400 ms later, then another
    // after a further 50 ms.
    EXPECT_EQ(list.TopIndex(), perPage + 1);
    list.headless.screen.AdvanceClock(400);
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), perPage + 2);
    list.headless.screen.AdvanceClock(50);
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), perPage + 3);
    list.headless.host.MouseUp(list.Surface(), bar.Centre(Part::LineDown));
    list.headless.desktop.PumpAll();
    // After the release, a long wait brings no more repeats.
    list.headless.screen.AdvanceClock(1000);
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), perPage + 3);

    // Dragging the thumb to the far end shows the last page, live.
    const POINT thumb = bar.Centre(Part::Thumb);
    list.headless.host.MouseDown(list.Surface(), thumb);
    list.headless.desktop.PumpAll();
    // Moving far past either end clamps the top index: at 100 - perPage, the last full page, or at
    // 0.
    list.headless.host.MouseMove(list.Surface(), {thumb.x, thumb.y + 1000});
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), 100 - perPage);
    list.headless.host.MouseMove(list.Surface(), {thumb.x, thumb.y - 1000});
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), 0);
    list.headless.host.MouseUp(list.Surface(), {thumb.x, thumb.y - 1000});
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), 0);
    // A press on the scroll bar leaves the selection alone.
    EXPECT_TRUE(list.Selected().empty());
}

TEST(ListViewScrollBars, TheHorizontalBarScrollsTheColumnsAndTheHeader)
{
    ListViewFixture list;
    list.AddColumns({300, 300});
    list.AddRows(2);
    BarDriver bar{list, list.Control().HorizontalScrollBar()};
    // One page to the right across 600 pixels of columns moves the first row's bounds well left of
    // the client edge.
    bar.Click(Part::PageDown);
    RECT rect;
    // LVM_GETITEMRECT reads which rectangle to return from the left field, so that field is set
    // before the call.
    rect.left = LVIR_BOUNDS;
    list.Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_LT(rect.left, -100);
    EXPECT_EQ(list.Control().ClientRect().right, rect.right);  // scrolled to the end: the last column ends at the edge
    RECT header;
    GetClientRect(list.Control().HeaderWindow(), &header);
    // The header is widened by the scroll offset: its right edge equals the scrolled-off width
    // plus the client width.
    EXPECT_EQ(header.right, -rect.left + list.Control().ClientRect().right);
}

}  // namespace
