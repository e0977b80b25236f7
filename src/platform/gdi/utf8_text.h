// Making arbitrary 8-bit text safe to hand to the text shaper.
//
// Text is UTF-8, but it comes from files and users and may be cut in the middle of a
// character. The shaper refuses invalid input, so every invalid byte (and an embedded NUL)
// is shown as the replacement character instead.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Returns `text` itself when it is valid UTF-8 without NUL bytes; otherwise fills `storage`
// with a repaired copy and returns a view of it.
std::string_view ValidUtf8(std::string_view text, std::string& storage);

}  // namespace platform
