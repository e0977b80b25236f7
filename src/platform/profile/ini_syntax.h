// The textual rules of a profile (INI) file: how names compare, how a value is read from
// its line and how a value must be written so that it reads back exactly.
//
// Reading follows the classic rules (blanks around a value dropped, one pair of enclosing
// double quotation marks removed). Writing adds one pair of quotation marks where those
// rules would otherwise change the value, so any text without a line break round-trips.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ini_syntax {

[[nodiscard]] constexpr bool IsBlank(char character) { return character == ' ' || character == '\t'; }

[[nodiscard]] constexpr char FoldCase(char character)
{
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character | 0x20) : character;
}

[[nodiscard]] constexpr std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// ASCII case folding only: names are bytes, and other scripts are compared exactly.
[[nodiscard]] constexpr bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (FoldCase(left[index]) != FoldCase(right[index])) {
            return false;
        }
    }
    return true;
}
[[nodiscard]] std::size_t HashIgnoringCase(std::string_view text, std::size_t seed = 0);

// The value as the program sees it, from the text after the '=' of a key line.
[[nodiscard]] std::string_view DecodeValue(std::string_view rawValue);
// The text to put after the '='; `value` must be storable.
[[nodiscard]] std::string EncodeValue(std::string_view value);

[[nodiscard]] bool IsStorableValue(std::string_view value);
[[nodiscard]] bool IsStorableSectionName(std::string_view name);
[[nodiscard]] bool IsStorableKeyName(std::string_view name);

struct CaseInsensitiveHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return HashIgnoringCase(text); }
};

struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const
    {
        return EqualsIgnoringCase(left, right);
    }
};

}  // namespace platform::ini_syntax
