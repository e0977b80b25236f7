// Small pictures that buttons and menus share: the check mark, the radio button's round
// box and the arrow of a submenu, drawn pixel by pixel in the classic shapes.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

// A 7 x 7 check mark with its top-left corner at (left, top).
void DrawCheckGlyph(HDC dc, int left, int top, COLORREF color);

// The 12 x 12 round box of a radio button at (left, top): a sunken ring around `inside`,
// with the dot when checked.
void DrawRadioGlyph(HDC dc, int left, int top, COLORREF inside, bool checked, COLORREF dotColor);

// A right-pointing triangle 4 pixels wide and 7 high, its left column at (left, top).
void DrawRightArrowGlyph(HDC dc, int left, int top, COLORREF color);

}  // namespace platform
