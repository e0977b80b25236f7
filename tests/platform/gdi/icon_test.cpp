/*
 * Checks icons built from the application design, the standard set, raw ARGB pixels and PNG files,
 * reading them back through Sizes, Size and PixelsArgb. Icons returned by the load functions are
 * shared: DestroyIcon on them returns TRUE, and the same handle comes back afterwards. CopyIcon
 * yields an unshared icon that is destroyed normally. The drawing test renders onto a Bitmap
 * through a DeviceContext and inspects the result with the pixel_probe helpers.
 */
#include "platform/gdi/icon.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/drawing.h"
#include "pixel_probe.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

// Counts the pixels whose alpha byte, the top 8 bits of an ARGB value, is 0xFF.
long CountOpaque(const std::vector<std::uint32_t>& pixels)
{
    return std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; });
}

TEST(IconTest, ApplicationIconHasBothSizesWithOpaquePixelsAndIsShared)
{
    const HICON icon = LoadApplicationIcon();
    ASSERT_NE(icon, nullptr);
    // Sizes lists both sizes, smallest first, and Size reports the larger one.
    EXPECT_EQ(icon->Sizes(), (std::vector<int>{kSmallIconSize, kIconSize}));
    EXPECT_EQ(icon->Size(), kIconSize);
    for (const int size : {kSmallIconSize, kIconSize}) {
        const std::vector<std::uint32_t> pixels = icon->PixelsArgb(size);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
        EXPECT_GT(CountOpaque(pixels), size * size / 2) << size;
        // The first pixel is row 0, column 0, the top-left corner.
        EXPECT_EQ(pixels.front() >> 24, 0U) << "a rounded key leaves the corner transparent";
    }
    // LoadIconResource with the application id yields the very same handle as LoadApplicationIcon.
    EXPECT_EQ(LoadIconResource(kApplicationIconResource), icon);
    // Destroying the shared icon returns TRUE but leaves it usable. The next load returns the same
    // handle, and its 32 by 32 pixels, 1024 of them, are still there.
    EXPECT_EQ(DestroyIcon(icon), TRUE);
    EXPECT_EQ(LoadApplicationIcon(), icon);
    EXPECT_EQ(icon->PixelsArgb(kIconSize).size(), 1024U);
}

TEST(IconTest, StandardIconsAreDistinctAndReachableByResourceId)
{
    const struct {
        int resource;
        StandardIcon which;
    } cases[] = {
        {IDI_APPLICATION, StandardIcon::Application}, {IDI_ERROR, StandardIcon::Error},
        {IDI_QUESTION, StandardIcon::Question},       {IDI_WARNING, StandardIcon::Warning},
        {IDI_INFORMATION, StandardIcon::Information},
    };
    // Each icon's large pixels are kept, so two standard icons with the same picture fail the
    // test.
    std::vector<std::vector<std::uint32_t>> seen;
    for (const auto& example : cases) {
        const HICON icon = LoadStandardIcon(example.which);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(LoadIconResource(example.resource), icon);
        EXPECT_TRUE(icon->IsShared());
        for (const int size : {kSmallIconSize, kIconSize}) {
            // Standard icons need more than a quarter of their area opaque, a looser bar than the
            // application icon's half.
            EXPECT_GT(CountOpaque(icon->PixelsArgb(size)), size * size / 4) << example.resource;
        }
        const auto pixels = icon->PixelsArgb(kIconSize);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), pixels), 0) << example.resource;
        seen.push_back(pixels);
    }
    // An id with no icon yields null.
    EXPECT_EQ(LoadIconResource(7), nullptr);
}

