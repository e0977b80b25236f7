// Decimal text to integer with the classic conversion's semantics: leading blanks and a sign
// allowed, digits up to the first other character, 0 when there are none. Out-of-range
// values saturate instead of overflowing.
#pragma once

#include <string_view>

int DecimalToInt(std::string_view text);
