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

// Whether the text is well-formed UTF-8: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
constexpr bool IsValidUtf8(std::string_view text)
{
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            ++index;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false;
        }
        if (index + length > text.size()) {
            return false;
        }
        for (std::size_t offset = 1; offset < length; ++offset) {
            if (!IsContinuationByte(text[index + offset])) {
                return false;
            }
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index + offset]) & 0x3Fu);
        }
        const char32_t smallest = length == 3 ? 0x800 : (length == 4 ? 0x10000 : 0x80);
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        index += length;
    }
    return true;
}

}  // namespace platform
