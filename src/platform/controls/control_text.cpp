/*
 * Builds UTF-8 from code points and compares byte strings with ASCII case folding. All three
 * comparisons fold through LowerAscii, so bytes 0x80 and above, which make up multi-byte UTF-8
 * characters, compare unchanged.
 */
#include "platform/controls/control_text.h"

#include <algorithm>

namespace platform {
namespace {

unsigned char LowerAscii(char character)
{
    const auto byte = static_cast<unsigned char>(character);
    // Only 'A' to 'Z' move; every other byte, including non-ASCII ones, is returned as it is.
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

void AppendUtf8(std::string& text, std::uint32_t codePoint)
{
    // The branch is chosen by how many bits the code point needs: U+00E9 takes the two-byte form,
    // 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // OnChar only sends code points up to 0x10FFFF here, so the four-byte form is the largest
        // needed.
        text += static_cast<char>(0xF0 | ((codePoint >> 18) & 0x07));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // The size check comes first because std::equal with three iterators reads prefix.size() bytes
    // of text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return LowerAscii(a) == LowerAscii(b);
           });
}

bool EqualIgnoringCase(std::string_view first, std::string_view second)
{
    // With equal sizes, a prefix match covers the whole string.
    return first.size() == second.size() && StartsWithIgnoringCase(first, second);
}

bool LessIgnoringCase(std::string_view first, std::string_view second)
{
    // "abc" sorts before "ABD" because 'c' < 'd' after folding, and a proper prefix sorts before
    // the longer string.
    return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(),
                                        [](char a, char b) { return LowerAscii(a) < LowerAscii(b); });
}

}  // namespace platform
