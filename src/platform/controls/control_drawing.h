// Drawing that several controls share: the face of a small push button (a column header,
// a scroll arrow, the combo box's button), raised or pressed flat, and a label drawn
// normally or, when its control is disabled, etched (a light copy below right, grey on top).
#pragma once

#include "platform/base/win_types.h"

#include <string_view>

namespace platform {

// Raised: the 3-D edge around a filled face. Pressed: the face inside a one-pixel shadow line.
void DrawButtonFace(HDC dc, const RECT& rect, bool pressed);

// Draws `text` with DrawTextA's `format` in `color`, or etched when `enabled` is false.
void DrawLabelText(HDC dc, std::string_view text, const RECT& rect, UINT format, bool enabled, COLORREF color);

}  // namespace platform
