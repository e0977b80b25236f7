/*
 * Checks Bitmap end to end. It covers a PNG save and reload that must match pixel for pixel,
 * refusal of an unwritable path, pixel reads inside and outside the bounds, counting of differing
 * pixels, resizing (including to a negative width), and memory returned to the system when a large
 * bitmap is destroyed.
 */
#include "platform/gdi/bitmap.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace platform {
namespace {

TEST(BitmapTest, SavedPngReadsBackPixelForPixel)
{
    Bitmap bitmap(40, 20);
    bitmap.Fill(RGB(10, 20, 30));
    {
        // The device context is destroyed at the end of this block, before the bitmap is saved.
        DeviceContext dc(bitmap);
        FillSolidRect(&dc, RECT{5, 5, 15, 10}, RGB(200, 100, 50));
        TextOutA(&dc, 16, 2, "Ok");
    }
    const auto path = std::filesystem::path(testing::TempDir()) / "gdi_bitmap_test.png";
    ASSERT_TRUE(bitmap.SavePng(path.string()));

    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    EXPECT_EQ(std::string_view(signature, 8), std::string_view("\x89PNG\r\n\x1A\n", 8));

    const auto loaded = Bitmap::LoadPng(path.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(CountDifferentPixels(bitmap, *loaded), 0);
    EXPECT_EQ(loaded->PixelAt(5, 5), RGB(200, 100, 50));
    std::filesystem::remove(path);

    EXPECT_FALSE(bitmap.SavePng("/nonexistent-folder/x.png"));
    EXPECT_EQ(Bitmap::LoadPng("/nonexistent-folder/x.png"), nullptr);
}

TEST(BitmapTest, SizesPixelsAndComparison)
{
    Bitmap bitmap(4, 3);
    EXPECT_EQ(bitmap.PixelAt(0, 0), RGB(0, 0, 0));
    // At least 4 bytes per pixel × 4 pixels = 16 bytes per row; rows may be padded beyond that.
    EXPECT_GE(bitmap.Stride(), 4 * 4);
    for (const POINT outside : {POINT{-1, 0}, POINT{0, -1}, POINT{4, 0}, POINT{0, 3}}) {
        // Each point lies just past one edge, and every one of them reads back as CLR_INVALID.
        EXPECT_EQ(bitmap.PixelAt(outside.x, outside.y), CLR_INVALID);
    }

    Bitmap other(4, 3);
    other.Fill(RGB(1, 2, 3));
    EXPECT_EQ(CountDifferentPixels(bitmap, other), 12);
    bitmap.Fill(RGB(1, 2, 3));
    EXPECT_EQ(CountDifferentPixels(bitmap, other), 0);
    // For bitmaps of different sizes, all pixels of the larger one count as different: 5 × 3 = 15.
    EXPECT_EQ(CountDifferentPixels(bitmap, Bitmap(5, 3)), 15);

    bitmap.Resize(7, 2);
    EXPECT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.PixelAt(0, 0), RGB(0, 0, 0));

    // A negative width is clamped to 0.
    bitmap.Resize(-5, 10);
    EXPECT_EQ(bitmap.Width(), 0);
    DeviceContext dc(bitmap);  // drawing into an empty bitmap is harmless
    FillSolidRect(&dc, RECT{0, 0, 10, 10}, RGB(1, 1, 1));
    const RECT focus{0, 0, 5, 5};
    EXPECT_TRUE(DrawFocusRect(&dc, &focus));
}

}  // namespace
}  // namespace platform

namespace {

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    // The second field of statm is the number of resident pages, so it is multiplied by the page
    // size.
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

TEST(BitmapTest, ADestroyedWindowSizedBitmapGivesItsMemoryBack)
{
    constexpr long kPixelBytes = 1000L * 1000L * 4L;
    // Freeing one big block makes the allocator serve the next from its heap, which it keeps
    // once something allocated later sits above it: every dialog would leave its pixels behind.
    { platform::Bitmap(1000, 1000).Fill(RGB(255, 255, 255)); }
    auto bitmap = std::make_unique<platform::Bitmap>(1000, 1000);
    bitmap->Fill(RGB(255, 255, 255));
    // This later allocation sits above the bitmap. Its memory must still go back when it is freed:
    // at least 3/4 × 4,000,000 = 3,000,000 bytes.
    const auto later = std::make_unique<std::array<char, 4096>>();
    const long withBitmap = ResidentBytes();
    bitmap.reset();
    EXPECT_GT(withBitmap - ResidentBytes(), kPixelBytes * 3 / 4);
}
