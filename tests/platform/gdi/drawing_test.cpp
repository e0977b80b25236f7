/*
 * Checks the GDI-style drawing calls on a Bitmap through a DeviceContext. It covers focus
 * rectangles that undo themselves when drawn again, edge colours, pen lines that leave out their
 * end point, and frames and inversions. It also checks how the window origin, clip rectangle and
 * viewport origin place drawing, and that the state setters return the previous value and refuse a
 * null context.
 */
#include "platform/gdi/drawing.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/system_colors.h"
#include "pixel_probe.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::CountColor;
using test::InkBounds;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLight = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);

// A background with some variety, so an inversion that is not undone shows.
Bitmap PatternedBitmap()
{
    Bitmap bitmap(60, 40);
    bitmap.Fill(kWhite);
    DeviceContext dc(bitmap);
    // Two overlapping fills on white leave three colours, so a pixel inverted and not restored
    // changes visibly wherever it falls.
    FillSolidRect(&dc, RECT{0, 0, 30, 40}, RGB(0, 0, 128));
    FillSolidRect(&dc, RECT{10, 10, 50, 20}, RGB(12, 200, 77));
    return bitmap;
}

TEST(DrawingTest, FocusRectangleDrawnTwiceRestoresEveryPixel)
{
    const struct {
        POINT origin;
        RECT rect;
    } cases[] = {
        {{0, 0}, {2, 3, 40, 20}},
        {{3, 1}, {2, 3, 40, 20}},    // an odd window position
        {{0, 0}, {5, 5, 30, 6}},     // one pixel high
        {{0, 0}, {5, 5, 6, 30}},     // one pixel wide
        {{0, 0}, {5, 5, 7, 7}},      // two by two
        {{0, 0}, {-10, -4, 50, 30}}, // partly outside the clip
    };
    for (const auto& example : cases) {
        Bitmap bitmap = PatternedBitmap();
        const Bitmap original = PatternedBitmap();
        // The context has a window origin and a 55 × 38 clip. Drawing the same focus rectangle a
        // second time must bring back every original pixel.
        DeviceContext dc(bitmap, example.origin, RECT{0, 0, 55, 38});
        ASSERT_TRUE(DrawFocusRect(&dc, &example.rect));
        EXPECT_GT(CountDifferentPixels(bitmap, original), 0);
        ASSERT_TRUE(DrawFocusRect(&dc, &example.rect));
        EXPECT_EQ(CountDifferentPixels(bitmap, original), 0) << example.rect.left << "," << example.rect.top;
    }
}

TEST(DrawingTest, FocusRectangleIsDottedAlongItsOutlineOnly)
{
    Bitmap bitmap(30, 20);
    bitmap.Fill(kWhite);
    DeviceContext dc(bitmap);
    const RECT rect{2, 2, 12, 8};
    DrawFocusRect(&dc, &rect);
    // The dots alternate along the outline, starting with ink at the top-left corner.
    EXPECT_EQ(bitmap.PixelAt(2, 2), kBlack);
    EXPECT_EQ(bitmap.PixelAt(3, 2), kWhite);
    EXPECT_EQ(bitmap.PixelAt(11, 3), kBlack);   // last column belongs to the outline
    EXPECT_EQ(bitmap.PixelAt(3, 7), kBlack);    // last row too
    // The ink covers exactly the rectangle, so the right and bottom sides are drawn at right - 1 =
    // 11 and bottom - 1 = 7.
    EXPECT_EQ(InkBounds(bitmap, kWhite), rect);
    EXPECT_EQ(CountColor(bitmap, kBlack, RECT{3, 3, 11, 7}), 0);

    // On the selection colour the dots show inverted, as the classic look has them.
    FillSolidRect(&dc, RECT{0, 0, 30, 20}, RGB(0, 0, 128));
    DrawFocusRect(&dc, &rect);
    // Each channel of the background is inverted: (0, 0, 128) becomes (255 - 0, 255 - 0, 255 -
    // 128) = (255, 255, 127).
    EXPECT_EQ(bitmap.PixelAt(2, 2), RGB(255, 255, 127));
}

