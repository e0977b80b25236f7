// UTF-8 text, the platform's one encoding: character boundaries (so that counting, cutting
// and shortening never split a character), decoding and encoding one character, and
// repairing text that is not valid (cut in the middle of a character, or not UTF-8 at all).
//
// Two lengths of a character are on offer. Utf8LeadLength reads the lead byte alone, for
// text already known to be valid or for stepping over bytes leniently. Utf8SequenceLength
// checks the whole sequence (no overlong forms, no surrogates, nothing past U+10FFFF) and
// takes any byte that does not start a well-formed sequence as a character of its own.
#pragma once

#include <cstddef>
#include <string>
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

// 1 for an ASCII byte and for a byte that cannot start a character, else 2, 3 or 4 as the
// lead byte announces.
constexpr std::size_t Utf8LeadLength(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// The length of the well-formed character at `position`, or 1 when none starts there.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view text, std::size_t position);

struct DecodedCharacter {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at `position`; a byte that starts no well-formed character decodes as the
// replacement character, one byte long.
[[nodiscard]] DecodedCharacter DecodeUtf8(std::string_view text, std::size_t position);

// Appends a code point as UTF-8; a value past U+10FFFF appends nothing.
void AppendUtf8(std::string& text, char32_t codePoint);
[[nodiscard]] std::string EncodeUtf8(char32_t codePoint);

// Valid UTF-8 with no NUL byte.
[[nodiscard]] bool IsValidUtf8(std::string_view text);
// Returns `text` itself when it is valid; otherwise fills `storage` with a copy in which
// every byte that starts no well-formed character (and every NUL) is the replacement
// character, and returns a view of it.
std::string_view ValidUtf8(std::string_view text, std::string& storage);

}  // namespace platform
