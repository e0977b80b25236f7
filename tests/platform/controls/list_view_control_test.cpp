/*
 * Exercises the list view through its messages by way of ListViewFixture: columns, inserting,
 * setting and reading rows, state changes, LVM_GETNEXTITEM, deleting, sorting, hit testing,
 * geometry and ten thousand rows. Notifications sent to the parent are recorded, and parent.Of
 * reads them back by code. parent.Clear empties the record. parent.answer sets what the parent
 * returns, which lets a test refuse a change or alter the list while it is being notified.
 */
#include "list_view_fixture.h"

#include "platform/gdi/font.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using listview_test::ListViewFixture;
using listview_test::Notification;

// The program's nine columns.
void AddProgramColumns(ListViewFixture& list) { list.AddColumns({120, 120, 200, 80, 80, 200, 100, 100, 60}); }

TEST(ListViewColumns, GetColumnSucceedsForEveryColumnAndFailsPastTheLast)
{
    ListViewFixture list;
    AddProgramColumns(list);
    int count = 0;
    // Probes indexes upward until LVM_GETCOLUMNA fails. Only the width is asked for, so no text
    // buffer is needed.
    for (;; ++count) {
        LVCOLUMNA column;
        column.mask = LVCF_WIDTH;
        if (list.Send(LVM_GETCOLUMNA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column)) == FALSE) {
            break;
        }
    }
    EXPECT_EQ(count, 9);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 2), 200);
    // A width query past the last column gives 0.
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 9), 0);

    char title[32] = {};
    LVCOLUMNA column;
    column.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_FMT;
    column.pszText = title;
    column.cchTextMax = sizeof title;
    // The fixture names each column Column N and gives it its own index as subitem.
    ASSERT_EQ(list.Send(LVM_GETCOLUMNA, 5, reinterpret_cast<LPARAM>(&column)), TRUE);
    EXPECT_STREQ(title, "Column 5");
    EXPECT_EQ(column.iSubItem, 5);
    EXPECT_EQ(column.fmt, LVCFMT_LEFT);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&column)), FALSE);
}

TEST(ListViewColumns, WidthsCanBeSetDownToZeroAndAutomatically)
{
    ListViewFixture list;
    list.AddColumns({50, 50});
    list.AddRow("a fairly long first text");
    // MAKELPARAM takes 16-bit halves, so LVSCW_AUTOSIZE is cast to WORD. Autosizing makes the
    // column wider than the bare text.
    EXPECT_EQ(list.Send(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(0, 0)), TRUE);
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 0), 0);
    EXPECT_EQ(list.Send(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(static_cast<WORD>(LVSCW_AUTOSIZE), 0)), TRUE);
    const int textWidth = platform::MeasureText(nullptr, "a fairly long first text").cx;
    EXPECT_GT(list.Send(LVM_GETCOLUMNWIDTH, 0), textWidth);
    // Column 7 does not exist, so setting its width fails.
    EXPECT_EQ(list.Send(LVM_SETCOLUMNWIDTH, 7, MAKELPARAM(10, 0)), FALSE);

    EXPECT_EQ(list.Send(LVM_DELETECOLUMN, 0), TRUE);
    // Deleting column 0 shifts the 50-wide second column to index 0. With one column left, index 1
    // no longer exists.
    EXPECT_EQ(list.Send(LVM_GETCOLUMNWIDTH, 0), 50);
    EXPECT_EQ(list.Send(LVM_DELETECOLUMN, 1), FALSE);
}

TEST(ListViewItems, InsertingAtOrPastTheEndAppendsAndNotifies)
{
    ListViewFixture list;
    list.AddColumns({100, 100});
    EXPECT_EQ(list.AddRow("first", 11), 0);
    EXPECT_EQ(list.AddRow("second", 22), 1);

    std::string text = "third";
    LVITEMA item;
    item.mask = LVIF_TEXT;
    item.pszText = text.data();
    // iItem 50 is past the end of two rows, so this row is appended at 2. 0 then puts a row first,
    // and -1 is refused with -1. The list holds third, first, second, third.
    item.iItem = 50;
    EXPECT_EQ(list.Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), 2);
    item.iItem = 0;
    EXPECT_EQ(list.Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), 0);
    item.iItem = -1;
    EXPECT_EQ(list.Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_EQ(list.Send(LVM_GETITEMCOUNT), 4);
    EXPECT_EQ(list.Text(0), "third");
    EXPECT_EQ(list.Text(1), "first");

    const std::vector<Notification> inserted = list.parent.Of(LVN_INSERTITEM);
    // Four inserts succeeded. The second reports index 1 with data 22, and the fourth reports
    // index 0.
    ASSERT_EQ(inserted.size(), 4U);
    EXPECT_EQ(inserted[1].item, 1);
    EXPECT_EQ(inserted[1].param, 22);
    EXPECT_EQ(inserted[3].item, 0);
    // A new row is neither selected nor focused.
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), 0);
    EXPECT_EQ(list.Focused(), -1);
}

