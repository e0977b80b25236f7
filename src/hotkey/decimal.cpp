/*
 * Parses signed decimal text into an int by hand: it skips the six C whitespace characters, takes
 * one optional sign, then accumulates digits in a long long. For example, "  -42x" gives -42.
 */
#include "hotkey/decimal.h"

#include <climits>

int DecimalToInt(std::string_view text)
{
    std::size_t index = 0;
    while (index < text.size() && (text[index] == ' ' || text[index] == '\t' || text[index] == '\n' ||
                                   text[index] == '\r' || text[index] == '\v' || text[index] == '\f')) {
        ++index;
    }
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    long long value = 0;
    while (index < text.size() && text[index] >= '0' && text[index] <= '9') {
        value = value * 10 + (text[index] - '0');
        // Capping at INT_MAX+1 keeps the long long from overflowing on long digit runs. It still
        // lets INT_MAX+1 negated come out as exactly INT_MIN, while the same digits unsigned clamp
        // to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
        ++index;
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
