// Small rectangle helpers shared by the layer.
#pragma once

#include "platform/base/win_types.h"

#include <algorithm>

namespace platform {

// When the rectangles do not overlap, the result is the all-zero rectangle. For example,
// {0,0,10,10} and {20,0,30,10} give left 20 and right 10, which is empty, so {} is returned.
constexpr RECT IntersectRect(const RECT& first, const RECT& second)
{
    RECT result{std::max(first.left, second.left), std::max(first.top, second.top),
                std::min(first.right, second.right), std::min(first.bottom, second.bottom)};
    if (result.IsEmpty()) {
        return {};
    }
    return result;
}

constexpr RECT UnionRect(const RECT& first, const RECT& second)
{
    // Empty inputs are skipped, so a union started from {} does not stretch to the origin.
    if (first.IsEmpty()) {
        return second;
    }
    if (second.IsEmpty()) {
        return first;
    }
    return {std::min(first.left, second.left), std::min(first.top, second.top),
            std::max(first.right, second.right), std::max(first.bottom, second.bottom)};
}

constexpr RECT OffsetRect(const RECT& rect, LONG dx, LONG dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace platform
