/*
 * Paints two pieces of control chrome straight onto a caller's device context: a push button face
 * and a text label. DrawLabelText leaves the last text color it set selected in the DC.
 */
#include "platform/controls/control_drawing.h"

#include "platform/base/rect_math.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

namespace platform {

void DrawButtonFace(HDC dc, const RECT& rect, bool pressed)
{
    if (pressed) {
        FillSolidRect(dc, rect, GetSysColor(COLOR_BTNFACE));
        FrameSolidRect(dc, rect, GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    // DrawEdge takes a non-const pointer, so it gets a copy and the caller's rect stays untouched.
    RECT edge = rect;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void DrawLabelText(HDC dc, std::string_view text, const RECT& rect, UINT format, bool enabled, COLORREF color)
{
    RECT place = rect;
    if (enabled) {
        SetTextColor(dc, color);
        DrawTextA(dc, text, &place, format);
        return;
    }
    // The highlight copy is drawn first, one pixel right and down, so the grey pass drawn over it
    // leaves only its lower-right edge showing.
    RECT shadow = OffsetRect(rect, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text, &shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text, &place, format);
}

}  // namespace platform