TEST(ListViewItems, TextsAreCopiedIntoTheCallersBuffer)
{
    ListViewFixture list;
    list.AddColumns({100, 100, 100});
    list.AddRow("name");
    std::string cell = "sub-item text";
    LVITEMA set;
    set.mask = LVIF_TEXT;
    set.iItem = 0;
    set.iSubItem = 2;
    set.pszText = cell.data();
    EXPECT_EQ(list.Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set)), TRUE);
    // The list copied the text when it was set, so changing the source string afterwards leaves
    // the cell alone. Sub-item 1 was never set and reads empty.
    cell = "changed afterwards";
    EXPECT_EQ(list.Text(0, 2), "sub-item text");
    EXPECT_EQ(list.Text(0, 1), "");

    char small[5];
    LVITEMA get;
    get.iSubItem = 2;
    get.pszText = small;
    get.cchTextMax = sizeof small;
    // A 5-byte buffer takes four characters and the terminator, and the return value counts the
    // characters copied.
    EXPECT_EQ(list.Send(LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&get)), 4);
    EXPECT_STREQ(small, "sub-");
    // The text-callback marker and a missing row are no text at all, never a crash.
    set.pszText = LPSTR_TEXTCALLBACKA;
    list.Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set));
    EXPECT_EQ(list.Text(0, 2), "");
    // Row 7 does not exist, so 0 is returned and the buffer emptied. A null item pointer makes
    // LVM_SETITEMA fail.
    EXPECT_EQ(list.Send(LVM_GETITEMTEXTA, 7, reinterpret_cast<LPARAM>(&get)), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(list.Send(LVM_SETITEMA, 0, 0), FALSE);
}

TEST(ListViewItems, StateChangesNotifyOncePerRowChanged)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(4);
    list.parent.Clear();

    // The third argument is the mask of state bits to change.
    list.SetState(1, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
    std::vector<Notification> changed = list.parent.Of(LVN_ITEMCHANGED);
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_EQ(changed[0].item, 1);
    EXPECT_EQ(changed[0].newState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(changed[0].oldState, 0U);
    EXPECT_EQ(changed[0].changed, LVIF_STATE);
    // One LVN_ITEMCHANGING precedes the one LVN_ITEMCHANGED. The data 1 is the value AddRows gave
    // row 1.
    EXPECT_EQ(changed[0].param, 1);
    EXPECT_EQ(list.parent.Of(LVN_ITEMCHANGING).size(), 1U);

    // The focus moves: the row that had it loses it first, with its own notification.
    list.parent.Clear();
    // Only one row holds the focus. Row 1 first loses it and is reported with just its selection,
    // then row 3 gains both, leaving two rows selected.
    list.SetState(3, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
    changed = list.parent.Of(LVN_ITEMCHANGED);
    ASSERT_EQ(changed.size(), 2U);
    EXPECT_EQ(changed[0].item, 1);
    EXPECT_EQ(changed[0].newState, LVIS_SELECTED);
    EXPECT_EQ(changed[1].item, 3);
    EXPECT_EQ(list.Focused(), 3);
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), 2);

    // Every row (-1): only the rows whose state changes are reported.
    list.parent.Clear();
    // Row -1 applies to every row, but only rows 1 and 3 were selected, so only they are reported.
    // Row 3 keeps its focus because the mask covers selection only.
    list.SetState(-1, 0, LVIS_SELECTED);
    changed = list.parent.Of(LVN_ITEMCHANGED);
    ASSERT_EQ(changed.size(), 2U);
    EXPECT_EQ(changed[0].item, 1);
    EXPECT_EQ(changed[1].item, 3);
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), 0);
    EXPECT_EQ(list.Send(LVM_GETITEMSTATE, 3, LVIS_FOCUSED | LVIS_SELECTED), LVIS_FOCUSED);

    // Setting what is already there says nothing.
    list.parent.Clear();
    // Row 3 already has the focus, so nothing is reported.
    list.SetState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_TRUE(list.parent.Of(LVN_ITEMCHANGED).empty());
}

