/*
 * Finds, decodes and encodes UTF-8 sequences. Utf8SequenceLength is the shared check: a
 * well-formed sequence gives its byte length, and anything else gives 1, so callers step past
 * exactly one bad byte. The validity test and the repair in ValidUtf8 walk the text by that
 * length. They also refuse a NUL byte, and the repair puts U+FFFD in place of each bad byte.
 */
#include "platform/base/utf8.h"

namespace platform {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t position)
{
    // Requires position < text.size().
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // Leads C0 and C1 fall through to the else branch and give 1, since they could only start
    // overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // No overlong forms and no surrogates.
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // No overlong forms and nothing past U+10FFFF.
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    // A sequence cut off by the end of the text counts as one bad byte.
    if (position + length > text.size()) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[position + 1]);
    // The second byte's allowed range depends on the lead. For example, after E0 it must be
    // A0..BF, so E0 80 80 (an overlong NUL) gives 1.
    if (second < secondLow || second > secondHigh) {
        return 1;
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (!IsContinuationByte(text[position + index])) {
            return 1;
        }
    }
    return length;
}

DecodedCharacter DecodeUtf8(std::string_view text, std::size_t position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        // An ASCII byte decodes to itself, NUL included.
        return {lead, 1};
    }
    const std::size_t length = Utf8SequenceLength(text, position);
    if (length == 1) {
        return {kReplacementCharacter, 1};
    }
    constexpr unsigned char kLeadMasks[] = {0, 0, 0x1F, 0x0F, 0x07};
    // Example: C3 A9 has length 2. The lead gives 0xC3 & 0x1F = 0x03; then (0x03 << 6) | (0xA9 &
    // 0x3F) = 0xE9, which is U+00E9.
    char32_t codePoint = lead & kLeadMasks[length];
    for (std::size_t index = 1; index < length; ++index) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[position + index]) & 0x3F);
    }
    return {codePoint, length};
}

void AppendUtf8(std::string& text, char32_t codePoint)
{
    // Example: 0x20AC is below 0x10000, so it becomes E2 82 AC. Values above 0x10FFFF append
    // nothing.
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint <= 0x10FFFF) {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string EncodeUtf8(char32_t codePoint)
{
    std::string encoded;
    AppendUtf8(encoded, codePoint);
    return encoded;
}

namespace {

bool StartsCharacter(std::string_view text, std::size_t position)
{
    // A NUL byte fails here even though its length is 1, so text that contains NUL counts as
    // invalid.
    return text[position] != '\0' &&
           (static_cast<unsigned char>(text[position]) < 0x80 || Utf8SequenceLength(text, position) > 1);
}

}  // namespace

bool IsValidUtf8(std::string_view text)
{
    // Bad bytes advance by 1, and each one fails StartsCharacter at once.
    for (std::size_t position = 0; position < text.size(); position += Utf8SequenceLength(text, position)) {
        if (!StartsCharacter(text, position)) {
            return false;
        }
    }
    return true;
}

std::string_view ValidUtf8(std::string_view text, std::string& storage)
{
    // Valid text is returned as is, without copying into storage.
    if (IsValidUtf8(text)) {
        return text;
    }
    storage.clear();
    // The 8 spare bytes leave room for a couple of replacement characters, which take 3 bytes
    // each, in place of single bad bytes.
    storage.reserve(text.size() + 8);
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, position);
        if (StartsCharacter(text, position)) {
            storage.append(text.substr(position, length));
        } else {
            // Each bad byte, NUL included, becomes one U+FFFD.
            AppendUtf8(storage, kReplacementCharacter);
        }
        position += length;
    }
    // The view points into storage, so storage must outlive it and not be modified while the view
    // is in use.
    return storage;
}

}  // namespace platform
