// Text rules the controls share: a typed character appended as UTF-8, and comparisons
// that ignore the case of ASCII letters while every other byte compares as it is, so a
// multi-byte character never matches a different one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

void AppendUtf8(std::string& text, std::uint32_t codePoint);

[[nodiscard]] bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
[[nodiscard]] bool EqualIgnoringCase(std::string_view first, std::string_view second);
// Byte order, with ASCII capitals read as small letters.
[[nodiscard]] bool LessIgnoringCase(std::string_view first, std::string_view second);

}  // namespace platform