TEST(ListViewItems, TheParentCanRefuseAStateChange)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(2);
    // Returning TRUE to LVN_ITEMCHANGING refuses the change. The row stays unselected and no
    // LVN_ITEMCHANGED follows.
    list.parent.answer = [](const NMHDR& header) { return header.code == LVN_ITEMCHANGING ? TRUE : FALSE; };
    list.SetState(0, LVIS_SELECTED);
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), 0);
    EXPECT_TRUE(list.parent.Of(LVN_ITEMCHANGED).empty());
}

TEST(ListViewItems, ChangingTextOrDataOfARowIsReportedWithWhatChanged)
{
    ListViewFixture list;
    list.AddColumns({100, 100});
    list.AddRow("old", 1);
    list.parent.Clear();
    std::string text = "new";
    LVITEMA item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = text.data();
    item.lParam = 2;
    list.Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    const std::vector<Notification> changed = list.parent.Of(LVN_ITEMCHANGED);
    // Text and data changes come as two notifications, text first, each with its own changed flag.
    ASSERT_EQ(changed.size(), 2U);
    EXPECT_EQ(changed[0].changed, LVIF_TEXT);
    EXPECT_EQ(changed[1].changed, LVIF_PARAM);
    EXPECT_EQ(changed[1].param, 2);
}

TEST(ListViewItems, ClearingTheSelectionAsTheProgramDoesLeavesNoRowSelected)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(6);
    for (const int row : {1, 2, 5}) {
        list.SetState(row, LVIS_SELECTED);
    }
    // Rows 1, 2 and 5 are now selected, and row 2 is also focused.
    list.SetState(2, LVIS_SELECTED | LVIS_FOCUSED);
    // Find the first selected row, clear every state bit of it, again until none is left.
    int guard = 0;
    // Each pass restarts the search from -1, so the loop ends only when no row is selected. guard
    // caps it at ten passes so a row that stays selected cannot hang the test. Three selected rows
    // take three passes, and row 2's focus is cleared with its other bits.
    for (int row = static_cast<int>(list.Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
         row != -1 && guard < 10;
         row = static_cast<int>(list.Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)), ++guard) {
        LVITEMA item;
        item.mask = LVIF_STATE;
        item.iItem = row;
        item.stateMask = 0xFFFF;
        list.Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    EXPECT_EQ(guard, 3);
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), 0);
    EXPECT_EQ(list.Focused(), -1);
}

TEST(ListViewItems, GetNextItemFollowsTheStatesAndDirections)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(6);
    list.SetState(1, LVIS_SELECTED);
    list.SetState(4, LVIS_SELECTED | LVIS_FOCUSED);
    struct Case {
        int start;
        UINT flags;
        int expected;
    };
    // Each row is {start, flags, expected}. The start row itself is never returned, and -1
    // searches from the top. Rows 1 and 4 are selected and row 4 is focused, so BELOW with
    // SELECTED from 2 skips 3 and gives 4. The rows stack in one column, so nothing lies to the
    // right.
    const Case cases[] = {
        {-1, LVNI_ALL, 0},      {2, LVNI_ALL, 3},           {5, LVNI_ALL, -1},
        {-1, LVNI_SELECTED, 1}, {1, LVNI_SELECTED, 4},      {4, LVNI_SELECTED, -1},
        {-1, LVNI_FOCUSED, 4},  {4, LVNI_FOCUSED, -1},      {-1, LVNI_SELECTED | LVNI_FOCUSED, 4},
        {1, LVNI_BELOW, 2},     {2, LVNI_BELOW | LVNI_SELECTED, 4},
        {4, LVNI_ABOVE, 3},     {4, LVNI_ABOVE | LVNI_SELECTED, 1}, {0, LVNI_ABOVE, -1},
        {2, LVNI_TORIGHT, -1},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(list.Send(LVM_GETNEXTITEM, static_cast<WPARAM>(testCase.start), MAKELPARAM(static_cast<WORD>(testCase.flags), 0)),
                  testCase.expected)
            << "start " << testCase.start << " flags " << testCase.flags;
    }
}

