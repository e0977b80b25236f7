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

TEST(EditTextModel, PositionsNeverSplitACharacter)
{
    // "a", "é" (2 bytes), "€" (3 bytes), "𝄞" (4 bytes), then a stray continuation byte and a
    // lead byte without its continuation, each one character of one byte.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\x80\xC3z";
    const EditTextModel model = ModelWith(text);
    struct Case {
        std::size_t position;
        std::size_t snapped;
        std::size_t next;
        std::size_t previous;
    };
    const Case cases[] = {
        {0, 0, 1, 0},    {1, 1, 3, 0},    {2, 1, 3, 0},    {3, 3, 6, 1},     {5, 3, 6, 1},
        {6, 6, 10, 3},   {9, 6, 10, 3},   {10, 10, 11, 6}, {11, 11, 12, 10}, {12, 12, 13, 11},
        {13, 13, 13, 12}, {99, 13, 13, 12},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(model.SnapToBoundary(test.position), test.snapped) << test.position;
        EXPECT_EQ(model.NextCharacter(test.position), test.next) << test.position;
        EXPECT_EQ(model.PreviousCharacter(test.position), test.previous) << test.position;
    }
    EXPECT_EQ(model.CharacterCount(), 7u);
}

TEST(EditTextModel, WordsAreRunsOfLettersSeparatedByBlanksAndPunctuation)
{
    const EditTextModel model = ModelWith("copy  C:\\tmp\\f\xC3\xBCr.txt now");
    struct Case {
        std::size_t from;
        std::size_t nextWord;
        std::size_t previousWord;
    };
    const Case cases[] = {
        {0, 6, 0},     // "copy  " -> "C"
        {2, 6, 0},
        {6, 7, 0},     // "C" -> ":\"
        {7, 9, 6},     // ":\" -> "tmp"
        {13, 17, 12},  // "für" (ü is two bytes) -> "."
        {25, 25, 22},  // the end -> "now"
    };
    for (const Case& test : cases) {
        EXPECT_EQ(model.NextWordStart(test.from), test.nextWord) << test.from;
        EXPECT_EQ(model.PreviousWordStart(test.from), test.previousWord) << test.from;
    }
    const EditTextModel::Range word = model.WordAt(1);
    EXPECT_EQ(word.start, 0u);
    EXPECT_EQ(word.end, 6u) << "a word is selected with the blanks after it";
    const EditTextModel::Range blanks = model.WordAt(5);
    EXPECT_EQ(blanks.start, 4u);
    EXPECT_EQ(blanks.end, 6u);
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
        model.MoveCaret(test.initial.size(), false);
        const EditTextModel::InsertResult result = model.ReplaceSelection(test.inserted);
        EXPECT_EQ(model.Text(), test.result) << test.limit << " " << test.inserted;
        EXPECT_EQ(result.truncated, test.truncated) << test.inserted;
        EXPECT_EQ(model.Caret(), test.result.size());
    }
    EditTextModel replacing = ModelWith("abc");
    replacing.SetLimit(3);
    replacing.SelectAll();
    EXPECT_FALSE(replacing.ReplaceSelection("xyz").truncated) << "the selection's room counts";
    EXPECT_EQ(replacing.Text(), "xyz");
}

TEST(EditTextModel, DeletingRemovesWholeCharacters)
{
    EditTextModel model = ModelWith("a\xC3\xA9\xE2\x82\xAC");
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
        model.ReplaceSelection(typed, true);
    }
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "x");
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "xabc");
    model.DeleteBackward();
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "xabc");
}

}  // namespace
