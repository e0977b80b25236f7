/*
 * Checks that DecimalToInt accepts leading blanks and one sign, stops at the first non-digit,
 * returns 0 when no digits follow, and clamps out-of-range numbers to the int limits.
 */
#include "hotkey/decimal.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalToInt, ReadsLikeTheClassicConversion)
{
    const std::pair<const char*, int> cases[] = {
        {"262257", 262257}, {"  42", 42},  {"-1", -1},     {"+7", 7},         {"12abc", 12},
        {"abc", 0},         {"", 0},       {"-", 0},       {" - 5", 0},       {"0x10", 0},
        {"99999999999", 2147483647},       {"-99999999999", -2147483647 - 1}, {"007", 7},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(DecimalToInt(text), value) << '"' << text << '"';
    }
}

}  // namespace
