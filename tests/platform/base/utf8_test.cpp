/*
 * Checks the UTF-8 helpers. Valid text comes back unchanged, and each invalid byte is replaced on
 * its own. The single-character decoder and encoder undo each other, and the boundary functions
 * step over whole characters.
 */
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8Test, ValidTextIsPassedThroughAndInvalidBytesAreReplaced)
{
    // A cut-off sequence costs one replacement per byte present, so the two-byte tail in the
    // "\xE2\x82" case gives two. A NUL byte counts as invalid.
    const struct {
        std::string_view input;
        std::string_view expected;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"cut \xC3", "cut \xEF\xBF\xBD"},
        {"\xFF\xFEx", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {std::string_view("a\0b", 3), "a\xEF\xBF\xBD" "b"},
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Overlong form, surrogate, past U+10FFFF: each byte on its own.
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& example : cases) {
        std::string storage;
        EXPECT_EQ(ValidUtf8(example.input, storage), example.expected) << example.input;
        // An input counts as valid exactly when its expected output equals it, so IsValidUtf8 is
        // checked against that equality.
        EXPECT_EQ(IsValidUtf8(example.input), example.input == example.expected) << example.input;
    }
    std::string storage;
    const std::string_view valid = "no copy";
    // Equal data pointers prove that valid input is returned as a view of the caller's own bytes,
    // not a copy.
    EXPECT_EQ(ValidUtf8(valid, storage).data(), valid.data());
}

TEST(Utf8Test, DecodesOneCharacterAndEncodesItBack)
{
    const struct {
        std::string_view text;
        char32_t codePoint;
        std::size_t length;
    } cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    };
    for (const auto& example : cases) {
        const DecodedCharacter decoded = DecodeUtf8(example.text, 0);
        EXPECT_EQ(decoded.codePoint, example.codePoint) << example.text;
        EXPECT_EQ(decoded.length, example.length) << example.text;
        // Sequence length checks the whole sequence at an offset, while lead length judges from
        // the first byte alone. On valid text both match the decoded length.
        EXPECT_EQ(Utf8SequenceLength(example.text, 0), example.length) << example.text;
        EXPECT_EQ(Utf8LeadLength(example.text[0]), example.length) << example.text;
        EXPECT_EQ(EncodeUtf8(example.codePoint), example.text);
    }
    // A broken sequence is one replacement character per byte; nothing past U+10FFFF encodes.
    const DecodedCharacter broken = DecodeUtf8("\xE2\x82x", 0);
    EXPECT_EQ(broken.codePoint, kReplacementCharacter);
    EXPECT_EQ(broken.length, 1U);
    EXPECT_EQ(EncodeUtf8(0x110000), "");
}

TEST(Utf8Test, BoundariesNeverSplitACharacter)
{
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC" "b";  // a, e acute, euro sign, b
    // There are four characters in seven bytes. Character ends fall at offsets 1, 3 and 6, and
    // walking backward returns through the same offsets.
    EXPECT_EQ(CharacterCount(text), 4U);
    EXPECT_EQ(NextCharacterEnd(text, 0), 1U);
    EXPECT_EQ(NextCharacterEnd(text, 1), 3U);
    EXPECT_EQ(NextCharacterEnd(text, 3), 6U);
    EXPECT_EQ(PreviousCharacterStart(text, 6), 3U);
    EXPECT_EQ(PreviousCharacterStart(text, 3), 1U);
    EXPECT_EQ(PreviousCharacterStart(text, 1), 0U);
}

}  // namespace
}  // namespace platform
