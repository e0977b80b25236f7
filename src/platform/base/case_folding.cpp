/*
 * Compares byte strings after folding ASCII capitals with FoldCase, treating each folded byte as
 * unsigned. Equality is built on the prefix test, and ordering is lexicographic on the folded
 * bytes.
 */
#include "platform/base/case_folding.h"

#include <algorithm>

namespace platform {
namespace {

// Bytes compare unsigned, so that a multi-byte character sorts after every ASCII one.
unsigned char FoldedByte(char byte) { return static_cast<unsigned char>(FoldCase(byte)); }

}  // namespace

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // Only prefix.size() bytes are compared, and a text shorter than the prefix never matches.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return FoldedByte(a) == FoldedByte(b);
           });
}

bool EqualIgnoringCase(std::string_view first, std::string_view second)
{
    return first.size() == second.size() && StartsWithIgnoringCase(first, second);
}

bool LessIgnoringCase(std::string_view first, std::string_view second)
{
    // Folding changes the order: "apple" comes before "Banana", although raw 'B' (0x42) is below
    // 'a' (0x61).
    return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(),
                                        [](char a, char b) { return FoldedByte(a) < FoldedByte(b); });
}

}  // namespace platform
