/*
 * Checks ExtTextOutA, TextOutA, DrawTextA and GetTextExtentPoint32A by drawing onto Bitmaps and
 * reading the pixels back with InkBounds and CountColor. Measurement is tied to Font::MeasureText,
 * and the ink of each drawn string must fit inside the size the font reports. Further cases cover
 * background modes, opaque clipped cells under a device origin, DT_CALCRECT, wrapping, alignment,
 * mnemonic underlines, clipping, per-character advances, and null or malformed input. Most cases
 * use a Canvas, a white bitmap with a transparent-mode DC, so any non-white pixel counts as ink.
 */
#include "platform/gdi/drawing.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "pixel_probe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace platform {
namespace {

using test::CountColor;
using test::InkBounds;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
// No drawing call here uses this green, so any pixel still holding it was left untouched.
constexpr COLORREF kSentinel = RGB(0, 200, 0);

// A white canvas with a DC that draws black text transparently.
struct Canvas {
    // The bitmap is declared before dc, so it is constructed first and already exists when the DC
    // is built on it.
    explicit Canvas(int width = 300, int height = 60) : bitmap(width, height), dc(bitmap)
    {
        bitmap.Fill(kWhite);
        // In transparent mode only glyph pixels change, which lets InkBounds against white find
        // exactly the text.
        SetBkMode(&dc, TRANSPARENT);
    }
    Bitmap bitmap;
    DeviceContext dc;
};

TEST(TextDrawingTest, MeasuredWidthCoversTheInkDrawn)
{
    const char* texts[] = {"Notepad", "Ctrl + Shift + F12", "WWW", "fill...", "Mj|", "caf\xC3\xA9 \xE2\x82\xAC"};
    for (const HFONT font : {DefaultGuiFont(), DefaultGuiBoldFont()}) {
        for (const char* text : texts) {
            Canvas canvas;
            SelectFont(&canvas.dc, font);
            SIZE size{};
            // A length of -1 means the text runs to its terminating zero.
            ASSERT_TRUE(GetTextExtentPoint32A(&canvas.dc, text, -1, &size));
            EXPECT_EQ(size, font->MeasureText(text));
            TextOutA(&canvas.dc, 10, 20, text, -1);
            const RECT ink = InkBounds(canvas.bitmap, kWhite);
            EXPECT_GE(ink.left, 10) << text;
            // The right edge of the ink must fall within the last 3 columns of the measured width,
            // so the measure neither cuts glyphs off nor pads them much.
            EXPECT_LE(ink.right, 10 + size.cx) << text;
            EXPECT_GE(ink.right, 10 + size.cx - 3) << text;  // the measure is not generous either
            EXPECT_GE(ink.top, 20) << text;
            EXPECT_LE(ink.bottom, 20 + size.cy) << text;
        }
    }
}

TEST(TextDrawingTest, OpaqueClippedCellIsFilledWholeAndNothingOutsideIsTouched)
{
    const struct {
        POINT origin;
        const char* text;
    } cases[] = {
        {{0, 0}, "A text much too long for its narrow cell"},
        {{7, 3}, "A text much too long for its narrow cell"},
        {{0, 0}, ""},  // an empty cell of a selected row is still filled
    };
    for (const auto& example : cases) {
        Bitmap bitmap(200, 60);
        bitmap.Fill(kSentinel);
        // Every drawing coordinate is shifted by example.origin, and the rectangle passed covers
        // the whole 200 by 60 bitmap.
        DeviceContext dc(bitmap, example.origin, RECT{0, 0, 200, 60});
        SetTextColor(&dc, kWhite);
        SetBkColor(&dc, kNavy);
        const RECT cell{20, 10, 80, 23};
        // The text starts 3 pixels inside the 60-wide cell and is far wider than the cell.
        // ETO_CLIPPED must stop it at the cell's edge, and ETO_OPAQUE must fill the cell in navy.
        ASSERT_TRUE(ExtTextOutA(&dc, cell.left + 3, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, example.text,
                                static_cast<UINT>(std::strlen(example.text)), nullptr));
        const RECT inBitmap{cell.left + example.origin.x, cell.top + example.origin.y, cell.right + example.origin.x,
                            cell.bottom + example.origin.y};
        // Only the cell, moved by the origin, may change. Origin (7,3), for example, gives
        // {27,13,87,26}.
        EXPECT_EQ(InkBounds(bitmap, kSentinel), inBitmap) << example.text;
        EXPECT_EQ(CountColor(bitmap, kSentinel, inBitmap), 0);
        EXPECT_EQ(bitmap.PixelAt(inBitmap.left, inBitmap.top), kNavy);
        EXPECT_EQ(bitmap.PixelAt(inBitmap.right - 1, inBitmap.bottom - 1), kNavy);
        // No sentinel remains in the cell, so every pixel that is not navy is text: some for the
        // long text, none for the empty one.
        const long textPixels = inBitmap.Width() * inBitmap.Height() - CountColor(bitmap, kNavy, inBitmap);
        EXPECT_EQ(textPixels > 0, std::strlen(example.text) > 0);
    }
}

TEST(TextDrawingTest, BackgroundModeDecidesWhetherTheTextBoxIsFilled)
{
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas;
        SetBkMode(&canvas.dc, mode);
        SetBkColor(&canvas.dc, RGB(255, 0, 0));
        TextOutA(&canvas.dc, 10, 10, "Ag");
        const SIZE size = DefaultGuiFont()->MeasureText("Ag");
        // The top row of the line is above every capital; only the background can be there.
        const COLORREF expected = mode == OPAQUE ? RGB(255, 0, 0) : kWhite;
        EXPECT_EQ(canvas.bitmap.PixelAt(10, 10), expected);
        // The last pixel inside the measured box shows the background, and the first pixel past
        // its right edge stays white. Together they show that opaque mode fills exactly the
        // measured box.
        EXPECT_EQ(canvas.bitmap.PixelAt(10 + size.cx - 1, 10 + size.cy - 1), expected);
        EXPECT_EQ(canvas.bitmap.PixelAt(10 + size.cx, 10), kWhite);
    }
}

