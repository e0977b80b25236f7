// Comparing text without regard to case, by the platform's one rule: the ASCII letters A-Z
// fold to a-z, every other character (and every byte of a multi-byte character) is itself.
#pragma once

#include <string_view>

namespace platform {

constexpr char32_t FoldCase(char32_t character)
{
    return character >= U'A' && character <= U'Z' ? character - U'A' + U'a' : character;
}

constexpr char FoldCase(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

[[nodiscard]] bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
[[nodiscard]] bool EqualIgnoringCase(std::string_view first, std::string_view second);
// Ordering by folded bytes, as a sorted list keeps its strings.
[[nodiscard]] bool LessIgnoringCase(std::string_view first, std::string_view second);

}  // namespace platform
