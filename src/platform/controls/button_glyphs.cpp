/*
 * Draws the check mark, the radio button's round box and the submenu arrow, each as a run of small
 * filled rectangles through FillSolidRect in the given colours or system colours. Nothing is kept
 * between calls. The check mark and the arrow are built from one-pixel-wide vertical strips, while
 * the radio box tests each of its 144 pixels against rings of distance from its centre.
 */
#include "platform/controls/button_glyphs.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

#include <array>

namespace platform {
namespace {

// A one-by-one rectangle, so the radio box costs one fill per drawn pixel.
void Pixel(HDC dc, int x, int y, COLORREF color) { FillSolidRect(dc, RECT{x, y, x + 1, y + 1}, color); }

}  // namespace

void DrawCheckGlyph(HDC dc, int left, int top, COLORREF color)
{
    // Each column is three pixels tall; the stroke falls to the third column, then rises.
    constexpr std::array<int, 7> kColumnTops = {2, 3, 4, 3, 2, 1, 0};
    for (std::size_t column = 0; column < kColumnTops.size(); ++column) {
        const int x = left + static_cast<int>(column);
        const int y = top + kColumnTops[column];
        FillSolidRect(dc, RECT{x, y, x + 1, y + 3}, color);
    }
}

void DrawRadioGlyph(HDC dc, int left, int top, COLORREF inside, bool checked, COLORREF dotColor)
{
    constexpr int kSize = 12;
    // Twice the distance from the centre (5.5, 5.5), squared, to stay in whole numbers.
    auto distanceSquared = [](int x, int y) { return (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11); };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int distance = distanceSquared(x, y);
            // Splits the box along the anti-diagonal: pixels above and left of it take the darker
            // tones, the rest the lighter ones, which gives the sunken ring.
            const bool upperLeft = x + y < kSize - 1;
            COLORREF color = 0;
            // Past a doubled radius of 12, that is radius 6, nothing is drawn, so the four corners
            // keep what was under them.
            if (distance > 12 * 12) {
                continue;
            }
            // Doubled radius 10 to 12 is the outer ring, 8 to 10 the inner ring, 4 or less the
            // dot, and everything between is `inside`.
            if (distance > 10 * 10) {
                color = GetSysColor(upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            } else if (distance > 8 * 8) {
                color = GetSysColor(upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            } else if (checked && distance <= 4 * 4) {
                color = dotColor;
            } else {
                color = inside;
            }
            Pixel(dc, left + x, top + y, color);
        }
    }
}

void DrawRightArrowGlyph(HDC dc, int left, int top, COLORREF color)
{
    for (int column = 0; column < 4; ++column) {
        // Column c spans rows c to 6 - c: 7 rows in column 0, then 5, 3 and 1, so the tip is the
        // single pixel at row 3.
        FillSolidRect(dc, RECT{left + column, top + column, left + column + 1, top + 7 - column}, color);
    }
}

}  // namespace platform
