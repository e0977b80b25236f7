/*
 * Tests StableSortOrder, which turns a row count and a comparison that only answers "greater" into
 * a permutation of row indices. It also tests ListViewItems, which keeps the selected count,
 * focus, anchor and next-selected search in step as rows are inserted, erased, reordered and
 * restated, and gives empty text for subitems never set.
 */
#include "platform/protocol/list_view_protocol.h"
#include "platform/controls/list_view_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::ListViewItems;
using platform::ListViewRow;

// Sorts the keys with a comparison that, like the program's, only says "greater" (1) or
// "not greater" (0); returns the keys in their new order.
std::vector<std::string> SortByGreaterOnly(const std::vector<std::string>& keys)
{
    // The callback gets (later, earlier) and answers whether the earlier key is greater, that is,
    // whether the later row must move ahead of it.
    const std::vector<int> order = platform::StableSortOrder(static_cast<int>(keys.size()), [&](int later, int earlier) {
        return keys[static_cast<std::size_t>(earlier)] > keys[static_cast<std::size_t>(later)];
    });
    std::vector<std::string> sorted;
    for (const int index : order) {
        sorted.push_back(keys[static_cast<std::size_t>(index)]);
    }
    return sorted;
}

TEST(StableSortOrder, MovesARowAheadOnlyWhenTheComparisonSaysGreater)
{
    struct Case {
        std::vector<std::string> keys;
        std::vector<std::string> sorted;
    };
    // Keys compare as std::string bytes, so capitals sort first: 'A' and 'Z' (0x41, 0x5A) are
    // below 'a' (0x61), so "Alpha" and "Zeta" both come before "alpha".
    const std::vector<Case> cases = {
        {{}, {}},
        {{"a"}, {"a"}},
        {{"beta", "Alpha", "alpha"}, {"Alpha", "alpha", "beta"}},
        {{"alpha", "Zeta"}, {"Zeta", "alpha"}},
        {{"c", "b", "a", "b", "c", "a"}, {"a", "a", "b", "b", "c", "c"}},
        {{"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"}},
        {{"e", "d", "c", "b", "a"}, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(SortByGreaterOnly(testCase.keys), testCase.sorted);
    }
}

TEST(StableSortOrder, KeepsTheOrderOfRowsWithEqualKeys)
{
    // Keys compare by their first letter only; the digits record the original order.
    const std::vector<std::string> keys = {"b1", "a1", "b2", "a2", "b3", "a3", "a4", "b4"};
    // Rows with the same first letter never answer greater, so only a stable order keeps a1 to a4
    // and b1 to b4 in their original sequence.
    const std::vector<int> order = platform::StableSortOrder(static_cast<int>(keys.size()), [&](int later, int earlier) {
        return keys[static_cast<std::size_t>(earlier)][0] > keys[static_cast<std::size_t>(later)][0];
    });
    std::vector<std::string> sorted;
    for (const int index : order) {
        sorted.push_back(keys[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(sorted, (std::vector<std::string>{"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4"}));
}

TEST(StableSortOrder, AnInconsistentComparisonStillGivesAPermutation)
{
    unsigned seed = 12345;
    // A pseudo-random answer contradicts itself from call to call; the test asks only that every
    // index from 0 to 999 still comes back exactly once.
    const std::vector<int> order = platform::StableSortOrder(1000, [&](int, int) {
        seed = seed * 1103515245U + 12345U;
        return ((seed >> 16) & 1U) != 0;
    });
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int index = 0; index < 1000; ++index) {
        ASSERT_EQ(sorted[static_cast<std::size_t>(index)], index);
    }
}

ListViewItems RowsWithStates(const std::vector<UINT>& states)
{
    ListViewItems items;
    for (const UINT state : states) {
        ListViewRow row;
        row.state = state;
        items.Insert(items.Count(), row);
    }
    return items;
}

std::vector<int> SelectedRows(const ListViewItems& items)
{
    std::vector<int> rows;
    for (int index = items.NextSelected(-1); index != -1; index = items.NextSelected(index)) {
        rows.push_back(index);
    }
    return rows;
}

TEST(ListViewItems, SelectedCountFocusAndAnchorFollowInsertEraseAndReorder)
{
    constexpr UINT kSelected = LVIS_SELECTED;
    // Rows 1 and 3 start selected and row 3 focused; the anchor is put on the focused row so all
    // three can be traced together.
    ListViewItems items = RowsWithStates({0, kSelected, 0, kSelected | LVIS_FOCUSED, 0});
    items.SetAnchor(3);
    EXPECT_EQ(items.SelectedCount(), 2);
    EXPECT_EQ(items.Focused(), 3);

    items.Insert(0, ListViewRow{});  // everything moves down by one
    EXPECT_EQ(SelectedRows(items), (std::vector<int>{2, 4}));
    EXPECT_EQ(items.Focused(), 4);
    EXPECT_EQ(items.Anchor(), 4);

    items.Erase(2);  // a selected row goes
    EXPECT_EQ(items.SelectedCount(), 1);
    EXPECT_EQ(SelectedRows(items), (std::vector<int>{3}));
    EXPECT_EQ(items.Focused(), 3);

    // Each entry names the old index of the row placed at that position, so old row 3 moves to 0
    // and focus and anchor move with it.
    items.Reorder({3, 0, 1, 2, 4});  // the focused row comes first
    EXPECT_EQ(items.Focused(), 0);
    EXPECT_EQ(items.Anchor(), 0);
    EXPECT_EQ(SelectedRows(items), (std::vector<int>{0}));

    // Erasing the row that holds focus and anchor leaves both at -1 rather than passing them to a
    // neighbour.
    items.Erase(0);
    EXPECT_EQ(items.Focused(), -1);
    EXPECT_EQ(items.Anchor(), -1);
    EXPECT_EQ(items.SelectedCount(), 0);
    EXPECT_EQ(items.NextSelected(-1), -1);
}

TEST(ListViewItems, NextSelectedFindsARowSelectedBeforeAnEarlierAnswer)
{
    ListViewItems items = RowsWithStates({0, 0, 0, 0, LVIS_SELECTED});
    EXPECT_EQ(items.NextSelected(-1), 4);
    // Selecting an earlier row after the search above must not be missed.
    items.SetState(1, LVIS_SELECTED);
    EXPECT_EQ(SelectedRows(items), (std::vector<int>{1, 4}));
    items.SetState(1, 0);
    items.SetState(4, 0);
    EXPECT_EQ(items.NextSelected(-1), -1);
    items.SetState(0, LVIS_SELECTED);
    EXPECT_EQ(items.NextSelected(-1), 0);
}

TEST(ListViewItems, TextsOfMissingSubItemsAreEmpty)
{
    ListViewItems items = RowsWithStates({0});
    EXPECT_EQ(items.Text(0, 5), "");
    // A second identical SetText reports false, so the result tells whether the text changed; a
    // negative subitem index is refused.
    EXPECT_TRUE(items.SetText(0, 3, "three"));
    EXPECT_FALSE(items.SetText(0, 3, "three"));
    EXPECT_EQ(items.Text(0, 3), "three");
    EXPECT_EQ(items.Text(0, 1), "");
    EXPECT_FALSE(items.SetText(0, -1, "refused"));
}

}  // namespace