TEST(ListViewItems, DeletingNotifiesAndKeepsTheFocusOnItsRow)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(4);
    list.SetState(2, LVIS_SELECTED | LVIS_FOCUSED);
    list.parent.Clear();
    // Deleting row 0 shifts the focused and selected row from 2 to 1, and its text Row 2 moves
    // with it. The notification carries row 0's data, 0.
    EXPECT_EQ(list.Send(LVM_DELETEITEM, 0), TRUE);
    EXPECT_EQ(list.Send(LVM_DELETEITEM, 9), FALSE);
    ASSERT_EQ(list.parent.Of(LVN_DELETEITEM).size(), 1U);
    EXPECT_EQ(list.parent.Of(LVN_DELETEITEM)[0].param, 0);
    EXPECT_EQ(list.Focused(), 1);
    EXPECT_EQ(list.Text(1), "Row 2");
    EXPECT_EQ(list.Selected(), std::vector<int>{1});

    // Deleting all: one notification for the whole list, and one per row unless the
    // parent answers that it needs none.
    list.parent.Clear();
    // Emptying the list sends one LVN_DELETEALLITEMS and then one LVN_DELETEITEM for each of the
    // three rows.
    EXPECT_EQ(list.Send(LVM_DELETEALLITEMS), TRUE);
    EXPECT_EQ(list.parent.Of(LVN_DELETEALLITEMS).size(), 1U);
    EXPECT_EQ(list.parent.Of(LVN_DELETEITEM).size(), 3U);
    EXPECT_EQ(list.Send(LVM_GETITEMCOUNT), 0);
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), 0);

    list.AddRows(3);
    list.parent.Clear();
    // Answering TRUE to LVN_DELETEALLITEMS tells the list that per-row notifications are not
    // needed.
    list.parent.answer = [](const NMHDR& header) { return header.code == LVN_DELETEALLITEMS ? TRUE : FALSE; };
    list.Send(LVM_DELETEALLITEMS);
    EXPECT_TRUE(list.parent.Of(LVN_DELETEITEM).empty());
}

TEST(ListViewItems, AParentThatEmptiesTheListWhileNotifiedDoesNoHarm)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(5);
    HWND handle = list.list;
    // The parent empties the list from inside the first change notification of a select-all, while
    // the list is still going through its rows. The list must end empty with nothing selected.
    list.parent.answer = [handle](const NMHDR& header) {
        if (header.code == LVN_ITEMCHANGED) {
            SendMessageA(handle, LVM_DELETEALLITEMS, 0, 0);
        }
        return LRESULT{0};
    };
    list.SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.Send(LVM_GETITEMCOUNT), 0);
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), 0);

    // Clicks and keys on a list that changes under them.
    list.AddRows(5);
    // The handler stays installed, so changing the selection by click and by Shift+End empties the
    // freshly added rows again.
    list.Click(list.RowPoint(2));
    list.AddRows(5);
    list.Press(VK_END, {VK_SHIFT});
    EXPECT_EQ(list.Send(LVM_GETITEMCOUNT), 0);
}

// The program's comparison: 1 when the first record's key is greater, else 0.
int CompareNames(LPARAM first, LPARAM second, LPARAM /*sortData*/)
{
    const auto* a = reinterpret_cast<const char*>(first);
    const auto* b = reinterpret_cast<const char*>(second);
    return std::strcmp(a, b) > 0 ? 1 : 0;
}

TEST(ListViewSort, SortsStablyWithAComparisonThatOnlySaysGreater)
{
    ListViewFixture list;
    list.AddColumns({100});
    static const char* const kKeys[] = {"beta", "alpha", "Alpha", "beta", "Zeta", "alpha"};
    for (int index = 0; index < 6; ++index) {
        // Each row's data is a pointer to its key, which the comparison reads. The text adds the
        // original index to tell equal keys apart.
        list.AddRow(std::string(kKeys[index]) + " " + std::to_string(index), reinterpret_cast<LPARAM>(kKeys[index]));
    }
    list.SetState(3, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.Send(LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareNames)), TRUE);
    // Byte order puts capitals first: Alpha, then Zeta, then alpha and beta. Equal keys keep their
    // insertion order (alpha 1 before alpha 5, beta 0 before beta 3), even though the comparison
    // returns 0 for both less and equal.
    const std::vector<std::string> expected = {"Alpha 2", "Zeta 4", "alpha 1", "alpha 5", "beta 0", "beta 3"};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(list.Text(index), expected[static_cast<std::size_t>(index)]);
    }
    // The selected and focused row travels with its data.
    EXPECT_EQ(list.Selected(), std::vector<int>{5});
    // beta 3 was row 3 and ends last, at index 5.
    EXPECT_EQ(list.Focused(), 5);
    // Sorting again changes nothing.
    list.Send(LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareNames));
    EXPECT_EQ(list.Text(2), "alpha 1");
    // Without a comparison function, the sort fails.
    EXPECT_EQ(list.Send(LVM_SORTITEMS, 0, 0), FALSE);
}

