/*
 * Computes the parts of a scroll bar in whole pixels, scaling the thumb's length and place by how
 * much of the whole is visible.
 */
#include "platform/controls/scroll_bar_geometry.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kMinimumThumb = 8;

}  // namespace

ScrollBarGeometry MeasureScrollBar(int length, int thickness, int total, int visible, int position)
{
    ScrollBarGeometry geometry;
    geometry.length = length;
    geometry.thickness = thickness;
    // The two arrows never overrun the bar: a bar 20 long and 16 thick gets arrows 10 long, no
    // track and no thumb.
    geometry.arrow = std::min(thickness, length / 2);
    const int track = length - 2 * geometry.arrow;
    if (total <= visible || visible <= 0 || track < kMinimumThumb) {
        return geometry;
    }
    const long long proportional = static_cast<long long>(track) * visible / total;
    geometry.thumbLength = static_cast<int>(std::clamp<long long>(proportional, kMinimumThumb, track));
    const long long travel = track - geometry.thumbLength;
    const long long range = total - visible;
    // Example: length 100, thickness 16, total 200, visible 50, position 75 gives a track of 68
    // and a thumb of 17. Travel is then 51 and thumbStart is 16 + 51*75/150 = 41.
    geometry.thumbStart = geometry.arrow + static_cast<int>(travel * position / range);
    return geometry;
}

}  // namespace platform