TEST(TextDrawingTest, CalcRectMeasuresTheShownText)
{
    const HFONT font = DefaultGuiFont();
    // With DT_SINGLELINE a line break is measured as a space, and a prefix is removed unless
    // DT_NOPREFIX is set. "&&" shows as one ampersand.
    const struct {
        const char* text;
        UINT format;
        const char* shown;
    } cases[] = {
        {"&Add...", DT_SINGLELINE, "Add..."},
        {"&Add...", DT_SINGLELINE | DT_NOPREFIX, "&Add..."},
        {"Fish && Chips", DT_SINGLELINE, "Fish & Chips"},
        {"two\nlines", DT_SINGLELINE, "two lines"},
        {"", DT_SINGLELINE, ""},
    };
    for (const auto& example : cases) {
        Canvas canvas;
        // The starting rect is 1 by 1 at (5,7). DT_CALCRECT keeps its top-left corner and sets its
        // size to that of the shown text.
        RECT rect{5, 7, 6, 8};
        const int height = DrawTextA(&canvas.dc, example.text, -1, &rect, example.format | DT_CALCRECT);
        const SIZE expected = font->MeasureText(example.shown);
        EXPECT_EQ(rect, (RECT{5, 7, 5 + expected.cx, 7 + expected.cy})) << example.text;
        // The returned height is one 13-pixel line, even for empty text.
        EXPECT_EQ(height, 13);
        EXPECT_EQ(InkBounds(canvas.bitmap, kWhite), RECT{}) << "calculating draws nothing";
    }
}

