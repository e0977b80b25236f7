/*
 * Removes '&' markers from a label and records where the marked character lands in the stripped
 * text. The access key is then read from those bytes. ParseMnemonic does the work in one pass.
 * MnemonicKey parses the label again, repairs the recorded bytes with ValidUtf8 and lower-cases
 * their character.
 */
#include "platform/gdi/mnemonic.h"

#include "platform/base/utf8.h"

#include <glib.h>

namespace platform {

namespace {

// The lead byte's length, cut short where the continuation bytes end.
std::size_t CharacterLength(std::string_view text, std::size_t offset)
{
    // The result is at least 1, so the caller always moves forward. A 3-byte lead byte followed by
    // only one continuation byte gives 2.
    const std::size_t length = Utf8LeadLength(text[offset]);
    std::size_t available = 1;
    while (available < length && offset + available < text.size() && IsContinuationByte(text[offset + available])) {
        ++available;
    }
    return available;
}

}  // namespace

MnemonicText ParseMnemonic(std::string_view label)
{
    MnemonicText result;
    result.text.reserve(label.size());
    for (std::size_t index = 0; index < label.size(); ++index) {
        if (label[index] != '&') {
            result.text.push_back(label[index]);
            continue;
        }
        // Skips the marker itself.
        ++index;
        // A lone '&' at the end is dropped.
        if (index >= label.size()) {
            break;
        }
        if (label[index] == '&') {
            result.text.push_back('&');
            continue;
        }
        const std::size_t length = CharacterLength(label, index);
        // Only the first marker is recorded; later ones are still stripped.
        if (result.underlineOffset == MnemonicText::kNone) {
            result.underlineOffset = result.text.size();
            result.underlineLength = length;
        }
        result.text.append(label.substr(index, length));
        // The loop adds 1 itself. In "&Über" the marked character starts at index 1 and is 2 bytes
        // long, so index becomes 2 here and 3 after the loop step.
        index += length - 1;
    }
    return result;
}

char32_t MnemonicKey(std::string_view label)
{
    const MnemonicText parsed = ParseMnemonic(label);
    if (parsed.underlineOffset == MnemonicText::kNone) {
        return 0;
    }
    std::string storage;
    // The recorded bytes may be a cut-short sequence, so they pass through ValidUtf8 before
    // g_utf8_get_char reads them.
    const std::string_view character =
        ValidUtf8(std::string_view(parsed.text).substr(parsed.underlineOffset, parsed.underlineLength), storage);
    const gunichar codePoint = g_utf8_get_char(character.data());
    // Lower-cased so that both cases of a letter match: "&File" gives 'f'.
    return static_cast<char32_t>(g_unichar_tolower(codePoint));
}

}  // namespace platform
