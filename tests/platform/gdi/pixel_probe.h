// Small helpers for looking at drawn pixels in the drawing layer's tests.
#pragma once

#include "platform/gdi/bitmap.h"

#include <algorithm>

namespace platform::test {

// The bounding box of every pixel that is not `background`; empty when there is none.
inline RECT InkBounds(const Bitmap& bitmap, COLORREF background, RECT area)
{
    RECT ink{area.right, area.bottom, area.left, area.top};
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            if (bitmap.PixelAt(x, y) != background) {
                ink = RECT{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
            }
        }
    }
    return ink.IsEmpty() ? RECT{} : ink;
}

inline RECT InkBounds(const Bitmap& bitmap, COLORREF background)
{
    return InkBounds(bitmap, background, RECT{0, 0, bitmap.Width(), bitmap.Height()});
}

// How many pixels of `area` have exactly `color`.
inline long CountColor(const Bitmap& bitmap, COLORREF color, RECT area)
{
    long count = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            count += bitmap.PixelAt(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

}  // namespace platform::test
