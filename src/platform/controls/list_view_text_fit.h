// Shortening a cell or column title so that it fits its width: whole characters are
// dropped from the end and "..." is put in their place, the way the list and its header
// show text that is too long.
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <string_view>

namespace platform {

// `text` itself when it fits `width` pixels in `font` (the default font when null);
// otherwise its longest leading part that fits with "..." after it, never cutting a
// UTF-8 character. When not even one character and the ellipsis fit, the first character
// and the ellipsis (the caller's clipping cuts them); an empty or one-character text is
// returned as it is.
std::string FitTextWithEllipsis(HFONT font, std::string_view text, int width);

}  // namespace platform
