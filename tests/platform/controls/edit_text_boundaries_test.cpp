/*
 * Checks that EditTextBoundaries treats a UTF-8 string as whole characters. Positions snap back to
 * the start of the character they fall in, and stepping moves one character at a time. Each
 * malformed byte counts as a character of its own. A second table checks word stepping, where runs
 * of letters, of blanks and of punctuation are separate stops.
 */
#include "platform/controls/edit_text_boundaries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::EditTextBoundaries;

TEST(EditTextBoundaries, PositionsNeverSplitACharacter)
{
    // "a", "é" (2 bytes), "€" (3 bytes), "𝄞" (4 bytes), then a stray continuation byte and a
    // lead byte without its continuation, each one character of one byte.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\x80\xC3z";
    const EditTextBoundaries boundaries(text);
    struct Case {
        std::size_t position;
        std::size_t snapped;
        std::size_t next;
        std::size_t previous;
    };
    // Each row is {position, snapped, next, previous}. Bytes lie as a 0, é 1–2, € 3–5, the
    // four-byte sign 6–9, stray byte 10, lone lead byte 11, z 12, end 13. So 2 snaps to 1, steps
    // forward to 3 and back to 0, and 99 is clamped to the end at 13.
    const Case cases[] = {
        {0, 0, 1, 0},    {1, 1, 3, 0},    {2, 1, 3, 0},    {3, 3, 6, 1},     {5, 3, 6, 1},
        {6, 6, 10, 3},   {9, 6, 10, 3},   {10, 10, 11, 6}, {11, 11, 12, 10}, {12, 12, 13, 11},
        {13, 13, 13, 12}, {99, 13, 13, 12},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(boundaries.SnapToBoundary(test.position), test.snapped) << test.position;
        EXPECT_EQ(boundaries.NextCharacter(test.position), test.next) << test.position;
        EXPECT_EQ(boundaries.PreviousCharacter(test.position), test.previous) << test.position;
    }
    EXPECT_EQ(boundaries.CharacterCount(), 7u);
}

TEST(EditTextBoundaries, WordsAreRunsOfLettersSeparatedByBlanksAndPunctuation)
{
    const EditTextBoundaries boundaries("copy  C:\\tmp\\f\xC3\xBCr.txt now");
    struct Case {
        std::size_t from;
        std::size_t nextWord;
        std::size_t previousWord;
    };
    // Byte offsets: copy 0–3, blanks 4–5, C 6, colon and backslash 7–8, tmp 9–11, backslash 12,
    // für 13–16, dot 17, txt 18–20, blank 21, now 22–24, end 25.
    const Case cases[] = {
        {0, 6, 0},     // "copy  " -> "C"
        {2, 6, 0},
        {6, 7, 0},     // "C" -> ":\"
        {7, 9, 6},     // ":\" -> "tmp"
        {13, 17, 12},  // "für" (ü is two bytes) -> "."
        {25, 25, 22},  // the end -> "now"
    };
    for (const Case& test : cases) {
        EXPECT_EQ(boundaries.NextWordStart(test.from), test.nextWord) << test.from;
        EXPECT_EQ(boundaries.PreviousWordStart(test.from), test.previousWord) << test.from;
    }
    const EditTextBoundaries::Range word = boundaries.WordAt(1);
    EXPECT_EQ(word.start, 0u);
    EXPECT_EQ(word.end, 6u) << "a word is selected with the blanks after it";
    // From inside the blank run itself only the blanks, bytes 4 to 6, are selected, not the word
    // before them.
    const EditTextBoundaries::Range blanks = boundaries.WordAt(5);
    EXPECT_EQ(blanks.start, 4u);
    EXPECT_EQ(blanks.end, 6u);
}

}  // namespace
