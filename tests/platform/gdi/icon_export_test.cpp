#include "platform/gdi/icon_export.h"

#include "platform/gdi/icon.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// A PNG at one of the window icon's sizes holds exactly the window icon's pixels (the small
// design at 16); at the theme's other sizes it is square at that size.
TEST(IconExportTest, PngHoldsTheWindowIconsPictureAtEachSize)
{
    test_support::TemporaryFolder folder;
    ASSERT_TRUE(folder.Created());
    for (const int size : {kSmallIconSize, 22, kIconSize, 256}) {
        const std::string path = folder / ("icon-" + std::to_string(size) + ".png");
        ASSERT_TRUE(SaveApplicationIconPng(path, size)) << size;
        const auto saved = Icon::FromPngFile(path);
        ASSERT_NE(saved, nullptr) << size;
        EXPECT_EQ(saved->Sizes(), std::vector<int>{size});
        if (size == kSmallIconSize || size == kIconSize) {
            EXPECT_EQ(saved->PixelsArgb(size), LoadApplicationIcon()->PixelsArgb(size)) << size;
        }
    }
}

TEST(IconExportTest, RefusesImpossibleSizesAndUnwritablePaths)
{
    test_support::TemporaryFolder folder;
    ASSERT_TRUE(folder.Created());
    EXPECT_FALSE(SaveApplicationIconPng(folder / "zero.png", 0));
    EXPECT_FALSE(SaveApplicationIconPng(folder / "huge.png", 1025));
    EXPECT_FALSE(SaveApplicationIconPng(folder / "missing/icon.png", kIconSize));
    EXPECT_FALSE(SaveApplicationIconSvg(folder / "missing/icon.svg"));
    EXPECT_TRUE(SaveApplicationIconSvg(folder / "icon.svg"));
}

}  // namespace
}  // namespace platform