TEST(ListViewHitTest, FindsRowsAndNothingBelowTheLastRow)
{
    ListViewFixture list;
    list.AddColumns({100, 100});
    list.AddRows(3);
    const RECT client = list.Control().ClientRect();
    struct Case {
        POINT point;
        int item;
        UINT flags;
    };
    // RowPoint(row, x) picks a point in that row at x. Columns end at x 200, so x 250 misses every
    // row, and y 3 lies on the header. Points below or left of the client area get LVHT_BELOW and
    // LVHT_TOLEFT.
    const Case cases[] = {
        {list.RowPoint(0), 0, LVHT_ONITEMLABEL},
        {list.RowPoint(2, 150), 2, LVHT_ONITEMLABEL},  // owner-drawn rows hit across every column
        {list.RowPoint(3), -1, LVHT_NOWHERE},           // below the last row
        {list.RowPoint(1, 250), -1, LVHT_NOWHERE},      // right of the last column
        {{10, 3}, -1, LVHT_NOWHERE},                    // on the header
        {{10, client.bottom + 5}, -1, LVHT_BELOW},
        {{-4, 30}, -1, LVHT_TOLEFT},
    };
    for (const Case& testCase : cases) {
        LVHITTESTINFO info;
        info.pt = testCase.point;
        EXPECT_EQ(list.Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), testCase.item)
            << testCase.point.x << "," << testCase.point.y;
        EXPECT_EQ(info.iItem, testCase.item);
        EXPECT_EQ(info.flags, testCase.flags);
    }
}

TEST(ListViewHitTest, WithoutFullRowSelectionOnlyTheFirstColumnStandsForTheRow)
{
    ListViewFixture list(listview_test::kPlainListStyle);
    list.AddColumns({100, 100});
    list.AddRows(2);
    LVHITTESTINFO info;
    // x 150 lies in the second column. Plain hit testing misses there, while subitem hit testing
    // finds row 1, column 1. With full-row selection the same point hits row 1.
    info.pt = list.RowPoint(1, 150);
    EXPECT_EQ(list.Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), -1);
    EXPECT_EQ(list.Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_EQ(info.iSubItem, 1);
    list.Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), 1);
}

TEST(ListViewGeometry, ItemRectsLieBelowTheHeaderAndStringWidthsUseTheFont)
{
    ListViewFixture list;
    list.AddColumns({100, 50});
    list.AddRows(3);
    const int header = list.Control().HeaderHeight();
    const int row = list.Control().RowHeight();
    RECT rect;
    rect.left = LVIR_BOUNDS;
    ASSERT_EQ(list.Send(LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect)), TRUE);
    // Row 2 starts two row heights below the header, and its bounds span both columns, 150 wide.
    // Its label ends at the first column's right edge, 100.
    EXPECT_EQ(rect, (RECT{0, header + 2 * row, 150, header + 3 * row}));
    rect.left = LVIR_LABEL;
    list.Send(LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.right, 100);
    // Only three rows exist, so row 3 has no rectangle.
    EXPECT_EQ(list.Send(LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect)), FALSE);

    // The row height suits an 8-point font: a line of text and a little room.
    EXPECT_GE(row, 13);
    EXPECT_LE(row, 17);
    const HFONT font = reinterpret_cast<HFONT>(list.Send(WM_GETFONT));
    // String width is measured with the font WM_GETFONT returns, and an empty string is 0 wide.
    EXPECT_EQ(list.Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("Prompt for Input")),
              platform::MeasureText(font, "Prompt for Input").cx);
    EXPECT_EQ(list.Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("")), 0);
}

TEST(ListViewScale, TenThousandRowsAreInsertedSelectedClearedAndDeleted)
{
    // Not a timing test: every step here is linear, and a quadratic step would show as a
    // test that takes minutes.
    ListViewFixture list;
    list.AddColumns({100, 100});
    constexpr int kRows = 10000;
    for (int index = 0; index < kRows; ++index) {
        list.AddRow("Row", index);
    }
    ASSERT_EQ(list.Send(LVM_GETITEMCOUNT), kRows);
    list.SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.Send(LVM_GETSELECTEDCOUNT), kRows);
    int cleared = 0;
    // Each pass finds the first selected row from the top and clears all its bits. The loop stops
    // once none is selected, so cleared counts the rows.
    for (int row = static_cast<int>(list.Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); row != -1;
         row = static_cast<int>(list.Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))) {
        list.SetState(row, 0, 0xFFFF);
        ++cleared;
    }
    EXPECT_EQ(cleared, kRows);
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.Send(LVM_DELETEALLITEMS), TRUE);
    EXPECT_EQ(list.Send(LVM_GETITEMCOUNT), 0);
}

}  // namespace
