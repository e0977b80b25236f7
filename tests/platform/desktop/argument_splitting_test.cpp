/*
 * Checks that SplitParameters groups a parameter string into words by spaces, double quotes,
 * single quotes and backslashes, while keeping shell operators, substitutions, variables and globs
 * as literal text. It also checks that a quote left open gives no value at all rather than a
 * partial list.
 */
#include "platform/desktop/launch/argument_splitting.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(ArgumentSplitting, QuotesGroupAndNothingIsExpanded)
{
    // Adjacent quoted pieces join into one word, so 'it''s' gives its. Operators written with no
    // spaces around them stay inside a single word.
    const struct {
        const char* parameters;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b", {"a", "b"}},
        {"  a   b  ", {"a", "b"}},
        {"\"b c\" 'd e'", {"b c", "d e"}},
        {"a\\ b", {"a b"}},
        {"; rm -rf ~", {";", "rm", "-rf", "~"}},
        {"$(reboot) `id` $HOME *", {"$(reboot)", "`id`", "$HOME", "*"}},
        {"a|b>c&&d", {"a|b>c&&d"}},
        {"'it''s' \"say \\\"hi\\\"\"", {"its", "say \"hi\""}},
        {"\xC3\xA9t\xC3\xA9 'caf\xC3\xA9 cr\xC3\xA8me'", {"\xC3\xA9t\xC3\xA9", "caf\xC3\xA9 cr\xC3\xA8me"}},
    };
    for (const auto& testCase : cases) {
        const auto words = platform::launch::SplitParameters(testCase.parameters);
        ASSERT_TRUE(words.has_value()) << testCase.parameters;
        EXPECT_EQ(*words, testCase.words) << testCase.parameters;
    }
}

TEST(ArgumentSplitting, UnbalancedQuotesAreRefused)
{
    for (const char* parameters : {"\"open", "'open", "a \"b' c"}) {
        EXPECT_FALSE(platform::launch::SplitParameters(parameters).has_value()) << parameters;
    }
}

}  // namespace