TEST(IconTest, ArgbPixelsRoundTripAndScale)
{
    // The 4 by 4 picture is opaque 0xFF336699 except for three pixels: fully transparent, opaque
    // red, and half-transparent orange.
    std::vector<std::uint32_t> pixels(4 * 4, 0xFF336699);
    pixels[0] = 0x00000000;
    pixels[1] = 0xFFFF0000;
    pixels[2] = 0x80FF8040;
    const auto icon = Icon::FromArgb(4, pixels);
    ASSERT_NE(icon, nullptr);
    const std::vector<std::uint32_t> back = icon->PixelsArgb(4);
    EXPECT_EQ(back[0], 0x00000000U);
    EXPECT_EQ(back[1], 0xFFFF0000U);
    EXPECT_EQ(back[3], 0xFF336699U);
    // The half-alpha pixel keeps alpha 0x80 exactly. Its colour may round, so only green is
    // checked, within 2 of 0x80.
    EXPECT_EQ(back[2] >> 24, 0x80U);
    EXPECT_NEAR(static_cast<int>((back[2] >> 8) & 0xFF), 0x80, 2);

    // Asking for size 8 scales the 4-pixel picture to 8 by 8. The last pixel, index 63, comes from
    // the unchanged opaque area.
    EXPECT_EQ(icon->PixelsArgb(8).size(), 64U);
    EXPECT_EQ(icon->PixelsArgb(8)[63], 0xFF336699U);
    // Size 0 gives no pixels. A vector that is not size squared (15 for size 4), or a negative
    // size, gives no icon at all.
    EXPECT_TRUE(icon->PixelsArgb(0).empty());
    EXPECT_EQ(Icon::FromArgb(4, std::vector<std::uint32_t>(15)), nullptr);
    EXPECT_EQ(Icon::FromArgb(-1, {}), nullptr);

    // The copy is a separate, unshared icon with identical pixels. Destroying it succeeds, while
    // null input fails for both DestroyIcon and CopyIcon.
    const HICON copy = CopyIcon(icon.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsShared());
    EXPECT_EQ(copy->PixelsArgb(4), back);
    EXPECT_EQ(DestroyIcon(copy), TRUE);
    EXPECT_EQ(DestroyIcon(nullptr), FALSE);
    EXPECT_EQ(CopyIcon(nullptr), nullptr);
}

TEST(IconTest, DrawIconBlendsOverTheBackground)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    Bitmap bitmap(50, 50);
    bitmap.Fill(kRed);
    DeviceContext dc(bitmap);
    ASSERT_TRUE(DrawIcon(&dc, 9, 9, LoadApplicationIcon()));
    EXPECT_EQ(bitmap.PixelAt(9, 9), kRed);  // transparent corner
    EXPECT_NE(bitmap.PixelAt(25, 25), kRed);
    const RECT ink = test::InkBounds(bitmap, kRed);
    EXPECT_GE(ink.left, 9);
    // Drawn at 9 at the 32-pixel size, the ink stays between columns 9 and 41 and spans more than
    // 24 of them.
    EXPECT_LE(ink.right, 41);
    EXPECT_GT(ink.Width(), 24);

    bitmap.Fill(kRed);
    ASSERT_TRUE(DrawIconEx(&dc, 0, 0, LoadApplicationIcon(), kSmallIconSize, kSmallIconSize));
    // DrawIconEx at the small size keeps all ink within the first 16 columns.
    EXPECT_LE(test::InkBounds(bitmap, kRed).right, 16);
    // A null icon draws nothing and returns FALSE.
    EXPECT_EQ(DrawIcon(&dc, 0, 0, nullptr), FALSE);
}

TEST(IconTest, PngFileBecomesASquareIcon)
{
    const auto path = std::filesystem::path(testing::TempDir()) / "gdi_icon_test.png";
    // The picture is 6 wide and 3 tall, so it must be padded with three transparent rows to become
    // a 6 by 6 icon.
    Bitmap picture(6, 3);
    picture.Fill(RGB(0, 0, 255));
    ASSERT_TRUE(picture.SavePng(path.string()));
    const auto icon = Icon::FromPngFile(path.string());
    // The file is removed before the asserts, so a failing assert does not leave it behind.
    std::filesystem::remove(path);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Size(), 6);
    const auto pixels = icon->PixelsArgb(6);
    EXPECT_EQ(pixels[0] >> 24, 0U);                // padding above
    // Row 0 lies in the padding and row 2 inside the picture. Index 2 * 6 is row 2, column 0,
    // which holds blue as ARGB 0xFF0000FF.
    EXPECT_EQ(pixels[2 * 6 + 0], 0xFF0000FFU);     // the picture, centred
    EXPECT_EQ(Icon::FromPngFile("/nonexistent.png"), nullptr);
}

}  // namespace
}  // namespace platform