TEST(DrawingTest, EdgeColoursAtCornersAndInnerRing)
{
    const struct {
        UINT edge;
        COLORREF outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    } cases[] = {
        {EDGE_RAISED, kLight, kBlack, kWhite, kShadow},
        {EDGE_SUNKEN, kShadow, kWhite, kBlack, kLight},
        {EDGE_ETCHED, kShadow, kWhite, kWhite, kShadow},
        {EDGE_BUMP, kLight, kBlack, kBlack, kLight},
    };
    for (const auto& example : cases) {
        Bitmap bitmap(20, 12);
        bitmap.Fill(RGB(1, 2, 3));
        DeviceContext dc(bitmap);
        RECT rect{0, 0, 20, 12};
        ASSERT_TRUE(DrawEdge(&dc, &rect, example.edge, BF_RECT | BF_ADJUST | BF_MIDDLE));
        // BF_ADJUST shrinks the rectangle by the two-pixel edge on every side: {0, 0, 20, 12}
        // becomes {2, 2, 18, 10}.
        EXPECT_EQ(rect, (RECT{2, 2, 18, 10}));
        EXPECT_EQ(bitmap.PixelAt(0, 0), example.outerTopLeft) << example.edge;
        EXPECT_EQ(bitmap.PixelAt(19, 11), example.outerBottomRight) << example.edge;
        // The top-right and bottom-left corners take the bottom-right colour.
        EXPECT_EQ(bitmap.PixelAt(19, 0), example.outerBottomRight) << example.edge;
        EXPECT_EQ(bitmap.PixelAt(0, 11), example.outerBottomRight) << example.edge;
        EXPECT_EQ(bitmap.PixelAt(1, 1), example.innerTopLeft) << example.edge;
        EXPECT_EQ(bitmap.PixelAt(18, 10), example.innerBottomRight) << example.edge;
        // BF_MIDDLE fills what lies inside the edge with the button face colour.
        EXPECT_EQ(bitmap.PixelAt(10, 6), GetSysColor(COLOR_BTNFACE)) << example.edge;
    }
}

TEST(DrawingTest, EtchedTopSideIsAGreyThenWhiteLine)
{
    Bitmap bitmap(20, 10);
    bitmap.Fill(RGB(1, 2, 3));
    DeviceContext dc(bitmap);
    RECT line{0, 4, 20, 6};
    // On a rectangle two rows high, the etched top side is a shadow row at y = 4 and a white row
    // at y = 5. Nothing else is drawn.
    DrawEdge(&dc, &line, EDGE_ETCHED, BF_TOP);
    EXPECT_EQ(bitmap.PixelAt(0, 4), kShadow);
    EXPECT_EQ(bitmap.PixelAt(19, 4), kShadow);
    EXPECT_EQ(bitmap.PixelAt(0, 5), kWhite);
    EXPECT_EQ(InkBounds(bitmap, RGB(1, 2, 3)), (RECT{0, 4, 20, 6}));
}

TEST(DrawingTest, LineToLeavesOutItsEndPoint)
{
    const struct {
        POINT from, to;
    } cases[] = {
        {{2, 5}, {12, 5}}, {{12, 5}, {2, 5}}, {{5, 2}, {5, 12}}, {{5, 12}, {5, 2}},
        {{1, 1}, {9, 5}},  {{9, 9}, {3, 1}},  {{4, 4}, {4, 4}},
    };
    for (const auto& example : cases) {
        Bitmap bitmap(16, 16);
        bitmap.Fill(kWhite);
        DeviceContext dc(bitmap);
        SetDCPenColor(&dc, kBlack);
        MoveToEx(&dc, example.from.x, example.from.y, nullptr);
        LineTo(&dc, example.to.x, example.to.y);
        // The end point is left out, so a line covers as many pixels as its longer axis step. For
        // example, (1, 1) to (9, 5) covers max(8, 4) = 8 pixels, and a line from a point to itself
        // covers none.
        const long length = std::max(std::abs(example.to.x - example.from.x), std::abs(example.to.y - example.from.y));
        EXPECT_EQ(CountColor(bitmap, kBlack, RECT{0, 0, 16, 16}), length);
        EXPECT_EQ(bitmap.PixelAt(example.to.x, example.to.y), kWhite);
        if (length > 0) {
            EXPECT_EQ(bitmap.PixelAt(example.from.x, example.from.y), kBlack);
        }
        POINT position{};
        // MoveToEx reports the previous current position, which LineTo left at the line's end
        // point.
        MoveToEx(&dc, 0, 0, &position);
        EXPECT_EQ(position, example.to);
    }
}

