/*
 * Checks that KeyFlags splits a key message's LPARAM into the repeat count in the low 16 bits, the
 * scan code in bits 16 to 23, and single flags at bits 24, 29, 30 and 31. ToLParam must rebuild
 * exactly the same LPARAM. Bit 31 is set by an unsigned shift and a cast, which avoids signed
 * overflow where LPARAM is 32 bits.
 */
#include "platform/base/key_flags.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(KeyFlagsTest, DecodesEachFieldOfAKeyMessage)
{
    const struct {
        LPARAM lParam;
        KeyFlags expected;
    } cases[] = {
        {1, {1, 0, false, false, false, false}},
        {LPARAM{3} | (LPARAM{0x1E} << 16), {3, 0x1E, false, false, false, false}},
        {1 | (LPARAM{1} << 24), {1, 0, true, false, false, false}},
        {1 | (LPARAM{1} << 29), {1, 0, false, true, false, false}},
        {1 | (LPARAM{1} << 30), {1, 0, false, false, true, false}},
        {static_cast<LPARAM>(1 | (std::uintptr_t{3} << 30)), {1, 0, false, false, true, true}},
    };
    for (const auto& example : cases) {
        const KeyFlags flags = KeyFlags::FromLParam(example.lParam);
        EXPECT_EQ(flags, example.expected) << example.lParam;
        EXPECT_EQ(flags.ToLParam(), example.lParam);
    }
}

}  // namespace
}  // namespace platform
