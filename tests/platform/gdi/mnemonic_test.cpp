/*
 * Checks ParseMnemonic, which strips ampersand markers from a label and gives the underline's byte
 * offset and length. It also checks MnemonicKey, which gives the marked character lower-cased as a
 * code point, or 0 when there is none.
 */
#include "platform/gdi/mnemonic.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MnemonicTest, ParsesMarkersAndLiteralAmpersands)
{
    // kNone as the offset, with length 0, means nothing is underlined.
    constexpr std::size_t kNone = MnemonicText::kNone;
    const struct {
        std::string_view label;
        std::string_view text;
        std::size_t offset;
        std::size_t length;
    } cases[] = {
        {"&Add...", "Add...", 0, 1},
        {"Save &As", "Save As", 5, 1},
        {"A&&B", "A&B", kNone, 0},
        {"&&&x", "&x", 1, 1},
        {"a&b&c", "abc", 1, 1},
        {"End&", "End", kNone, 0},
        {"&", "", kNone, 0},
        {"", "", kNone, 0},
        {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 0, 2},
        {"x&\xC3", "x\xC3", 1, 1},  // a cut-off character stays one byte
    };
    // "&&" is a literal ampersand, and only the first single marker counts ("a&b&c" underlines b).
    // A trailing marker is dropped, and a two-byte character is underlined with length 2.
    for (const auto& example : cases) {
        const MnemonicText parsed = ParseMnemonic(example.label);
        EXPECT_EQ(parsed.text, example.text) << example.label;
        EXPECT_EQ(parsed.underlineOffset, example.offset) << example.label;
        EXPECT_EQ(parsed.underlineLength, example.length) << example.label;
    }
}

TEST(MnemonicTest, KeyIsTheLowerCasedMarkedCharacter)
{
    EXPECT_EQ(MnemonicKey("&Edit..."), U'e');
    EXPECT_EQ(MnemonicKey("Move &Up"), U'u');
    // The upper-case É in UTF-8 lower-cases to U+00E9, so case folding reaches beyond ASCII.
    EXPECT_EQ(MnemonicKey("&\xC3\x89t\xC3\xA9"), U'\u00E9');
    // A doubled ampersand marks nothing, so the key is 0.
    EXPECT_EQ(MnemonicKey("Fish && Chips"), 0U);
    EXPECT_EQ(MnemonicKey(""), 0U);
}

}  // namespace
}  // namespace platform