TEST(TextDrawingTest, WordBreakWrapsWithinTheWidth)
{
    Canvas canvas;
    // The rect is 90 wide with zero height. With DT_CALCRECT its bottom grows to hold the wrapped
    // lines.
    RECT rect{0, 0, 90, 0};
    const char* text = "The quick brown fox jumps over the lazy dog";
    const int height = DrawTextA(&canvas.dc, text, -1, &rect, DT_WORDBREAK | DT_CALCRECT);
    // The sentence must take at least three lines, and the height must be a whole number of
    // 13-pixel lines.
    EXPECT_GE(height, 3 * 13);
    EXPECT_EQ(height % 13, 0);
    EXPECT_LE(rect.right, 90);
    EXPECT_EQ(rect.bottom, height);

    RECT lines{0, 0, 300, 60};
    // Without DT_SINGLELINE each newline starts a new line, so three lines give 39. This call uses
    // the overload that takes no length.
    EXPECT_EQ(DrawTextA(&canvas.dc, "one\ntwo\nthree", &lines, DT_LEFT), 3 * 13);
}

TEST(TextDrawingTest, AlignmentPlacesTheLineInItsRectangle)
{
    const SIZE size = DefaultGuiFont()->MeasureText("Centre me");
    const RECT rect{20, 5, 220, 45};
    // The expected corner follows plain centring arithmetic. A 60-pixel text, for example, would
    // start at 20 + (200 - 60) / 2 = 90.
    const struct {
        UINT format;
        LONG left;
        LONG top;
    } cases[] = {
        {DT_LEFT | DT_SINGLELINE, rect.left, rect.top},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, rect.left + (rect.Width() - size.cx) / 2,
         rect.top + (rect.Height() - size.cy) / 2},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, rect.right - size.cx, rect.bottom - size.cy},
    };
    for (const auto& example : cases) {
        Canvas canvas;
        RECT target = rect;
        DrawTextA(&canvas.dc, "Centre me", &target, example.format);
        const RECT ink = InkBounds(canvas.bitmap, kWhite);
        EXPECT_GE(ink.left, example.left) << example.format;
        // Ink may begin up to 2 pixels after the expected left, allowing blank columns at the
        // start of the first glyph.
        EXPECT_LE(ink.left, example.left + 2) << example.format;
        EXPECT_LE(ink.right, example.left + size.cx) << example.format;
        EXPECT_GE(ink.top, example.top) << example.format;
        EXPECT_LE(ink.bottom, example.top + size.cy) << example.format;
    }
}

TEST(TextDrawingTest, MnemonicIsUnderlinedBelowTheBaselineOnly)
{
    // Each call draws at (4,4) on its own 100 by 30 canvas and returns it, so the three results
    // can be compared pixel by pixel.
    const auto draw = [](const char* text, UINT format) {
        auto canvas = std::make_unique<Canvas>(100, 30);
        RECT rect{4, 4, 100, 30};
        DrawTextA(&canvas->dc, text, -1, &rect, format | DT_SINGLELINE);
        return canvas;
    };
    const auto plain = draw("Add", DT_NOPREFIX);
    const auto marked = draw("&Add", 0);
    const auto hidden = draw("&Add", DT_HIDEPREFIX);
    // DT_HIDEPREFIX removes the marker and draws no underline, so its result equals the plain
    // text's.
    EXPECT_EQ(CountDifferentPixels(plain->bitmap, hidden->bitmap), 0);
    EXPECT_GT(CountDifferentPixels(plain->bitmap, marked->bitmap), 3);

    // The pixels the marker darkens form a line under the "A", below the baseline.
    const int baseline = 4 + DefaultGuiFont()->Metrics().ascent;
    const RECT underline = InkBounds(marked->bitmap, kWhite, RECT{0, baseline, 100, 30});
    // The underline is one row high, starts at the text's left edge of 4, and is no wider than the
    // "A".
    EXPECT_EQ(underline.Height(), 1);
    EXPECT_EQ(underline.left, 4);
    EXPECT_LE(underline.right, 4 + DefaultGuiFont()->MeasureText("A").cx);
    EXPECT_EQ(InkBounds(plain->bitmap, kWhite, RECT{0, baseline, 100, 30}), RECT{});
}

