/*
 * Implements the classic drawing functions on top of the cairo context that each DeviceContext
 * provides. The state functions swap a value stored in the DC and return the old one. The shape
 * functions turn logical rectangles into cairo paths through FillArea, and the DC has already
 * applied its origin and clip to that context. InvertRect and DrawFocusRect go through the DC's
 * own pixel inversion instead of cairo. DrawEdge draws up to two bevel rings by shrinking a
 * working rectangle, and icons are painted from the nearest stored image, scaled and clipped to
 * the target box.
 */
#include "platform/gdi/drawing.h"

#include "platform/gdi/icon.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>

namespace {

// Turns each 0–255 channel of the COLORREF into cairo's 0.0–1.0 range; for example, a channel of
// 255 becomes 1.0 and 128 becomes about 0.502.
void SetSource(cairo_t* context, COLORREF color)
{
    cairo_set_source_rgb(context, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// Fills the half-open box from left to right and from top to bottom. The coordinates are long long
// so that callers can pass edges such as right - 1 or top + 1 without int overflow.
void FillArea(HDC dc, long long left, long long top, long long right, long long bottom, COLORREF color)
{
    // An empty or inverted box draws nothing, so cairo never receives a negative width or height.
    if (right <= left || bottom <= top) {
        return;
    }
    cairo_t* context = dc->Cairo();
    SetSource(context, color);
    cairo_rectangle(context, static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left),
                    static_cast<double>(bottom - top));
    cairo_fill(context);
}

// The two colours of one bevel ring: topLeft is used for the top and left sides, bottomRight for
// the right and bottom sides.
struct BevelColors {
    COLORREF topLeft;
    COLORREF bottomRight;
};

// One ring of a 3-D edge on the flagged sides. The bottom-right colour is drawn last, so it
// owns the top-right and bottom-left corners.
void DrawBevel(HDC dc, RECT& rect, BevelColors colors, UINT sides)
{
    // An empty rectangle is neither drawn nor shrunk, so an inner ring that follows an exhausted
    // outer ring also draws nothing.
    if (rect.IsEmpty()) {
        return;
    }
    if (sides & BF_TOP) {
        FillArea(dc, rect.left, rect.top, rect.right, rect.top + 1, colors.topLeft);
    }
    if (sides & BF_LEFT) {
        FillArea(dc, rect.left, rect.top, rect.left + 1, rect.bottom, colors.topLeft);
    }
    if (sides & BF_RIGHT) {
        FillArea(dc, rect.right - 1, rect.top, rect.right, rect.bottom, colors.bottomRight);
    }
    if (sides & BF_BOTTOM) {
        FillArea(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom, colors.bottomRight);
    }
    // Moves each drawn side in by one pixel so that the next ring or the BF_MIDDLE fill lands
    // inside this ring; for example, {0,0,10,10} with BF_RECT becomes {1,1,9,9}.
    rect.left += (sides & BF_LEFT) ? 1 : 0;
    rect.top += (sides & BF_TOP) ? 1 : 0;
    rect.right -= (sides & BF_RIGHT) ? 1 : 0;
    rect.bottom -= (sides & BF_BOTTOM) ? 1 : 0;
}

// When both outer bits are set, the raised bit wins; the sunken colours swap light and shadow so
// that the edge appears pressed in.
BevelColors OuterColors(UINT edge)
{
    if (edge & BDR_RAISEDOUTER) {
        return {GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)};
    }
    return {GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT)};
}

// As with the outer ring, the raised inner bit wins when both inner bits are set.
BevelColors InnerColors(UINT edge)
{
    if (edge & BDR_RAISEDINNER) {
        return {GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW)};
    }
    return {GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
}

}  // namespace

// Returns the colour in effect before the change, so that a caller can put it back after drawing.
COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = dc->TextColor();
    dc->SetTextColor(color);
    return previous;
}

COLORREF GetTextColor(HDC dc)
{
    return dc != nullptr ? dc->TextColor() : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = dc->BackgroundColor();
    dc->SetBackgroundColor(color);
    return previous;
}

COLORREF GetBkColor(HDC dc)
{
    return dc != nullptr ? dc->BackgroundColor() : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    // A mode other than the two defined ones leaves the DC unchanged and returns 0, which is never
    // a valid mode because TRANSPARENT is 1 and OPAQUE is 2.
    if (dc == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) {
        return 0;
    }
    const int previous = dc->BackgroundMode();
    dc->SetBackgroundMode(mode);
    return previous;
}

int GetBkMode(HDC dc)
{
    return dc != nullptr ? dc->BackgroundMode() : 0;
}

COLORREF SetDCPenColor(HDC dc, COLORREF color)
{
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = dc->PenColor();
    dc->SetPenColor(color);
    return previous;
}

