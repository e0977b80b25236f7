/*
 * Checks EditTextModel's editing rules. The length limit counts characters and cuts inserted text
 * at a character boundary, and deletions remove whole UTF-8 characters. Undo after a run of typing
 * takes the run back in one step, and a second Undo puts it back.
 */
#include "platform/controls/edit_text_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::EditTextModel;

EditTextModel ModelWith(const std::string& text)
{
    EditTextModel model;
    model.SetText(text);
    return model;
}

TEST(EditTextModel, TheLimitCountsCharactersAndCutsAtABoundary)
{
    struct Case {
        std::size_t limit;
        std::string initial;
        std::string inserted;
        std::string result;
        bool truncated;
    };
    // Each row is {limit, initial, inserted, result, truncated}. With limit 3, only the first
    // three characters of a, é, €, b go in. With €€ already using two of three, one é fits. With
    // four characters against a limit of 2, nothing goes in and truncated is still set.
    const Case cases[] = {
        {5, "", "abcdefg", "abcde", true},
        {3, "", "a\xC3\xA9\xE2\x82\xAC" "b", "a\xC3\xA9\xE2\x82\xAC", true},
        {3, "\xE2\x82\xAC\xE2\x82\xAC", "\xC3\xA9\xC3\xA9", "\xE2\x82\xAC\xE2\x82\xAC\xC3\xA9", true},
        {4, "ab", "cd", "abcd", false},
        {2, "abcd", "x", "abcd", true},  // already over the limit: nothing more goes in
    };
    for (const Case& test : cases) {
        EditTextModel model = ModelWith(test.initial);
        model.SetLimit(test.limit);
        // The caret is a byte offset, so size() puts it after the initial text and the insertion
        // appends.
        model.MoveCaret(test.initial.size(), false);
        const EditTextModel::InsertResult result = model.ReplaceSelection(test.inserted);
        EXPECT_EQ(model.Text(), test.result) << test.limit << " " << test.inserted;
        EXPECT_EQ(result.truncated, test.truncated) << test.inserted;
        EXPECT_EQ(model.Caret(), test.result.size());
    }
    EditTextModel replacing = ModelWith("abc");
    replacing.SetLimit(3);
    // Replacing all three selected characters frees their room, so three new ones fit under a
    // limit of 3.
    replacing.SelectAll();
    EXPECT_FALSE(replacing.ReplaceSelection("xyz").truncated) << "the selection's room counts";
    EXPECT_EQ(replacing.Text(), "xyz");
}

TEST(EditTextModel, DeletingRemovesWholeCharacters)
{
    EditTextModel model = ModelWith("a\xC3\xA9\xE2\x82\xAC");
    // Byte 6 is the end of aé€. DeleteBackward removes the whole three-byte €. DeleteForward at
    // byte 1 later removes the two-byte é, after which nothing follows and it returns false.
    model.MoveCaret(6, false);
    EXPECT_TRUE(model.DeleteBackward());
    EXPECT_EQ(model.Text(), "a\xC3\xA9");
    model.MoveCaret(1, false);
    EXPECT_TRUE(model.DeleteForward());
    EXPECT_EQ(model.Text(), "a");
    EXPECT_FALSE(model.DeleteForward());
}

TEST(EditTextModel, UndoTakesBackARunOfTypingAndASecondUndoRedoesIt)
{
    EditTextModel model = ModelWith("x");
    model.MoveCaret(1, false);
    for (const char* typed : {"a", "b", "c"}) {
        // Passed with true, the three single-letter insertions are undone as one step.
        model.ReplaceSelection(typed, true);
    }
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "x");
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "xabc");
    // The deletion is a step of its own, so one Undo restores only the removed c.
    model.DeleteBackward();
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "xabc");
}

}  // namespace
