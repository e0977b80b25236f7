// Character boundaries in UTF-8 text: what counting, cutting and shortening text needs so
// that a character is never split in two.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

constexpr bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The number of characters (not bytes) in the text.
constexpr std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char byte : text) {
        count += IsContinuationByte(byte) ? 0 : 1;
    }
    return count;
}

// The end of the character that starts at or after `position`.
constexpr std::size_t NextCharacterEnd(std::string_view text, std::size_t position)
{
    std::size_t end = position + 1;
    while (end < text.size() && IsContinuationByte(text[end])) {
        ++end;
    }
    return end < text.size() ? end : text.size();
}

// The start of the character that ends at `end` (the length without its last character).
constexpr std::size_t PreviousCharacterStart(std::string_view text, std::size_t end)
{
    while (end > 0) {
        --end;
        if (!IsContinuationByte(text[end])) {
            break;
        }
    }
    return end;
}

}  // namespace platform