HFONT SelectFont(HDC dc, HFONT font)
{
    // A null font is refused rather than selected, which keeps the DC's selected font non-null.
    if (dc == nullptr || font == nullptr) {
        return nullptr;
    }
    const HFONT previous = dc->SelectedFont();
    dc->SelectFont(font);
    return previous;
}

HFONT GetCurrentFont(HDC dc)
{
    return dc != nullptr ? dc->SelectedFont() : nullptr;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    if (dc == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = dc->ViewportOrigin();
    }
    dc->SetViewportOrigin(POINT{x, y});
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    if (dc == nullptr) {
        return FALSE;
    }
    // The offset is relative to the current origin; for example, origin (10, 5) offset by (3, -2)
    // becomes (13, 3), and `previous` receives (10, 5).
    const POINT origin = dc->ViewportOrigin();
    return SetViewportOrgEx(dc, origin.x + dx, origin.y + dy, previous);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    if (dc == nullptr) {
        return 0;
    }
    // The clip can only narrow here; NULLREGION tells the caller that nothing more can be drawn.
    dc->IntersectClip(RECT{left, top, right, bottom});
    return dc->ClipBox().IsEmpty() ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC dc, RECT* rect)
{
    if (dc == nullptr || rect == nullptr) {
        return 0;
    }
    *rect = dc->ClipBox();
    return rect->IsEmpty() ? NULLREGION : SIMPLEREGION;
}

void FillSolidRect(HDC dc, const RECT& rect, COLORREF color)
{
    if (dc != nullptr) {
        FillArea(dc, rect.left, rect.top, rect.right, rect.bottom, color);
    }
}

void FrameSolidRect(HDC dc, const RECT& rect, COLORREF color)
{
    if (dc == nullptr || rect.IsEmpty()) {
        return;
    }
    // The top and bottom rows span the full width and the side columns run only between them, so
    // each outline pixel is filled once. For example, {0,0,4,3} fills rows y=0 and y=2 across x
    // 0–3, plus (0,1) and (3,1). For a rectangle 1 pixel high, the two rows coincide and the
    // columns are empty.
    const long long left = rect.left;
    const long long top = rect.top;
    FillArea(dc, left, top, rect.right, top + 1, color);
    FillArea(dc, left, rect.bottom - 1LL, rect.right, rect.bottom, color);
    FillArea(dc, left, top + 1, left + 1, rect.bottom - 1LL, color);
    FillArea(dc, rect.right - 1LL, top + 1, rect.right, rect.bottom - 1LL, color);
}

