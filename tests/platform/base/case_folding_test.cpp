/*
 * Checks that case folding changes only the ASCII letters A to Z. Neighbours such as '@' and '['
 * and any non-ASCII character stay as they are. The equal, starts-with and less comparisons use
 * that folding and order the remaining bytes as unsigned values.
 */
#include "platform/base/case_folding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CaseFoldingTest, OnlyAsciiLettersFold)
{
    const struct {
        char32_t character;
        char32_t folded;
    } cases[] = {
        {U'A', U'a'}, {U'Z', U'z'}, {U'q', U'q'}, {U'@', U'@'}, {U'[', U'['}, {U'\u00C9', U'\u00C9'},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(FoldCase(example.character), example.folded) << static_cast<unsigned>(example.character);
        // The char overload is tested only for characters below 0x80, which fit in a char without
        // change.
        if (example.character < 0x80) {
            EXPECT_EQ(FoldCase(static_cast<char>(example.character)), static_cast<char>(example.folded));
        }
    }
}

// "note" sorts before "Notepad" because it is a proper prefix once case is ignored. "B" is not
// less than "a" because it folds to "b", which comes after "a". An empty second string is a prefix
// of any first.
TEST(CaseFoldingTest, ComparisonsIgnoreAsciiCaseOnly)
{
    const struct {
        std::string_view first;
        std::string_view second;
        bool equal;
        bool startsWith;  // first starts with second
        bool less;
    } cases[] = {
        {"Notepad", "notepad", true, true, false},
        {"Notepad", "NOTE", false, true, false},
        {"note", "Notepad", false, false, true},
        {"", "", true, true, false},
        {"abc", "", false, true, false},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false, false, true},  // no folding beyond ASCII
        {"zebra", "\xC3\xA9t\xC3\xA9", false, false, true},  // multi-byte sorts after ASCII
        {"B", "a", false, false, false},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(EqualIgnoringCase(example.first, example.second), example.equal) << example.first;
        EXPECT_EQ(StartsWithIgnoringCase(example.first, example.second), example.startsWith) << example.first;
        EXPECT_EQ(LessIgnoringCase(example.first, example.second), example.less) << example.first;
    }
}

}  // namespace
}  // namespace platform
