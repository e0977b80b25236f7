/*
 * Draws the arrow as four one-pixel rows, each inset one more pixel per side than the row before:
 * widths 7, 5, 3 and 1 pointing down, the same rows in reverse pointing up.
 */
#include "platform/controls/combo_box_arrow.h"

#include "platform/gdi/drawing.h"

namespace platform {

void DrawComboArrow(HDC dc, const RECT& rect, bool pointingUp, COLORREF color)
{
    constexpr int kWidth = 7;
    constexpr int kHeight = 4;
    // Integer halving: a rect 16 pixels wide leaves 9 spare pixels, 4 of them on the left.
    const int left = rect.left + (rect.Width() - kWidth) / 2;
    const int top = rect.top + (rect.Height() - kHeight) / 2;
    for (int row = 0; row < kHeight; ++row) {
        // Row 0 is the wide edge of a downward arrow.
        const int inset = pointingUp ? kHeight - 1 - row : row;
        FillSolidRect(dc, RECT{left + inset, top + row, left + kWidth - inset, top + row + 1}, color);
    }
}

}  // namespace platform