// Every pixel in the rectangle is inverted, so a second call with the same rectangle restores the
// original.
BOOL InvertRect(HDC dc, const RECT* rect)
{
    if (dc == nullptr || rect == nullptr) {
        return FALSE;
    }
    dc->InvertPixels(*rect, false);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (dc == nullptr || rect == nullptr) {
        return FALSE;
    }
    if (rect->IsEmpty()) {
        return TRUE;
    }
    // Each pixel of the outline is inverted exactly once, so a second call restores it.
    const RECT& r = *rect;
    // The sizes are computed in long long so that right - left cannot overflow for extreme
    // coordinates.
    const long long width = static_cast<long long>(r.right) - r.left;
    const long long height = static_cast<long long>(r.bottom) - r.top;
    dc->InvertPixels(RECT{r.left, r.top, r.right, r.top + 1}, true);
    // These guards keep any row or column from overlapping another, because inverting a pixel
    // twice would cancel it. A height of 1 draws only the top row, a height of 2 draws both rows
    // and no sides, and a width of 1 skips the right column, which would be the left one again.
    if (height > 1) {
        dc->InvertPixels(RECT{r.left, r.bottom - 1, r.right, r.bottom}, true);
    }
    if (height > 2) {
        dc->InvertPixels(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, true);
        if (width > 1) {
            dc->InvertPixels(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, true);
        }
    }
    return TRUE;
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    if (dc == nullptr || rect == nullptr) {
        return FALSE;
    }
    // The work is done on a copy, so the caller's rectangle changes only with BF_ADJUST.
    RECT inside = *rect;
    const UINT sides = flags & BF_RECT;
    // The outer ring is drawn first and the inner ring inside it; for example, EDGE_SUNKEN with
    // BF_RECT on {0,0,20,20} leaves an inside of {2,2,18,18}.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        DrawBevel(dc, inside, OuterColors(edge), sides);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        DrawBevel(dc, inside, InnerColors(edge), sides);
    }
    if (flags & BF_MIDDLE) {
        FillSolidRect(dc, inside, GetSysColor(COLOR_BTNFACE));
    }
    if (flags & BF_ADJUST) {
        *rect = inside;
    }
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    if (dc == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = dc->CurrentPosition();
    }
    dc->SetCurrentPosition(POINT{x, y});
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    if (dc == nullptr) {
        return FALSE;
    }
    // The end point becomes current before anything is drawn, even if nothing is visible, so
    // successive LineTo calls chain from each other's ends.
    const POINT start = dc->CurrentPosition();
    dc->SetCurrentPosition(POINT{x, y});
    cairo_t* context = dc->Cairo();
    // A horizontal or vertical line becomes a single filled box. A zero-length line also takes
    // this path, where FillArea receives an empty box and draws nothing.
    if (start.y == y || start.x == x) {
        // The end point is left out: a line leftwards or upwards starts one pixel later.
        const long long skipLeft = x < start.x ? 1 : 0;
        const long long skipTop = y < start.y ? 1 : 0;
        // For example, (10,5) to (4,5) fills x from 5 to 10, while (4,5) to (10,5) fills x from 4
        // to 9; either way the start pixel is drawn and the end pixel is not.
        const long long left = std::min<long long>(start.x, x) + skipLeft;
        const long long top = std::min<long long>(start.y, y) + skipTop;
        if (start.y == y) {
            FillArea(dc, left, y, std::max<long long>(start.x, x) + skipLeft, y + 1LL, dc->PenColor());
        } else {
            FillArea(dc, x, top, x + 1LL, std::max<long long>(start.y, y) + skipTop, dc->PenColor());
        }
        return TRUE;
    }
    // Bresenham, every pixel of the line but the last, filled as one path.
    const long long deltaX = std::llabs(static_cast<long long>(x) - start.x);
    // deltaY is kept negative so that the error term starts at deltaX + deltaY and both step tests
    // compare against signed deltas.
    const long long deltaY = -std::llabs(static_cast<long long>(y) - start.y);
    SetSource(context, dc->PenColor());
    constexpr long long kLongestExactLine = 1 << 16;
    if (deltaX > kLongestExactLine || -deltaY > kLongestExactLine) {
        // Far beyond any window: an approximate line, rather than a very long loop.
        cairo_move_to(context, start.x + 0.5, start.y + 0.5);
        cairo_line_to(context, x + 0.5, y + 0.5);
        cairo_set_line_width(context, 1);
        cairo_stroke(context);
        return TRUE;
    }
    const int stepX = start.x < x ? 1 : -1;
    const int stepY = start.y < y ? 1 : -1;
    long long error = deltaX + deltaY;
    POINT point = start;
    // The loop stops on reaching the end without adding it. For example, (0,0) to (3,1) starts
    // with an error of 2 and adds (0,0), (1,0) and (2,1).
    while (point.x != x || point.y != y) {
        cairo_rectangle(context, point.x, point.y, 1, 1);
        const long long doubled = 2 * error;
        if (doubled >= deltaY) {
            error += deltaY;
            point.x += stepX;
        }
        if (doubled <= deltaX) {
            error += deltaX;
            point.y += stepY;
        }
    }
    // Each pixel is visited once, so the unit squares never overlap and the whole path can be
    // filled in one call.
    cairo_fill(context);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, platform::kIconSize, platform::kIconSize);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height)
{
    // Negative sizes fail.
    if (dc == nullptr || icon == nullptr || width < 0 || height < 0) {
        return FALSE;
    }
    // A zero width or height uses the icon's largest size for both sides; an icon with no images
    // gets 0 here and then fails at ImageFor.
    if (width == 0 || height == 0) {
        width = height = icon->Size();
    }
    // Picks the smallest stored image at least as large as the larger requested side, or the
    // largest image if none is. For example, with images of 16 and 32, a request of 20×24 uses 32.
    cairo_surface_t* image = icon->ImageFor(std::max(width, height));
    if (image == nullptr) {
        return FALSE;
    }
    const int imageSize = cairo_image_surface_get_width(image);
    cairo_t* context = dc->Cairo();
    // Saving and restoring keeps this clip, transform, source and filter from affecting later
    // drawing on the DC's shared context.
    cairo_save(context);
    cairo_rectangle(context, x, y, width, height);
    cairo_clip(context);
    cairo_translate(context, x, y);
    // The image width is used for both axes; for example, a 32-pixel image drawn at 16×16 is
    // scaled by 0.5 each way.
    cairo_scale(context, static_cast<double>(width) / imageSize, static_cast<double>(height) / imageSize);
    cairo_set_source_surface(context, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    // Padding repeats the edge pixels instead of fading them into transparency, and the clip set
    // above stops that padding at the target box.
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_paint(context);
    cairo_restore(context);
    return TRUE;
}
