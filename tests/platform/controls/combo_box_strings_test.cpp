/*
 * Tests ComboBoxStrings, the string list behind a combo box: Find's prefix or exact search
 * ignoring case, which starts after a given index and wraps round; how the selection and each
 * string's data follow their string through Insert and Delete; how out-of-range indices are
 * refused; and where SortedPosition places a new string. Every list is built by the Strings
 * helper, so an entry's index equals its position in the initializer list.
 */
#include "platform/controls/combo_box_strings.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Inserting at -1 puts each text at the end, which the Find cases rely on: "open" is 0, "Edit" 1,
// "explore" 2, "print" 3, "edit" 4.
ComboBoxStrings Strings(std::initializer_list<std::string_view> texts)
{
    ComboBoxStrings strings;
    for (const std::string_view text : texts) {
        strings.Insert(-1, text);
    }
    return strings;
}

TEST(ComboBoxStringsTest, FindSearchesAfterTheStartAndWrapsRound)
{
    const ComboBoxStrings strings = Strings({"open", "Edit", "explore", "print", "edit"});
    // startAfter -1 searches from the first entry. Trace of {4, "E", false, 1}: the search begins
    // after the last index, wraps to 0 ("open", no match) and stops at 1 ("Edit"). For {2, "EDIT",
    // true, 4}, index 3 ("print") fails and 4 ("edit") matches exactly, ignoring case.
    const struct {
        long long startAfter;
        std::string_view text;
        bool exact;
        int expected;
    } cases[] = {
        {-1, "e", false, 1},           // prefix, ignoring case
        {1, "e", false, 2},            // after the start
        {4, "E", false, 1},            // wraps round past the end
        {2, "EDIT", true, 4},
        {4, "edit", true, 1},          // the start itself comes last
        {-1, "edi", true, ComboBoxStrings::kNone},
        {99, "open", false, 0},        // a start past the end searches from the first
        {-1, "", false, 0},            // the empty prefix matches the first string
        {-1, "printer", false, ComboBoxStrings::kNone},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(strings.Find(example.startAfter, example.text, example.exact), example.expected)
            << example.startAfter << " " << example.text;
    }
    // An empty list finds nothing, even for the empty prefix.
    EXPECT_EQ(ComboBoxStrings().Find(-1, "", false), ComboBoxStrings::kNone);
}

TEST(ComboBoxStringsTest, TheSelectionStaysOnItsStringThroughInsertsAndDeletes)
{
    // Trace: "b" is selected at 1; inserting at 0 moves it to 2; inserting at 2 moves it to 3;
    // deleting index 0 brings it back to 2; deleting the selected entry leaves no selection.
    ComboBoxStrings strings = Strings({"a", "b", "c"});
    ASSERT_TRUE(strings.Select(1));
    EXPECT_EQ(strings.Insert(0, "first"), 0);
    EXPECT_EQ(strings.Text(strings.Selection()), "b");
    EXPECT_EQ(strings.Insert(2, "before b"), 2);  // inserted at the selection pushes it down
    EXPECT_EQ(strings.Text(strings.Selection()), "b");
    EXPECT_TRUE(strings.Delete(0));
    EXPECT_EQ(strings.Text(strings.Selection()), "b");
    EXPECT_TRUE(strings.Delete(strings.Selection()));
    EXPECT_EQ(strings.Selection(), ComboBoxStrings::kNone);

    // Count() + 1 is beyond the end, so the insert is refused. The checks below expect that
    // deletes and selects outside 0..Count()-1 fail and leave the selection cleared.
    EXPECT_EQ(strings.Insert(strings.Count() + 1, "x"), ComboBoxStrings::kNone);
    EXPECT_FALSE(strings.Delete(strings.Count()));
    EXPECT_FALSE(strings.Delete(-1));
    EXPECT_FALSE(strings.Select(strings.Count()));
    EXPECT_EQ(strings.Selection(), ComboBoxStrings::kNone);
    EXPECT_EQ(strings.Text(-1), "");
}

TEST(ComboBoxStringsTest, SortedPositionGoesAfterEqualStringsIgnoringCase)
{
    // "banana" equals "Banana" ignoring case and goes after it, at 2. "BLUEBERRY" falls between
    // "Banana" and "cherry", also at 2. "Aardvark" comes before "apple". The escaped byte string
    // is expected past all three entries.
    const ComboBoxStrings strings = Strings({"apple", "Banana", "cherry"});
    EXPECT_EQ(strings.SortedPosition("banana"), 2);
    EXPECT_EQ(strings.SortedPosition("BLUEBERRY"), 2);
    EXPECT_EQ(strings.SortedPosition("Aardvark"), 0);
    EXPECT_EQ(strings.SortedPosition("\xC3\xA9"), 3);
}

TEST(ComboBoxStringsTest, ItemDataBelongsToItsString)
{
    ComboBoxStrings strings = Strings({"a", "b"});
    // The data is set on "b". The insert at 0 moves "b" to index 2, and its data moves with it,
    // while the new string starts with 0. Index 3 is past the three entries, so SetData fails.
    EXPECT_TRUE(strings.SetData(1, 42));
    strings.Insert(0, "new");
    EXPECT_EQ(strings.Data(2), 42);
    EXPECT_EQ(strings.Data(0), 0);
    EXPECT_FALSE(strings.SetData(3, 7));
}

}  // namespace
}  // namespace platform
