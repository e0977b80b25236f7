/*
 * Checks ValidUtf8. Valid input comes back as a view of itself. Otherwise the function writes a
 * copy into the caller's storage, replacing each byte that does not form a whole character,
 * including a zero byte, with U+FFFD (EF BF BD).
 */
#include "platform/gdi/utf8_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8TextTest, ValidTextIsPassedThroughAndInvalidBytesAreReplaced)
{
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
    };
    for (const auto& example : cases) {
        std::string storage;
        EXPECT_EQ(ValidUtf8(example.input, storage), example.expected);
    }
    std::string storage;
    const std::string_view valid = "no copy";
    // For valid input the returned view points at the input's own bytes, so nothing is copied.
    EXPECT_EQ(ValidUtf8(valid, storage).data(), valid.data());
}

}  // namespace
}  // namespace platform
