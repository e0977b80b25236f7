/*
 * Checks that GetSysColor returns the classic grey scheme's fixed colours for common indices, and
 * 0 for indices outside the known range.
 */
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemColorsTest, ClassicSchemeValues)
{
    const struct {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},     {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},   {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_3DHILIGHT, RGB(255, 255, 255)},  {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(192, 192, 192)},    {COLOR_MENU, RGB(192, 192, 192)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},         {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_INFOBK, RGB(255, 255, 225)},     {-1, 0},
        {1000, 0},
    };
    // Indices -1 and 1000 fall outside the table and must give 0, the same value black has.
    for (const auto& example : cases) {
        EXPECT_EQ(GetSysColor(example.index), example.color) << example.index;
    }
}

}  // namespace
