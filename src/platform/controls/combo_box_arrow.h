// The small filled triangle drawn on a combo box's button and on its list's scroll arrows.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

// Draws a triangle 7 pixels wide and 4 high, pointing up or down, centred in `rect`.
void DrawComboArrow(HDC dc, const RECT& rect, bool pointingUp, COLORREF color);

}  // namespace platform
