/*
 * Drives the list view's header with mouse presses and moves through HeaderDriver. It checks the
 * pressed look by pixel colour, column clicks reported to the list's parent, and live resizing by
 * dragging a divider. It also checks the parent's refusal of resizing and the header's shift when
 * rows scroll sideways.
 */
#include "list_view_fixture.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

namespace {

using listview_test::ListViewFixture;

// list must stay the first member because header is initialised from it. x is in header client
// coordinates at a fixed y of 5. Each mouse action pumps all messages, so its effects are visible
// on return.
struct HeaderDriver {
    ListViewFixture& list;
    HWND header = list.Control().HeaderWindow();

    [[nodiscard]] POINT At(int x) const { return list.OnScreen(header, {x, 5}); }
    void Down(int x) { list.headless.host.MouseDown(list.Surface(), At(x)); list.headless.desktop.PumpAll(); }
    void Move(int x) { list.headless.host.MouseMove(list.Surface(), At(x)); list.headless.desktop.PumpAll(); }
    void Up(int x) { list.headless.host.MouseUp(list.Surface(), At(x)); list.headless.desktop.PumpAll(); }
    [[nodiscard]] COLORREF Pixel(POINT clientPoint) const
    {
        const POINT point = list.OnScreen(header, clientPoint);
        return list.headless.screen.FindSurface(list.Surface())->pixels->PixelAt(point.x, point.y);
    }
};

TEST(ListViewHeader, AClickedColumnLooksPressedAndIsReportedToTheListsParent)
{
    ListViewFixture list;
    list.AddColumns({100, 120, 80});
    HeaderDriver header{list};
    EXPECT_EQ(reinterpret_cast<HWND>(list.Send(LVM_GETHEADER)), header.header);
    // Columns are 100, 120 and 80 wide, so column 1 spans x 100–220, and (101, 1) is the highlight
    // on its raised top-left edge.
    EXPECT_EQ(header.Pixel({101, 1}), GetSysColor(COLOR_BTNHIGHLIGHT));

    header.Down(160);
    // Pressed, the edge turns to shadow and the inner corner to button face. No click is reported
    // until release.
    EXPECT_EQ(header.Pixel({100, 0}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(header.Pixel({101, 1}), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(list.parent.Of(LVN_COLUMNCLICK).empty());
    header.Up(160);
    EXPECT_EQ(header.Pixel({101, 1}), GetSysColor(COLOR_BTNHIGHLIGHT));
    const auto clicks = list.parent.Of(LVN_COLUMNCLICK);
    ASSERT_EQ(clicks.size(), 1U);
    EXPECT_EQ(clicks[0].from, list.list);
    // x 160 lies in column 1, so subItem is 1; item is -1 because no row is involved.
    EXPECT_EQ(clicks[0].subItem, 1);
    EXPECT_EQ(clicks[0].item, -1);

    // Released away from the column: no click.
    header.Down(160);
    // 300 is the right end of the last column, outside column 1, so releasing there reports
    // nothing new.
    header.Move(300);
    header.Up(300);
    EXPECT_EQ(list.parent.Of(LVN_COLUMNCLICK).size(), 1U);
}

TEST(ListViewHeader, WithoutSortHeaderColumnsAreNotButtons)
{
    ListViewFixture list(listview_test::kProgramListStyle | LVS_NOSORTHEADER);
    list.AddColumns({100, 120});
    HeaderDriver header{list};
    header.Down(50);
    // With LVS_NOSORTHEADER a press leaves the raised look unchanged, and release reports no
    // click.
    EXPECT_EQ(header.Pixel({1, 1}), GetSysColor(COLOR_BTNHIGHLIGHT));
    header.Up(50);
    EXPECT_TRUE(list.parent.Of(LVN_COLUMNCLICK).empty());
}

TEST(ListViewHeader, DraggingADividerResizesTheColumnLiveDownToZero)
{
    ListViewFixture list;
    list.AddColumns({100, 100});
    list.AddRows(3);
    HeaderDriver header{list};

    // x 101 is just right of the divider at 100. Moving 30 to the right widens column 0 to 130
    // while the button is still down.
    header.Down(101);
    header.Move(131);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 0), 130);
    list.parent.Clear();
    list.headless.desktop.PumpAll();
    // The rows follow the new width at once.
    RECT rect;
    rect.left = LVIR_LABEL;
    list.Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.right, 130);
    header.Move(-40);
    // A move to -40 would make the width negative, so it is held at 0.
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 0), 0);
    header.Up(-40);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 0), 0);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 1), 100);
    // Only the release ends the track, sending one HDN_ENDTRACKA and no column click.
    EXPECT_EQ(list.parent.Of(HDN_ENDTRACKA).size(), 1U);
    EXPECT_TRUE(list.parent.Of(LVN_COLUMNCLICK).empty());

    // Just right of the shared edge the hidden column opens again.
    header.Down(2);
    // With column 0 at width 0, its divider and column 1's left edge share x 0. The press at 2
    // grabbed column 0's divider, so moving 40 reopens it to 40 while column 1 keeps 100.
    header.Move(42);
    header.Up(42);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 0), 40);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 1), 100);
}

TEST(ListViewHeader, TheListsParentCanForbidResizing)
{
    ListViewFixture list;
    list.AddColumns({100, 100});
    // Answering TRUE to HDN_BEGINTRACKA refuses the drag, so the width stays 100.
    list.parent.answer = [](const NMHDR& header) { return header.code == HDN_BEGINTRACKA ? TRUE : FALSE; };
    HeaderDriver header{list};
    header.Down(100);
    header.Move(150);
    header.Up(150);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 0), 100);
}

TEST(ListViewHeader, FollowsTheRowsWhenTheyScrollSideways)
{
    ListViewFixture list;
    list.AddColumns({300, 300});
    list.AddRows(2);
    list.Send(LVM_SCROLL, 50, 0);
    RECT rect;
    GetWindowRect(list.Control().HeaderWindow(), &rect);
    RECT listRect;
    GetWindowRect(list.list, &listRect);
    const LONG border = list.headless.desktop.FromHandle(list.list)->NonClientInsets().left;
    // Scrolled 50 pixels right, the header sits 50 pixels left of the list's client area, which
    // starts one border width inside the window. Row bounds move by the same 50.
    EXPECT_EQ(rect.left - listRect.left, -50 + border);
    rect.left = LVIR_BOUNDS;
    list.Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.left, -50);
}

}  // namespace
