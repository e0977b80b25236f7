// Where the parts of a classic scroll bar lie along it: an arrow button at each end, the
// track between them, and a thumb whose length shows how much of the whole is visible and
// whose place shows which part. The list view's scroll bars and the combo box's drop-down
// list lay out their bars the same way.
#pragma once

namespace platform {

struct ScrollBarGeometry {
    int length = 0;       // along the bar
    int thickness = 0;    // across it
    int arrow = 0;        // each arrow button's length
    int thumbStart = 0;   // from the bar's start
    int thumbLength = 0;  // 0: no thumb (nothing to scroll, or no room for one)
};

// `total` is the size of the whole, `visible` how much of it shows and `position` where the
// visible part starts (0 to total - visible).
[[nodiscard]] ScrollBarGeometry MeasureScrollBar(int length, int thickness, int total, int visible, int position);

}  // namespace platform