TEST(TextDrawingTest, DrawTextClipsToItsRectangleUnlessAskedNotTo)
{
    // With extra 0 the text is clipped to the 30 by 10 rect. DT_NOCLIP lets the long line run past
    // x = 40.
    for (const UINT extra : {0U, DT_NOCLIP}) {
        Canvas canvas;
        RECT rect{10, 10, 40, 20};
        DrawTextA(&canvas.dc, "Much wider than the rectangle", &rect, DT_SINGLELINE | extra);
        const RECT ink = InkBounds(canvas.bitmap, kWhite);
        if (extra == 0) {
            EXPECT_LE(ink.right, 40);
            EXPECT_LE(ink.bottom, 20);
        } else {
            EXPECT_GT(ink.right, 40);
        }
    }
}

TEST(TextDrawingTest, CharacterAdvancesPlaceEachCharacter)
{
    Canvas canvas;
    // Advances of 20 place the three narrow "i" characters at 10, 30 and 50, whatever their own
    // widths.
    const int advances[] = {20, 20, 20};
    ASSERT_TRUE(ExtTextOutA(&canvas.dc, 10, 10, 0, nullptr, "iii", 3, advances));
    for (const LONG cellLeft : {10, 30, 50}) {
        // Each 8-pixel cell must hold ink and the 12 pixels after it none, so the glyphs sit where
        // the advances put them.
        EXPECT_NE(InkBounds(canvas.bitmap, kWhite, RECT{cellLeft, 10, cellLeft + 8, 23}), RECT{}) << cellLeft;
        EXPECT_EQ(InkBounds(canvas.bitmap, kWhite, RECT{cellLeft + 8, 10, cellLeft + 20, 23}), RECT{}) << cellLeft;
    }
}

TEST(TextDrawingTest, BadInputIsRefusedOrDrawnSafely)
{
    Canvas canvas;
    RECT rect{0, 0, 100, 20};
    SIZE size{};
    // A null DC, a null rect or a null size pointer makes the call fail, returning FALSE or 0.
    EXPECT_EQ(ExtTextOutA(nullptr, 0, 0, 0, nullptr, "x", 1, nullptr), FALSE);
    EXPECT_EQ(TextOutA(nullptr, 0, 0, "x", 1), FALSE);
    EXPECT_EQ(DrawTextA(nullptr, "x", -1, &rect, 0), 0);
    EXPECT_EQ(DrawTextA(&canvas.dc, "x", -1, nullptr, 0), 0);
    EXPECT_EQ(GetTextExtentPoint32A(&canvas.dc, "x", 1, nullptr), FALSE);
    // A null string with a nonzero count still succeeds; it draws nothing and measures as zero
    // width.
    EXPECT_TRUE(ExtTextOutA(&canvas.dc, 0, 0, ETO_CLIPPED, nullptr, nullptr, 5, nullptr));
    EXPECT_TRUE(GetTextExtentPoint32A(&canvas.dc, nullptr, 3, &size));
    EXPECT_EQ(size.cx, 0);

    // The string mixes ordinary characters with a cut-off two-byte sequence, a stray 0xFF and a
    // cut-off three-byte sequence.
    const std::string broken = "cut\xC3 \xFF&\xE2\x82";
    EXPECT_TRUE(TextOutA(&canvas.dc, 0, 0, broken));
    // Even malformed text is drawn as a single 13-pixel line.
    EXPECT_EQ(DrawTextA(&canvas.dc, broken, &rect, DT_SINGLELINE), 13);
    // There is one 5-pixel advance for each byte of the 9-byte string, plus one more.
    const int advances[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_TRUE(ExtTextOutA(&canvas.dc, 0, 30, 0, nullptr, broken.data(), static_cast<UINT>(broken.size()), advances));
    EXPECT_NE(InkBounds(canvas.bitmap, kWhite), RECT{});
}

}  // namespace
}  // namespace platform
