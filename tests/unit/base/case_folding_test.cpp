/*
 * Checks that FoldCase lowers only the ASCII capitals A to Z, and that the equal, prefix and
 * less-than comparisons fold those letters alone and compare every other byte unchanged.
 */
#include "platform/base/case_folding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CaseFoldingTest, OnlyAsciiLettersFold)
{
    EXPECT_EQ(FoldCase(U'Q'), U'q');
    EXPECT_EQ(FoldCase('Z'), 'z');
    EXPECT_EQ(FoldCase(U'@'), U'@');   // just before 'A'
    EXPECT_EQ(FoldCase(U'['), U'[');   // just after 'Z'
    EXPECT_EQ(FoldCase(U'\u00C9'), U'\u00C9');
}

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
    // Each row goes through all three comparisons; {"B", "a"} shows that order is taken after
    // folding, since raw 'B' (0x42) is below 'a' (0x61) but folded 'b' is not below 'a', and
    // "note" sorts before "Notepad" as its shorter prefix.
    for (const auto& example : cases) {
        EXPECT_EQ(EqualIgnoringCase(example.first, example.second), example.equal) << example.first;
        EXPECT_EQ(StartsWithIgnoringCase(example.first, example.second), example.startsWith) << example.first;
        EXPECT_EQ(LessIgnoringCase(example.first, example.second), example.less) << example.first;
    }
}

}  // namespace
}  // namespace platform