TEST(DrawingTest, OriginClipAndViewportPlaceDrawingInTheBitmap)
{
    Bitmap bitmap(50, 50);
    bitmap.Fill(kWhite);
    // A child window at (10, 10) of which only a 20 x 20 part is visible.
    DeviceContext dc(bitmap, POINT{10, 10}, RECT{0, 0, 20, 20});
    FillSolidRect(&dc, RECT{-5, -5, 100, 100}, kBlack);
    // The fill is shifted by the origin (10, 10) and clipped to the 20 × 20 visible part, giving
    // {10, 10, 30, 30}.
    EXPECT_EQ(InkBounds(bitmap, kWhite), (RECT{10, 10, 30, 30}));

    bitmap.Fill(kWhite);
    EXPECT_EQ(IntersectClipRect(&dc, 5, 0, 100, 8), SIMPLEREGION);
    RECT clip{};
    EXPECT_EQ(GetClipBox(&dc, &clip), SIMPLEREGION);
    // The new clip is the old one, {0, 0, 20, 20}, intersected with the request, giving {5, 0, 20,
    // 8}.
    EXPECT_EQ(clip, (RECT{5, 0, 20, 8}));
    POINT previous{-1, -1};
    ASSERT_TRUE(SetViewportOrgEx(&dc, 0, 4, &previous));
    EXPECT_EQ(previous, (POINT{0, 0}));
    FillSolidRect(&dc, RECT{0, 0, 8, 2}, kBlack);
    // The viewport moves drawing down by 4, so the fill covers {0, 4, 8, 6}. Clipped to x 5 to 8
    // and shifted by the origin (10, 10), that gives {15, 14, 18, 16}.
    EXPECT_EQ(InkBounds(bitmap, kWhite), (RECT{15, 14, 18, 16}));
    EXPECT_EQ(GetClipBox(&dc, &clip), SIMPLEREGION);
    // The clip box is reported in the new coordinates, so it moves up by 4.
    EXPECT_EQ(clip, (RECT{5, -4, 20, 4}));
    // A rectangle entirely outside the clip leaves an empty region.
    EXPECT_EQ(IntersectClipRect(&dc, 100, 100, 200, 200), NULLREGION);
}

TEST(DrawingTest, InvertAndFrameRectangles)
{
    Bitmap bitmap(20, 20);
    bitmap.Fill(kWhite);
    DeviceContext dc(bitmap);
    FrameSolidRect(&dc, RECT{2, 2, 10, 8}, kBlack);
    // The frame is 8 wide and 6 high: two rows of 8 plus two columns of the 4 pixels between them,
    // 2 × 8 + 2 × 4 = 24.
    EXPECT_EQ(CountColor(bitmap, kBlack, RECT{0, 0, 20, 20}), 2 * 8 + 2 * 4);
    EXPECT_EQ(InkBounds(bitmap, kWhite), (RECT{2, 2, 10, 8}));
    const RECT area{0, 0, 5, 5};
    InvertRect(&dc, &area);
    EXPECT_EQ(bitmap.PixelAt(0, 0), kBlack);
    EXPECT_EQ(bitmap.PixelAt(2, 2), kWhite);
    InvertRect(&dc, &area);
    // The first inversion turned the frame's corner white, and the second turns it black again.
    EXPECT_EQ(bitmap.PixelAt(2, 2), kBlack);
}

TEST(DrawingTest, StateFunctionsReturnThePreviousValueAndRefuseNull)
{
    Bitmap bitmap(4, 4);
    DeviceContext dc(bitmap);
    // A new context starts with black text, a white background and OPAQUE mode.
    EXPECT_EQ(SetTextColor(&dc, RGB(1, 2, 3)), kBlack);
    EXPECT_EQ(GetTextColor(&dc), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(&dc, RGB(4, 5, 6)), kWhite);
    EXPECT_EQ(SetBkMode(&dc, TRANSPARENT), OPAQUE);
    // An unknown mode is refused with 0, and the mode in force stays TRANSPARENT.
    EXPECT_EQ(SetBkMode(&dc, 77), 0);
    EXPECT_EQ(GetBkMode(&dc), TRANSPARENT);
    const HFONT original = GetCurrentFont(&dc);
    EXPECT_NE(original, nullptr);
    // Selecting a null font returns null and keeps the current font.
    EXPECT_EQ(SelectFont(&dc, nullptr), nullptr);
    EXPECT_EQ(GetCurrentFont(&dc), original);

    RECT rect{0, 0, 4, 4};
    EXPECT_EQ(SetTextColor(nullptr, kBlack), CLR_INVALID);
    EXPECT_EQ(DrawEdge(nullptr, &rect, EDGE_RAISED, BF_RECT), FALSE);
    EXPECT_EQ(DrawEdge(&dc, nullptr, EDGE_RAISED, BF_RECT), FALSE);
    EXPECT_EQ(DrawFocusRect(nullptr, &rect), FALSE);
    EXPECT_EQ(LineTo(nullptr, 1, 1), FALSE);
    FillSolidRect(nullptr, rect, kBlack);
    MoveToEx(&dc, -2000000000, 0, nullptr);
    // Coordinates near the int range must neither hang nor fail. Only the part of the line inside
    // the bitmap is drawn.
    EXPECT_TRUE(LineTo(&dc, 2000000000, 3));  // far outside: finishes, draws what is visible
}

}  // namespace
}  // namespace platform
